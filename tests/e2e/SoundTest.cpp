// End to end, sound: the real mandalight binary in a real window under Xvfb, with SDL's disk
// audio driver recording what the mixer plays into a file. On a first start (no stored switch)
// the music is audible; after the switch is stored off (a restart with "MusicStatus" 0, as
// switching off leaves it), the recording is silent. Skipped, saying why, when Xvfb is missing.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

bool HasProgram(const std::string& name) {
  return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0;
}

std::string ProgramPath(const std::string& name) {
  std::string out;
  FILE* pipe = popen(("command -v " + name).c_str(), "r");
  if (!pipe) return out;
  char buffer[512];
  while (size_t n = fread(buffer, 1, sizeof(buffer), pipe)) out.append(buffer, n);
  pclose(pipe);
  return out.substr(0, out.find('\n'));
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
  posix_spawn_file_actions_addopen(&actions, 1, logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  pid_t pid = -1;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

// Waits up to seconds for the child to exit; its exit code, or -1 when it did not exit.
int WaitExit(pid_t pid, double seconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  do {
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid)
      return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  } while (std::chrono::steady_clock::now() < end);
  return -1;
}

// The loudest RMS over any 100 ms of a recording (16-bit stereo at 44.1 kHz), in dBFS.
double LoudestDb(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
  const size_t samples = bytes.size() / 2;
  const size_t window = 44100 * 2 / 10;
  double best = 0.0;
  double sum = 0.0;
  std::vector<double> energy(samples);
  for (size_t i = 0; i < samples; ++i) {
    const int16_t v = static_cast<int16_t>(static_cast<uint8_t>(bytes[2 * i]) |
                                           (static_cast<uint8_t>(bytes[2 * i + 1]) << 8));
    energy[i] = (v / 32768.0) * (v / 32768.0);
    sum += energy[i];
    if (i >= window) sum -= energy[i - window];
    if (i + 1 >= window) best = std::max(best, sum / static_cast<double>(window));
  }
  return 20.0 * std::log10(std::max(std::sqrt(best), 1e-9));
}

class SoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!HasProgram("Xvfb")) GTEST_SKIP() << "Xvfb is not installed; the sound test needs it";
    char pattern[] = "/tmp/mandalight-e2e-sound-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    for (int n = 90; n < 200; ++n)
      if (!fs::exists("/tmp/.X" + std::to_string(n) + "-lock") &&
          !fs::exists("/tmp/.X11-unix/X" + std::to_string(n))) {
        display_ = n;
        break;
      }
    ASSERT_GT(display_, 0) << "no free X display number";
    xvfb_ = Spawn({ProgramPath("Xvfb"), ":" + std::to_string(display_), "-screen", "0",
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

  // Runs the windowed app from its first scene for a few seconds with the disk audio driver and
  // returns the loudness of what it played. The app is closed with SIGTERM (as the window's
  // close button would) and must exit cleanly.
  double RecordRun(const std::string& name) {
    const std::string recording = (dir_ / (name + ".raw")).string();
    app_ = Spawn({MANDALIGHT_BINARY, "--data-dir", (dir_ / "data").string(), "--log",
                  (dir_ / (name + "-log.txt")).string(), "--size", "360x640"},
                 {"DISPLAY=:" + std::to_string(display_), "SDL_AUDIODRIVER=disk",
                  "SDL_DISKAUDIOFILE=" + recording, "ASAN_OPTIONS=detect_leaks=0"},
                 (dir_ / (name + "-output.txt")).string());
    EXPECT_GT(app_, 0);
    if (app_ <= 0) return -1000.0;
    // The disk driver writes at the speed it would play: wait until a few seconds are written.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    std::error_code ec;
    while (std::chrono::steady_clock::now() < deadline &&
           (!fs::exists(recording, ec) || fs::file_size(recording, ec) < 4u * 44100u * 4u))
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    kill(app_, SIGTERM);
    EXPECT_EQ(WaitExit(app_, 20.0), 0) << "see " << dir_;
    app_ = -1;
    EXPECT_GE(fs::file_size(recording, ec), 4u * 44100u * 4u) << "the app recorded too little";
    return LoudestDb(recording);
  }

  fs::path dir_;
  int display_ = 0;
  pid_t xvfb_ = -1;
  pid_t app_ = -1;
};

TEST_F(SoundTest, MusicIsAudibleOnAFirstStartAndSilentOnceSwitchedOff) {
  const double firstStart = RecordRun("first");
  EXPECT_GT(firstStart, -45.0) << "no music on a first start; see " << dir_;
  std::string prefs;
  {
    std::ifstream in(dir_ / "data" / "prefs.json");
    prefs.assign(std::istreambuf_iterator<char>(in), {});
  }
  EXPECT_EQ(prefs.find("MusicStatus"), std::string::npos) << "stored before any switch";
  // Switched off: what StopBackgroundMusic stores, kept for the next start.
  {
    std::ofstream out(dir_ / "data" / "prefs.json", std::ios::trunc);
    out << "{\"MusicStatus\": 0}\n";
  }
  const double switchedOff = RecordRun("off");
  EXPECT_LT(switchedOff, -90.0) << "music after switching off; see " << dir_;
}

}  // namespace
