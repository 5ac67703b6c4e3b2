// App, as a process: the real mandalight binary run headless with its command line, checked by
// exit code, messages, the files it writes and its log. Each case gets a fresh temp folder.
#include "app/App.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/render/Png.h"

namespace app {
namespace {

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
  RunResult Run(const std::vector<std::string>& args, const std::string& env = "") {
    std::string command = "cd " + Quote(dir_.string()) + " && " + env + " " +
                          Quote(MANDALIGHT_BINARY);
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
      {Headless({"--replay", "missing.txt"}), "cannot read the replay file missing.txt"},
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
  // The host call is logged; the host log exists (empty: the demo calls no host).
  bool sawHost = false;
  for (const std::string& line : LogLines())
    sawHost = sawHost || line == "host call ActivateNewCategory \"Halloween\"";
  EXPECT_TRUE(sawHost);
  EXPECT_TRUE(fs::exists(dir_ / "host.jsonl"));
  // The same replay gives the same picture, byte for byte.
  const std::string first = ReadAll(dir_ / "replay-shot.png");
  ASSERT_EQ(Run(Headless({"--scene", "Demo", "--replay", replay})).exitCode, 0);
  EXPECT_EQ(ReadAll(dir_ / "replay-shot.png"), first);
}

TEST_F(AppTest, AMissingAssetIsLoggedAndTheAppRunsOn) {
  fs::create_directories(dir_ / "empty-assets");
  const std::string env = "MANDALIGHT_ASSET_DIR=" + Quote((dir_ / "empty-assets").string());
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
  // Until the start screen exists, the app opens on the drawing screen.
  const std::vector<std::string> log = LogLines();
  ASSERT_FALSE(log.empty());
  EXPECT_NE(log.front().find("starting: scene \"2. MainScene\", 360x640, headless"), std::string::npos);
  EXPECT_EQ(log.back(), "mandalight quitting");
}

}  // namespace
}  // namespace app
