// App, as a process: the real mandalight binary run headless with its command line, checked by
// exit code, messages, the files it writes and its log. Each case gets a fresh temp folder.
#include "app/App.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "engine/render/Png.h"

namespace app {
namespace {

// The lines the app itself wrote to stderr (a sanitizer build may add a report of its own).
long AppLines(const std::string& err) {
  long n = 0;
  for (size_t at = 0; at < err.size();) {
    if (err.compare(at, 11, "mandalight:") == 0) ++n;
    const size_t end = err.find('\n', at);
    if (end == std::string::npos) break;
    at = end + 1;
  }
  return n;
}

namespace fs = std::filesystem;

struct RunResult {
  int exitCode = -1;
  std::string out;
  std::string err;
};

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string Quote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

class AppTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/mandalight-apptest-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Runs the binary in the temp folder with a shell-quoted argument list and an optional
  // environment prefix ("VAR=value").
  RunResult Run(const std::vector<std::string>& args, const std::string& env = "",
                const std::string& binary = MANDALIGHT_BINARY) {
    std::string command = "cd " + Quote(dir_.string()) + " && " + env + " " + Quote(binary);
    for (const std::string& a : args) command.append(" ").append(Quote(a));
    command += " >" + Quote((dir_ / "stdout.txt").string()) + " 2>" +
               Quote((dir_ / "stderr.txt").string());
    const int status = std::system(command.c_str());
    RunResult r;
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = ReadAll(dir_ / "stdout.txt");
    r.err = ReadAll(dir_ / "stderr.txt");
    return r;
  }
  std::vector<std::string> Headless(std::vector<std::string> more) {
    std::vector<std::string> args = {"--headless", "--size", "360x640", "--data-dir",
                                     (dir_ / "data").string(), "--log", (dir_ / "log.txt").string()};
    args.insert(args.end(), more.begin(), more.end());
    return args;
  }
  std::vector<std::string> LogLines() {
    std::vector<std::string> lines;
    std::istringstream in(ReadAll(dir_ / "log.txt"));
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
  }

  fs::path dir_;
};

TEST_F(AppTest, HelpAndVersionPrintAndExitZero) {
  RunResult help = Run({"--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.out.find("--replay FILE"), std::string::npos);
  EXPECT_NE(help.out.find("--host-log FILE"), std::string::npos);
  RunResult version = Run({"--version"});
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.out, std::string("mandalight ") + MANDALIGHT_VERSION + "\n");
}

TEST_F(AppTest, UsageErrorsExitTwoWithAMessage) {
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"--fps", "zero"}, "--fps needs a whole number"},
      {Headless({"--scene", "No Such Scene"}), "no scene named \"No Such Scene\""},
      {Headless({"--replay", "missing.txt"}), "cannot read the replay missing.txt"},
      {Headless({"--replay", std::string(MANDALIGHT_TEST_DATA) + "/replay/unknown_command.txt"}),
       "unknown_command.txt:3: unknown command \"jump\": jump 10 20"},
      {Headless({"--replay", std::string(MANDALIGHT_TEST_DATA) + "/replay/unknown_node.txt"}),
       "unknown_node.txt:2: no active node named \"NoSuchNode\" on screen: tap-node NoSuchNode"},
  };
  for (const auto& [args, message] : cases) {
    SCOPED_TRACE(message);
    RunResult r = Run(args);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find(message), std::string::npos) << r.err;
  }
}

TEST_F(AppTest, ReplayDragsOnTheDemoAndWritesTheDumpAndScreenshot) {
  const std::string replay = std::string(MANDALIGHT_TEST_DATA) + "/replay/drag_and_dump.txt";
  RunResult r = Run(Headless({"--scene", "Demo", "--replay", replay, "--host-log", (dir_ / "host.jsonl").string()}));
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const nlohmann::json dump = nlohmann::json::parse(ReadAll(dir_ / "replay-dump.json"));
  EXPECT_EQ(dump["scene"], "Demo");
  EXPECT_EQ(dump["screen"], nlohmann::json::array({360, 640}));
  bool sawTrail = false;
  for (const auto& root : dump["roots"]) {
    if (root["name"] == "Trail") {
      sawTrail = true;
      EXPECT_GE(root["line"]["points"].size(), 15u);
    }
    if (root["name"] == "Demo") {
      EXPECT_EQ(root["demo"]["quadColorIndex"], 1);  // tap-node hit the quad
    }
  }
  EXPECT_TRUE(sawTrail);
  const auto shot = engine::Png::DecodeFile((dir_ / "replay-shot.png").string());
  ASSERT_TRUE(shot.has_value());
  EXPECT_EQ(shot->width, 360);
  EXPECT_EQ(shot->height, 640);
  // The host call is logged, and written to the host log as one JSON line.
  bool sawHost = false;
  for (const std::string& line : LogLines())
    sawHost = sawHost || line == "host call ActivateNewCategory \"Halloween\"";
  EXPECT_TRUE(sawHost);
  EXPECT_EQ(ReadAll(dir_ / "host.jsonl"),
            "{\"method\": \"ActivateNewCategory\", \"args\": [\"Halloween\"]}\n");
  // The same replay gives the same picture, byte for byte.
  const std::string first = ReadAll(dir_ / "replay-shot.png");
  ASSERT_EQ(Run(Headless({"--scene", "Demo", "--replay", replay})).exitCode, 0);
  EXPECT_EQ(ReadAll(dir_ / "replay-shot.png"), first);
}

TEST_F(AppTest, AMissingAssetIsLoggedAndTheAppRunsOn) {
  fs::create_directories(dir_ / "few-assets");
  std::ofstream(dir_ / "few-assets" / "README") << "no pictures here\n";
  const std::string env = "MANDALIGHT_ASSET_DIR=" + Quote((dir_ / "few-assets").string());
  const std::string replay = std::string(MANDALIGHT_TEST_DATA) + "/replay/drag_and_dump.txt";
  RunResult r = Run(Headless({"--scene", "Demo", "--replay", replay}), env);
  EXPECT_EQ(r.exitCode, 0) << r.err;
  int missing = 0;
  for (const std::string& line : LogLines())
    if (line.find("missing asset") != std::string::npos && line.find("stickers/star") != std::string::npos)
      ++missing;
  EXPECT_EQ(missing, 1);
  EXPECT_TRUE(fs::exists(dir_ / "replay-shot.png"));
}

TEST_F(AppTest, ADataFolderThatCannotBeWrittenIsAClearError) {
  std::ofstream(dir_ / "plain-file") << "not a folder";
  const std::string bad = (dir_ / "plain-file" / "data").string();
  RunResult r = Run({"--headless", "--data-dir", bad});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("cannot use the data folder"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find(bad), std::string::npos) << r.err;
  EXPECT_EQ(ReadAll(dir_ / "plain-file"), "not a folder");
}

TEST_F(AppTest, ADamagedPrefsFileStartsWithDefaultsKeepsTheFileAndLogsOneLine) {
  fs::create_directories(dir_ / "data");
  const std::string damaged = "{\"Jezik\": 3, \"broken";
  std::ofstream(dir_ / "data" / "prefs.json") << damaged;
  const std::string replay = (dir_ / "short.txt").string();
  std::ofstream(replay) << "frames 3\n";
  RunResult r = Run(Headless({"--replay", replay}));
  EXPECT_EQ(r.exitCode, 0) << r.err;
  // The damaged bytes are still somewhere in the data folder.
  bool kept = false;
  for (const auto& entry : fs::directory_iterator(dir_ / "data"))
    kept = kept || ReadAll(entry.path()) == damaged;
  EXPECT_TRUE(kept);
  int prefsLines = 0;
  for (const std::string& line : LogLines())
    if (line.find("prefs.json") != std::string::npos) ++prefsLines;
  EXPECT_EQ(prefsLines, 1);
}

TEST_F(AppTest, ARunLogsItsStartAndItsEndAndMakesTheDataFolder) {
  const std::string replay = (dir_ / "short.txt").string();
  std::ofstream(replay) << "frames 2\n";
  ASSERT_EQ(Run(Headless({"--replay", replay})).exitCode, 0);
  EXPECT_TRUE(fs::is_directory(dir_ / "data"));
  // The app opens on its title screen.
  const std::vector<std::string> log = LogLines();
  ASSERT_FALSE(log.empty());
  EXPECT_NE(log.front().find("starting: scene \"1. StartScene\", 360x640, headless"), std::string::npos);
  EXPECT_EQ(log.back(), "mandalight quitting");
}

// A child run of the binary in the temp folder, for cases that act on it while it runs. Output
// goes to stdout.txt and stderr.txt there.
class RunningApp {
 public:
  RunningApp(const fs::path& dir, const std::vector<std::string>& args) {
    const std::string binary = MANDALIGHT_BINARY;
    const std::string out = (dir / "stdout.txt").string();
    const std::string err = (dir / "stderr.txt").string();
    const std::string folder = dir.string();
    std::vector<char*> argv = {const_cast<char*>(binary.c_str())};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_ = fork();
    if (pid_ == 0) {
      // Only async-signal-safe calls between fork and exec.
      const int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      const int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (o < 0 || e < 0 || chdir(folder.c_str()) != 0) _exit(127);
      dup2(o, 1);
      dup2(e, 2);
      execv(argv[0], argv.data());
      _exit(127);
    }
  }
  ~RunningApp() {
    if (pid_ > 0 && !exited_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }
  RunningApp(const RunningApp&) = delete;
  RunningApp& operator=(const RunningApp&) = delete;

  bool Started() const { return pid_ > 0; }
  // Waits until path exists or the app has ended; true when the file is there. The bound only
  // keeps a broken build from hanging the suite.
  bool WaitForFile(const fs::path& path) {
    for (int i = 0; i < 6000 && !Ended(); ++i) {
      if (fs::exists(path)) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return fs::exists(path);
  }
  void Signal(int signal) { kill(pid_, signal); }
  // The exit code, 128 + the signal for a run the signal ended, -1 when it did not end in time.
  int Wait() {
    for (int i = 0; i < 12000 && !Ended(); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return exited_ ? code_ : -1;
  }

 private:
  bool Ended() {
    if (exited_) return true;
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) != pid_) return false;
    exited_ = true;
    code_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return true;
  }
  pid_t pid_ = -1;
  bool exited_ = false;
  int code_ = -1;
};

TEST_F(AppTest, WarningsAndErrorsReachStderrWithoutALogFile) {
  fs::create_directories(dir_ / "data");
  std::ofstream(dir_ / "data" / "prefs.json") << "{\"Jezik\": 3, \"broken";
  std::ofstream(dir_ / "short.txt") << "frames 2\n";
  RunResult r = Run({"--headless", "--size", "360x640", "--data-dir", (dir_ / "data").string(),
                     "--replay", "short.txt"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.err.find("mandalight: warning: "), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("prefs.json"), std::string::npos) << r.err;
  // Debug lines stay in the log file.
  EXPECT_EQ(r.err.find("starting"), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find("quitting"), std::string::npos) << r.err;
}

TEST_F(AppTest, MessagesDoNotWriteControlBytesFromTheReplay) {
  std::ofstream(dir_ / "bad.txt") << "frames 1\njump\x1b[2J\x1b]0;owned\x07 10 20\n";
  RunResult r = Run(Headless({"--replay", "bad.txt"}));
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.err.find("bad.txt:2"), std::string::npos) << r.err;
  for (const std::string& text : {r.err, ReadAll(dir_ / "log.txt")})
    for (char c : text)
      EXPECT_FALSE(static_cast<unsigned char>(c) < 0x20 && c != '\n') << static_cast<int>(c);
}

TEST_F(AppTest, AMissingOrEmptyAssetFolderStopsTheStart) {
  fs::create_directories(dir_ / "empty");
  std::ofstream(dir_ / "a-file") << "not a folder";
  // The folder beside the binary is found first: a copy of the binary with an empty one.
  fs::create_directories(dir_ / "bin" / "assets");
  const fs::path copy = dir_ / "bin" / "mandalight";
  fs::copy_file(MANDALIGHT_BINARY, copy);
  fs::permissions(copy, fs::perms::owner_all);
  std::ofstream(dir_ / "short.txt") << "frames 1\n";
  const struct {
    std::string env;
    std::string binary;
    std::string message;
  } cases[] = {
      {"MANDALIGHT_ASSET_DIR=" + Quote((dir_ / "nowhere").string()), MANDALIGHT_BINARY,
       "the asset folder " + (dir_ / "nowhere").string() + " is missing"},
      {"MANDALIGHT_ASSET_DIR=" + Quote((dir_ / "empty").string()), MANDALIGHT_BINARY,
       "the asset folder " + (dir_ / "empty").string() + " is empty"},
      {"MANDALIGHT_ASSET_DIR=" + Quote((dir_ / "a-file").string()), MANDALIGHT_BINARY,
       "the asset folder " + (dir_ / "a-file").string() + " is not a folder"},
      {"", copy.string(), "the asset folder " + (dir_ / "bin" / "assets").string() + " is empty"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    RunResult r = Run(Headless({"--replay", "short.txt"}), c.env, c.binary);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(dir_ / "data")) << "the run went on to the data folder";
  }
}

TEST_F(AppTest, AQuitSignalEndsAHeadlessRunCleanlyAndSavesThePreferences) {
  for (const int signal : {SIGTERM, SIGINT}) {
    const std::string name = signal == SIGTERM ? "SIGTERM" : "SIGINT";
    SCOPED_TRACE(name);
    const fs::path data = dir_ / ("data-" + name);
    const fs::path marker = dir_ / ("started-" + name + ".json");
    std::ofstream(dir_ / "long.txt")
        << "frames 2\ndump " << marker.filename().string() << "\nwait 3000\n";
    RunningApp app(dir_, {"--headless", "--size", "360x640", "--data-dir", data.string(), "--log",
                          (dir_ / "log.txt").string(), "--replay", "long.txt"});
    ASSERT_TRUE(app.Started());
    ASSERT_TRUE(app.WaitForFile(marker)) << ReadAll(dir_ / "stderr.txt");
    app.Signal(signal);
    EXPECT_EQ(app.Wait(), 0) << ReadAll(dir_ / "stderr.txt");
    ASSERT_TRUE(fs::exists(data / "prefs.json"));
    // The values the start set (its first-run flags) were written at the end.
    const nlohmann::json prefs = nlohmann::json::parse(ReadAll(data / "prefs.json"));
    EXPECT_TRUE(prefs.is_object() && !prefs.empty()) << prefs;
    const std::vector<std::string> log = LogLines();
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[log.size() - 2], "quitting on " + name);
    EXPECT_EQ(log.back(), "mandalight quitting");
  }
}

TEST_F(AppTest, AFinalSaveThatFailsExitsOneWithAnError) {
  std::ofstream(dir_ / "long.txt") << "frames 2\ndump started.json\nwait 3000\n";
  RunningApp app(dir_, Headless({"--replay", "long.txt"}));
  ASSERT_TRUE(app.Started());
  ASSERT_TRUE(app.WaitForFile(dir_ / "started.json")) << ReadAll(dir_ / "stderr.txt");
  // The data folder goes away under the running app (as root, taking away write permission
  // would not stop the save): nothing can be written there any more.
  fs::remove_all(dir_ / "data");
  std::ofstream(dir_ / "data") << "not a folder";
  app.Signal(SIGTERM);
  EXPECT_EQ(app.Wait(), 1);
  const std::string err = ReadAll(dir_ / "stderr.txt");
  EXPECT_NE(err.find("mandalight: error: cannot save the preferences"), std::string::npos) << err;
}

// The replay through the real binary: blank lines of every kind run; a number out of range, a
// file that is not a regular replay and a dump or screenshot over a symlink or a FIFO each end
// the run with exit 2 and one message naming the line, and nothing at the path is replaced.
TEST_F(AppTest, ReplayLinesAndFilesThatCannotBeUsedExitTwoAndReplaceNothing) {
  const fs::path blanks = dir_ / "blanks.txt";
  std::ofstream(blanks) << "\f\n\v\n\r\nframes 1\r\r\ntap-node \fPickQuad\v\r\r\n";
  RunResult ok = Run(Headless({"--scene", "Demo", "--replay", blanks.string()}));
  EXPECT_EQ(ok.exitCode, 0) << ok.err;

  std::ofstream(dir_ / "target.txt") << "keep me";
  fs::create_symlink(dir_ / "target.txt", dir_ / "link.json");
  fs::create_symlink(dir_ / "target.txt", dir_ / "link.png");
  ASSERT_EQ(mkfifo((dir_ / "fifo.png").c_str(), 0600), 0);
  ASSERT_EQ(mkfifo((dir_ / "fifo.txt").c_str(), 0600), 0);
  fs::create_directories(dir_ / "folder.txt");
  struct Case {
    std::string replay;  // the file's text; empty: the path below is the replay
    std::string path;
    std::string message;
  };
  const Case cases[] = {
      {"frames 1\ndrag 100 300 3e9 300 3\n", "", ":2: \"3e9\" is not a window column"},
      {"wait 1e300\n", "", ":1: \"1e300\" is not a number of seconds"},
      {"frames 10000000\n", "", ":1: \"10000000\" is not a number of frames"},
      {"frames 1\ndump link.json\n", "", ":2: cannot write link.json: not a regular file"},
      {"frames 1\nscreenshot link.png\n", "", ":2: cannot write link.png: not a regular file"},
      {"screenshot fifo.png\n", "", ":1: cannot write fifo.png: not a regular file"},
      {"", "/dev/zero", "cannot read the replay /dev/zero: not a regular file"},
      {"", (dir_ / "fifo.txt").string(), "fifo.txt: not a regular file"},
      {"", (dir_ / "folder.txt").string(), "folder.txt: not a regular file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    std::string path = c.path;
    if (path.empty()) {
      path = (dir_ / "case.txt").string();
      std::ofstream(path) << c.replay;
    }
    RunResult r = Run(Headless({"--scene", "Demo", "--replay", path}));
    EXPECT_EQ(r.exitCode, 2) << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_EQ(AppLines(r.err), 1) << r.err;
  }
  EXPECT_TRUE(fs::is_symlink(dir_ / "link.json"));
  EXPECT_TRUE(fs::is_symlink(dir_ / "link.png"));
  EXPECT_TRUE(fs::is_fifo(dir_ / "fifo.png"));
  EXPECT_EQ(ReadAll(dir_ / "target.txt"), "keep me");
}

// Messages show a replay line's control bytes escaped, the text after a NUL included, and a
// 50 MB line cut, once.
TEST_F(AppTest, ReplayMessagesEscapeControlBytesAndCutLongLines) {
  const fs::path control = dir_ / "control.txt";
  std::ofstream(control) << std::string("frames 1\njump\f\t1\0 2\x1b[2J\n", 24);
  RunResult r = Run(Headless({"--scene", "Demo", "--replay", control.string()}));
  EXPECT_EQ(r.exitCode, 2);
  std::string err = r.err;  // hex escapes in either case
  for (char& c : err) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  EXPECT_NE(err.find(":2: unknown command \"jump\": jump\\x0c\\t1\\x00 2\\x1b[2j\n"),
            std::string::npos)
      << r.err;
  for (const char b : r.err) EXPECT_TRUE(b == '\n' || static_cast<unsigned char>(b) >= 0x20);

  const fs::path huge = dir_ / "huge.txt";
  std::ofstream(huge) << "jump " << std::string(50u << 20, 'A') << "\n";
  r = Run(Headless({"--scene", "Demo", "--replay", huge.string()}));
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_LT(r.err.size(), 1000u);
  EXPECT_NE(r.err.find(":1: unknown command \"jump\": jump AAAA"), std::string::npos);
  EXPECT_NE(r.err.find("A...\n"), std::string::npos);
  EXPECT_EQ(AppLines(r.err), 1) << r.err.substr(0, 1000);
}

// The host log is the caller's file: a run appends its calls (from --category and from host
// lines) and keeps what was there.
TEST_F(AppTest, TheHostLogIsAppendedWithEveryCall) {
  std::ofstream(dir_ / "host.jsonl") << "{\"method\": \"earlier\", \"args\": []}\n";
  const fs::path replay = dir_ / "host.txt";
  std::ofstream(replay) << "host SaveNewImage /tmp/a \"b\".png\nhost ActivateNewCategory Easter\n";
  RunResult r = Run(Headless({"--scene", "Demo", "--category", "Halloween", "--replay",
                              replay.string(), "--host-log", (dir_ / "host.jsonl").string()}));
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(ReadAll(dir_ / "host.jsonl"),
            "{\"method\": \"earlier\", \"args\": []}\n"
            "{\"method\": \"ActivateNewCategory\", \"args\": [\"Halloween\"]}\n"
            "{\"method\": \"SaveNewImage\", \"args\": [\"/tmp/a \\\"b\\\".png\"]}\n"
            "{\"method\": \"ActivateNewCategory\", \"args\": [\"Easter\"]}\n");
}

}  // namespace
}  // namespace app
