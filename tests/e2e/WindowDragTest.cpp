// End to end: the real mandalight binary in a real window under Xvfb, driven with xdotool.
// It drags across the window, takes a screenshot of the X screen with ImageMagick's import,
// checks that the trail lit up the pixels along the path, then closes the app (SIGTERM, which
// SDL delivers as the same quit event as the window's close button) and checks its exit code.
// Skipped, saying why, when Xvfb, xdotool or import is missing.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/render/Png.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

bool HasProgram(const std::string& name) {
  return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0;
}

// Runs a shell command and returns its standard output.
std::string Capture(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return out;
  char buffer[4096];
  while (size_t n = fread(buffer, 1, sizeof(buffer), pipe)) out.append(buffer, n);
  pclose(pipe);
  return out;
}

pid_t Spawn(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv,
            const std::string& logPath) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::vector<std::string> envStrings(extraEnv);
  for (char** e = environ; *e; ++e) envStrings.emplace_back(*e);
  std::vector<char*> envp;
  for (const std::string& e : envStrings) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  pid_t pid = -1;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

// Waits up to seconds for the child to exit; its exit code, or -1 when it did not exit.
int WaitExit(pid_t pid, double seconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < end) {
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return -1;
}

class WindowDragTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* tool : {"Xvfb", "xdotool", "import"})
      if (!HasProgram(tool)) GTEST_SKIP() << tool << " is not installed; the end-to-end test needs Xvfb, xdotool and ImageMagick";
    char pattern[] = "/tmp/mandalight-e2e-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    for (int n = 90; n < 200; ++n)
      if (!fs::exists("/tmp/.X" + std::to_string(n) + "-lock") &&
          !fs::exists("/tmp/.X11-unix/X" + std::to_string(n))) {
        display_ = n;
        break;
      }
    ASSERT_GT(display_, 0) << "no free X display number";
    const std::string xvfb = Capture("command -v Xvfb");
    xvfb_ = Spawn({xvfb.substr(0, xvfb.find('\n')), ":" + std::to_string(display_), "-screen", "0",
                   "1024x1024x24", "-nolisten", "tcp"},
                  {}, (dir_ / "xvfb.log").string());
    ASSERT_GT(xvfb_, 0);
    const fs::path socket = "/tmp/.X11-unix/X" + std::to_string(display_);
    for (int i = 0; i < 500 && !fs::exists(socket); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_TRUE(fs::exists(socket)) << "Xvfb did not start; see " << (dir_ / "xvfb.log");
  }

  void TearDown() override {
    if (app_ > 0 && WaitExit(app_, 0.0) < 0) {
      kill(app_, SIGKILL);
      WaitExit(app_, 5.0);
    }
    if (xvfb_ > 0) {
      kill(xvfb_, SIGTERM);
      if (WaitExit(xvfb_, 5.0) < 0) kill(xvfb_, SIGKILL);
    }
    if (!dir_.empty() && !HasFailure()) fs::remove_all(dir_);
  }

  std::string X(const std::string& command) {
    return Capture("DISPLAY=:" + std::to_string(display_) + " " + command + " 2>>" +
                   (dir_ / "x-tools.log").string());
  }

  // Starts the real binary in a window of the given size and finds where the window is.
  void Open(std::vector<std::string> args, int width, int height, int& wx, int& wy) {
    const std::string env = "DISPLAY=:" + std::to_string(display_);
    args.insert(args.begin(), MANDALIGHT_BINARY);
    for (const std::string& a : {std::string("--data-dir"), (dir_ / "data").string(), std::string("--log"),
                                 (dir_ / "app-log.txt").string(), std::string("--mute")})
      args.push_back(a);
    // In sanitizer builds the X11 and D-Bus libraries that SDL loads for a window keep
    // allocations until exit, which would read as our leaks; our own code is leak-checked by
    // the headless tests.
    app_ = Spawn(args, {env, "SDL_AUDIODRIVER=dummy", "ASAN_OPTIONS=detect_leaks=0"},
                 (dir_ / "app-output.txt").string());
    ASSERT_GT(app_, 0);
    const std::string id = X("timeout 20 xdotool search --sync --onlyvisible --name '^Mandalight$'");
    ASSERT_FALSE(id.empty()) << "no Mandalight window appeared; see " << dir_;
    const std::string window = id.substr(0, id.find('\n'));
    std::istringstream geometry(X("xdotool getwindowgeometry --shell " + window));
    int ww = 0, wh = 0;
    for (std::string line; std::getline(geometry, line);) {
      if (line.rfind("X=", 0) == 0) wx = std::stoi(line.substr(2));
      if (line.rfind("Y=", 0) == 0) wy = std::stoi(line.substr(2));
      if (line.rfind("WIDTH=", 0) == 0) ww = std::stoi(line.substr(6));
      if (line.rfind("HEIGHT=", 0) == 0) wh = std::stoi(line.substr(7));
    }
    ASSERT_EQ(ww, width);
    ASSERT_EQ(wh, height);
  }

  // A click at a window point, then a pause for the app to answer.
  void Click(int wx, int wy, int x, int y) {
    X("xdotool mousemove " + std::to_string(wx + x) + " " + std::to_string(wy + y) + " click 1");
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
  }

  // Pixel of a screenshot in top-left coordinates.
  static engine::Color32 At(const engine::PngPicture& p, int x, int y) {
    return p.pixels[static_cast<size_t>(p.height - 1 - y) * p.width + x];
  }

  fs::path dir_;
  int display_ = 0;
  pid_t xvfb_ = -1;
  pid_t app_ = -1;
};

TEST_F(WindowDragTest, DraggingDrawsAGlowingTrailAndClosingExitsCleanly) {
  int wx = -1, wy = -1;
  ASSERT_NO_FATAL_FAILURE(Open({"--scene", "Demo", "--size", "450x800"}, 450, 800, wx, wy));
  std::this_thread::sleep_for(std::chrono::milliseconds(800));  // the first frames are shown
  const std::string before = (dir_ / "before.png").string();
  const std::string after = (dir_ / "after.png").string();
  X("import -window root " + before);

  // The drag: across the lower middle of the window, clear of the quad, sticker and button.
  const int x1 = 60, y1 = 420, x2 = 390, y2 = 470, steps = 30;
  auto at = [&](int i, int& x, int& y) {
    x = x1 + (x2 - x1) * i / steps;
    y = y1 + (y2 - y1) * i / steps;
  };
  X("xdotool mousemove " + std::to_string(wx + x1) + " " + std::to_string(wy + y1) +
    " mousedown 1");
  for (int i = 1; i <= steps; ++i) {
    int x = 0, y = 0;
    at(i, x, y);
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
    X("xdotool mousemove " + std::to_string(wx + x) + " " + std::to_string(wy + y));
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  X("xdotool mouseup 1");
  std::this_thread::sleep_for(std::chrono::milliseconds(600));
  X("import -window root " + after);

  const auto shotBefore = engine::Png::DecodeFile(before);
  const auto shotAfter = engine::Png::DecodeFile(after);
  ASSERT_TRUE(shotBefore && shotAfter) << "import wrote no screenshot; see " << dir_;
  // A copy outlives the temporary folder, for a person to look at.
  const std::string kept = ::testing::TempDir() + "mandalight-e2e-after.png";
  std::error_code ec;
  fs::copy_file(after, kept, fs::copy_options::overwrite_existing, ec);
  std::printf("end-to-end screenshot: %s\n", kept.c_str());
  // Along the path (ends left out) the trail's glow is bright where the canvas was dark.
  int lit = 0, samples = 0;
  for (int i = 2; i <= steps - 2; ++i) {
    int x = 0, y = 0;
    at(i, x, y);
    const engine::Color32 b = At(*shotBefore, wx + x, wy + y);
    const engine::Color32 a = At(*shotAfter, wx + x, wy + y);
    const int brightBefore = std::max({b.r, b.g, b.b});
    const int brightAfter = std::max({a.r, a.g, a.b});
    ++samples;
    if (brightAfter >= 120 && brightAfter - brightBefore >= 60) ++lit;
  }
  EXPECT_GE(lit * 10, samples * 9) << lit << " of " << samples << " points on the path lit; see " << after;
  // Away from the path the canvas stays dark.
  const engine::Color32 away = At(*shotAfter, wx + 420, wy + 330);
  EXPECT_LT(std::max({away.r, away.g, away.b}), 60);

  kill(app_, SIGTERM);
  const int code = WaitExit(app_, 10.0);
  app_ = -1;
  EXPECT_EQ(code, 0) << "see " << (dir_ / "app-output.txt");
  std::ifstream log(dir_ / "app-log.txt");
  std::string last, line;
  while (std::getline(log, line)) last = line;
  EXPECT_EQ(last, "mandalight quitting");
}

TEST_F(WindowDragTest, OnTheDrawingScreenAPaletteColourReachesTheStroke) {
  int wx = -1, wy = -1;
  ASSERT_NO_FATAL_FAILURE(Open({"--scene", "2. MainScene", "--size", "540x960"}, 540, 960, wx, wy));
  std::this_thread::sleep_for(std::chrono::milliseconds(800));
  // The Colors tab (the last quarter of the footer), swatch 1 of the page shown, OK.
  Click(wx, wy, 472, 907);
  Click(wx, wy, 203, 406);
  Click(wx, wy, 361, 635);
  std::this_thread::sleep_for(std::chrono::milliseconds(700));  // drawing comes back
  const int x1 = 120, y1 = 300, x2 = 230, y2 = 340, steps = 24;
  X("xdotool mousemove " + std::to_string(wx + x1) + " " + std::to_string(wy + y1) + " mousedown 1");
  for (int i = 1; i <= steps; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
    X("xdotool mousemove " + std::to_string(wx + x1 + (x2 - x1) * i / steps) + " " +
      std::to_string(wy + y1 + (y2 - y1) * i / steps));
  }
  X("xdotool mouseup 1");
  std::this_thread::sleep_for(std::chrono::milliseconds(600));
  const std::string shot = (dir_ / "drawing.png").string();
  X("import -window root " + shot);
  const auto picture = engine::Png::DecodeFile(shot);
  ASSERT_TRUE(picture) << "import wrote no screenshot; see " << dir_;
  const std::string kept = ::testing::TempDir() + "mandalight-e2e-drawing.png";
  std::error_code ec;
  fs::copy_file(shot, kept, fs::copy_options::overwrite_existing, ec);
  std::printf("end-to-end screenshot: %s\n", kept.c_str());
  // Along the path the stroke glows in the chosen colour (page 15, slot 1: "F2B58A", warm):
  // red above blue on most points.
  int warm = 0, samples = 0;
  for (int i = 3; i <= steps - 3; ++i) {
    const engine::Color32 c = At(*picture, wx + x1 + (x2 - x1) * i / steps, wy + y1 + (y2 - y1) * i / steps);
    ++samples;
    if (c.r >= 120 && c.r >= c.b + 25) ++warm;
  }
  EXPECT_GE(warm * 10, samples * 8) << warm << " of " << samples << " points warm; see " << shot;
  kill(app_, SIGTERM);
  EXPECT_EQ(WaitExit(app_, 10.0), 0);
  app_ = -1;
}

}  // namespace
