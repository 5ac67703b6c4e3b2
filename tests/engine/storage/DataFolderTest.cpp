// DataFolder: where the data folder is, that it is made and checked, and that writes never cost
// the old file.
#include "engine/storage/DataFolder.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>

#include "engine/core/Application.h"
#include "tests/engine/storage/TempFolder.h"

namespace {

using engine::Application;
using engine::DataFolder;
using enginetest::TempFolder;

std::string Slurp(const std::string& path) {
  std::string bytes;
  EXPECT_TRUE(DataFolder::ReadFile(path, bytes)) << path;
  return bytes;
}

void Spit(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Sets environment variables for one test and puts the old values back afterwards.
class ScopedEnv {
 public:
  void Set(const char* name, const std::optional<std::string>& value) {
    if (!saved_.count(name)) {
      const char* old = std::getenv(name);
      saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
    }
    if (value) ::setenv(name, value->c_str(), 1);
    else ::unsetenv(name);
  }
  ~ScopedEnv() {
    for (const auto& [name, value] : saved_) {
      if (value) ::setenv(name.c_str(), value->c_str(), 1);
      else ::unsetenv(name.c_str());
    }
  }

 private:
  std::map<std::string, std::optional<std::string>> saved_;
};

TEST(DataFolderTest, ResolvesOverrideThenXdgThenHome) {
  const std::string cwd = std::filesystem::current_path().string();
  struct Case {
    const char* what;
    std::string overrideDir;
    std::optional<std::string> xdg;
    std::optional<std::string> home;
    std::string expected;  // empty: no folder can be found
  };
  const Case cases[] = {
      {"override wins", "/data/dir/", "/xdg", "/home/u", "/data/dir"},
      {"relative override made absolute", "rel/./dir", "/xdg", "/home/u", cwd + "/rel/dir"},
      {"xdg", "", "/xdg/data", "/home/u", "/xdg/data/mandalight"},
      {"xdg with trailing slash", "", "/xdg/data/", "/home/u", "/xdg/data/mandalight"},
      {"relative xdg is ignored", "", "xdg", "/home/u", "/home/u/.local/share/mandalight"},
      {"empty xdg is ignored", "", "", "/home/u", "/home/u/.local/share/mandalight"},
      {"no xdg", "", std::nullopt, "/home/u", "/home/u/.local/share/mandalight"},
      {"nothing set", "", std::nullopt, std::nullopt, ""},
  };
  for (const Case& c : cases) {
    ScopedEnv env;
    env.Set("XDG_DATA_HOME", c.xdg);
    env.Set("HOME", c.home);
    std::string error;
    EXPECT_EQ(DataFolder::Resolve(c.overrideDir, error), c.expected) << c.what;
    EXPECT_EQ(error.empty(), !c.expected.empty()) << c.what << ": " << error;
  }
}

TEST(DataFolderTest, PrepareCreatesTheFolderAndLeavesNoProbe) {
  TempFolder tmp;
  ScopedEnv env;
  env.Set("XDG_DATA_HOME", tmp / "deep/er/share");
  Application::persistentDataPath = "unchanged";
  std::string error;
  ASSERT_TRUE(DataFolder::Prepare("", error)) << error;
  EXPECT_EQ(Application::persistentDataPath, tmp / "deep/er/share/mandalight");
  EXPECT_TRUE(DataFolder::DirectoryExists(Application::persistentDataPath));
  EXPECT_TRUE(DataFolder::ListFiles(Application::persistentDataPath).empty());
  // Preparing an existing folder again is fine and keeps what is in it.
  Spit(tmp / "deep/er/share/mandalight/keep", "x");
  ASSERT_TRUE(DataFolder::Prepare(tmp / "deep/er/share/mandalight/", error)) << error;
  EXPECT_EQ(Application::persistentDataPath, tmp / "deep/er/share/mandalight");
  EXPECT_EQ(Slurp(tmp / "deep/er/share/mandalight/keep"), "x");
  Application::persistentDataPath.clear();
}

TEST(DataFolderTest, PrepareFailsWithTheFolderAndTheReason) {
  TempFolder tmp;
  Spit(tmp / "file", "not a folder");
  struct Case {
    std::string dir;
    std::string message;
  };
  const Case cases[] = {
      {tmp / "file", "cannot create the data folder " + (tmp / "file") + ": Not a directory"},
      {tmp / "file/sub/dir", "cannot create the data folder " + (tmp / "file/sub/dir") + ": " +
                                 (tmp / "file") + ": Not a directory"},
  };
  for (const Case& c : cases) {
    Application::persistentDataPath = "unchanged";
    std::string error;
    EXPECT_FALSE(DataFolder::Prepare(c.dir, error));
    EXPECT_EQ(error, c.message);
    EXPECT_EQ(Application::persistentDataPath, "unchanged");
  }
  Application::persistentDataPath.clear();
}

TEST(DataFolderTest, PrepareRefusesAFolderItCannotWrite) {
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
  TempFolder tmp;
  ASSERT_EQ(::mkdir((tmp / "ro").c_str(), 0500), 0);
  std::string error;
  EXPECT_FALSE(DataFolder::Prepare(tmp / "ro", error));
  EXPECT_EQ(error, "cannot write the data folder " + (tmp / "ro") + ": Permission denied");
  EXPECT_FALSE(DataFolder::Prepare(tmp / "ro/sub", error));
  EXPECT_EQ(error, "cannot create the data folder " + (tmp / "ro/sub") + ": Permission denied");
}

TEST(DataFolderTest, AtomicWriteReplacesTheFileAndKeepsItsMode) {
  TempFolder tmp;
  const std::string path = tmp / "work.png";
  std::string error;
  const std::string binary("\x89PNG\0\0\x01\xff", 8);
  ASSERT_TRUE(DataFolder::WriteFileAtomically(path, binary, error)) << error;
  EXPECT_EQ(Slurp(path), binary);
  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
  const std::vector<uint8_t> second = {1, 2, 3};
  ASSERT_TRUE(DataFolder::WriteFileAtomically(path, second, error)) << error;
  std::vector<uint8_t> back;
  ASSERT_TRUE(DataFolder::ReadFile(path, back));
  EXPECT_EQ(back, second);
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  ASSERT_TRUE(DataFolder::WriteFileAtomically(path, std::string_view(), error)) << error;
  EXPECT_EQ(Slurp(path), "");
  EXPECT_EQ(DataFolder::ListFiles(tmp.Path()), std::vector<std::string>{"work.png"});
}

// A file size limit makes write() fail part way, as a full disk does.
TEST(DataFolderTest, FailedWriteKeepsTheOldFileAndLeavesNoTemporary) {
  TempFolder tmp;
  const std::string path = tmp / "prefs.json";
  const std::string old = "{\"numberOfLines\": 16}";
  Spit(path, old);
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  small.rlim_cur = 4096;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  std::string error;
  const bool ok = DataFolder::WriteFileAtomically(path, std::string(100000, 'x'), error);
  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_FALSE(ok);
  EXPECT_EQ(error, "cannot write " + path + ": File too large");
  EXPECT_EQ(Slurp(path), old);
  EXPECT_EQ(DataFolder::ListFiles(tmp.Path()), std::vector<std::string>{"prefs.json"});
}

TEST(DataFolderTest, FailedWritesNameTheFileAndTheReason) {
  TempFolder tmp;
  ASSERT_EQ(::mkdir((tmp / "folder").c_str(), 0700), 0);
  struct Case {
    std::string path;
    std::string message;
  };
  const Case cases[] = {
      {tmp / "missing/prefs.json",
       "cannot write " + (tmp / "missing/prefs.json") + ": No such file or directory"},
      {tmp / "folder", "cannot write " + (tmp / "folder") + ": Is a directory"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(DataFolder::WriteFileAtomically(c.path, std::string("data"), error));
    EXPECT_EQ(error, c.message);
  }
  EXPECT_TRUE(DataFolder::DirectoryExists(tmp / "folder"));
  EXPECT_TRUE(DataFolder::ListFiles(tmp.Path()).empty());
}

TEST(DataFolderTest, ReadFileRefusesWhatIsNotAFile) {
  TempFolder tmp;
  ASSERT_EQ(::mkdir((tmp / "folder").c_str(), 0700), 0);
  ASSERT_EQ(::mkfifo((tmp / "pipe").c_str(), 0600), 0);
  struct Case {
    std::string path;
    std::string reason;
  };
  const Case cases[] = {
      {tmp / "missing", "No such file or directory"},
      {tmp / "folder", "Is a directory"},
      {tmp / "pipe", "Invalid argument"},
  };
  for (const Case& c : cases) {
    std::string bytes = "stale";
    std::string error;
    EXPECT_FALSE(DataFolder::ReadFile(c.path, bytes, &error)) << c.path;
    EXPECT_EQ(error, "cannot read " + c.path + ": " + c.reason);
    EXPECT_TRUE(bytes.empty());
  }
}

TEST(DataFolderTest, FolderHelpers) {
  TempFolder tmp;
  std::string error;
  ASSERT_TRUE(DataFolder::CreateDirectory(tmp / "works/thumbs", error)) << error;
  ASSERT_TRUE(DataFolder::CreateDirectory(tmp / "works", error)) << error;
  for (const char* name : {"b.png", "a.png", "B.png", "works.json"}) Spit(tmp / ("works/" + std::string(name)), name);
  EXPECT_EQ(DataFolder::ListFiles(tmp / "works"),
            (std::vector<std::string>{"B.png", "a.png", "b.png", "works.json"}));
  EXPECT_TRUE(DataFolder::ListFiles(tmp / "none").empty());
  EXPECT_TRUE(DataFolder::FileExists(tmp / "works/a.png"));
  EXPECT_FALSE(DataFolder::FileExists(tmp / "works/thumbs"));
  EXPECT_TRUE(DataFolder::DirectoryExists(tmp / "works/thumbs"));
  EXPECT_FALSE(DataFolder::DirectoryExists(tmp / "works/a.png"));
  EXPECT_TRUE(DataFolder::RemoveFile(tmp / "works/a.png", error));
  EXPECT_TRUE(DataFolder::RemoveFile(tmp / "works/a.png", error));  // already gone is fine
  EXPECT_FALSE(DataFolder::FileExists(tmp / "works/a.png"));
  EXPECT_FALSE(DataFolder::CreateDirectory(tmp / "works/b.png/x", error));
  EXPECT_EQ(error, "cannot create the folder " + (tmp / "works/b.png/x") + ": " +
                       (tmp / "works/b.png") + ": Not a directory");
  EXPECT_EQ(DataFolder::Join("/a/", "b"), "/a/b");
  EXPECT_EQ(DataFolder::Join("/a", "b"), "/a/b");
  EXPECT_EQ(DataFolder::Join("", "b"), "b");
}

}  // namespace
