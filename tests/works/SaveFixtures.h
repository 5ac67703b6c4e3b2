// Small fixtures for the capture's tests: a temporary data folder, a host that keeps its toasts,
// the works' files on disk and the pngcheck tool when it is installed.
#pragma once

#include <gtest/gtest.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/render/Png.h"
#include "engine/storage/DataFolder.h"
#include "platform/HostActivity.h"
#include "tests/engine/storage/TempFolder.h"
#include "works/SavedWorks.h"

extern char** environ;

namespace savefix {

// A fresh temporary folder, removed again; it is the persistent data folder while it lives.
struct TempData : enginetest::TempDataFolder {
  const std::string dir = Path();
  std::string Works() const { return dir + "/SavedWorks"; }
  std::string Thumbs() const { return dir + "/SavedWorks/thumbs"; }
};

// The host of the run while it lives: keeps every toast, does nothing else.
class ToastHost : public platform::HostActivity {
 public:
  std::vector<std::string>* toasts;
  explicit ToastHost(std::vector<std::string>* out) : toasts(out) {}
  void StopFakeFlash(const std::string&) override {}
  void SetImageAsWallpaper(const std::string&) override {}
  void ShareAppDefault(const std::string&) override {}
  void Toastuj(const std::string& text) override { toasts->push_back(text); }
  void SqueduleNotif(int32_t, const std::string&, int32_t) override {}
  void UnSqueduleNotif(int32_t) override {}
};

struct Toasts {
  std::vector<std::string> texts;
  Toasts() { platform::HostActivity::SetCurrent(std::make_unique<ToastHost>(&texts)); }
  ~Toasts() { platform::HostActivity::SetCurrent(nullptr); }
  Toasts(const Toasts&) = delete;
  Toasts& operator=(const Toasts&) = delete;
};

// Names of the files directly in a folder (temporary files included), sorted.
inline std::vector<std::string> Names(const std::string& dir) {
  return engine::DataFolder::ListFiles(dir);
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The picture in a file, decoded completely; empty when it is not a whole PNG.
inline std::optional<engine::PngPicture> Decode(const std::string& path) {
  std::vector<uint8_t> bytes;
  std::string error;
  if (!engine::DataFolder::ReadFile(path, engine::FileKind::Picture, bytes, error))
    return std::nullopt;
  return engine::Png::Decode(bytes, path, error);
}

// pngcheck's verdict on files (all must pass): nullopt when the tool is not installed.
inline std::optional<bool> PngCheck(const std::vector<std::string>& paths,
                                    std::string* output = nullptr) {
  static const bool installed = [] {
    const char* search = std::getenv("PATH");
    std::stringstream dirs(search ? search : "/usr/bin:/bin");
    for (std::string d; std::getline(dirs, d, ':');)
      if (!d.empty() && access((d + "/pngcheck").c_str(), X_OK) == 0) return true;
    return false;
  }();
  if (!installed) return std::nullopt;
  int pipes[2];
  if (pipe(pipes) != 0) return false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipes[1], 1);
  posix_spawn_file_actions_adddup2(&actions, pipes[1], 2);
  posix_spawn_file_actions_addclose(&actions, pipes[0]);
  std::string tool = "pngcheck";
  std::string quiet = "-q";  // only the files with errors are named
  std::vector<char*> argv{tool.data(), quiet.data()};
  for (const std::string& path : paths) argv.push_back(const_cast<char*>(path.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, "pngcheck", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(pipes[1]);
  std::string text;
  char buffer[512];
  for (ssize_t n; (n = read(pipes[0], buffer, sizeof buffer)) > 0;) text.append(buffer, n);
  close(pipes[0]);
  if (spawned != 0) return false;
  int status = 0;
  waitpid(pid, &status, 0);
  if (output) *output = text;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

inline std::optional<bool> PngCheck(const std::string& path, std::string* output = nullptr) {
  return PngCheck(std::vector<std::string>{path}, output);
}

// Both files of a work: whole PNGs of the right sizes, passing pngcheck where it is installed.
inline void ExpectWholeWork(const std::string& tag) {
  const std::string large = works::SavedWorks::SavedWorkPath(tag);
  const std::string thumb = works::SavedWorks::ThumbPath(tag);
  const std::optional<engine::PngPicture> a = Decode(large);
  const std::optional<engine::PngPicture> b = Decode(thumb);
  ASSERT_TRUE(a) << large;
  ASSERT_TRUE(b) << thumb;
  EXPECT_EQ(a->width, 1024);
  EXPECT_EQ(a->height, 1024);
  EXPECT_EQ(b->width, 256);
  EXPECT_EQ(b->height, 256);
  for (const std::string& path : {large, thumb}) {
    std::string output;
    const std::optional<bool> ok = PngCheck(path, &output);
    if (!ok) {
      std::cout << "[ NOTE     ] pngcheck is not installed; " << path << " not checked by it\n";
      continue;
    }
    EXPECT_TRUE(*ok) << output;
  }
}

}  // namespace savefix
