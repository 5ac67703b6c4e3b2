// CommandLine: tables of command lines that must parse to given options, and of bad ones that
// must fail with a message naming the problem.
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <functional>

#include "app/App.h"
#include "engine/core/Engine.h"
#include "shell/SceneNames.h"

namespace app {
namespace {

// Feeds argument lists to CommandLine::Parse and compares the returned status, the filled options
// and the error text with what each table row expects. Good rows carry a check function that
// inspects the options, while bad rows carry a fragment the error must contain. Each row gets its
// own options and error string, so no row depends on another. The remaining tests search the help
// and version texts, and compare the scene names in the help with the ones App::DefaultSceneName
// returns.
struct GoodCase {
  std::vector<std::string> args;
  ParseStatus status;
  std::function<void(const CommandLineOptions&)> check;
};

TEST(CommandLineTest, GoodCommandLinesParseToTheirOptions) {
  // A row with a null check, as for Help and Version, is compared by status and empty error alone.
  // The last row repeats --fps: 5 is replaced by 1000, so the later value wins, and 1000 itself is
  // still in range.
  const GoodCase cases[] = {
      {{}, ParseStatus::Run,
       [](const CommandLineOptions& o) {
         // With no arguments these are the defaults; a width of 0 means that no --size was given.
         EXPECT_FALSE(o.headless);
         EXPECT_EQ(o.width, 0);
         EXPECT_EQ(o.fps, 60);
         EXPECT_EQ(o.network, Network::Default);
         EXPECT_FALSE(o.hasSeed);
         EXPECT_FALSE(o.touch);
       }},
      {{"--headless", "--size", "720x1280", "--fps", "30", "--seed", "42"}, ParseStatus::Run,
       [](const CommandLineOptions& o) {
         EXPECT_TRUE(o.headless);
         EXPECT_EQ(o.width, 720);
         EXPECT_EQ(o.height, 1280);
         EXPECT_EQ(o.fps, 30);
         EXPECT_EQ(o.seed, 42u);
         EXPECT_TRUE(o.hasSeed);
       }},
      {{"--size=100X200", "--seed=18446744073709551615"}, ParseStatus::Run,
       [](const CommandLineOptions& o) {
         // The value may also follow an equals sign, and the size separator may be a capital X.
         EXPECT_EQ(o.width, 100);
         EXPECT_EQ(o.height, 200);
         // This is 2^64 - 1, the largest seed 64 bits can hold.
         EXPECT_EQ(o.seed, 18446744073709551615ull);
       }},
      {{"--data-dir", "/tmp/x y", "--replay", "r.txt", "--scene", "1. StartScene", "--lang",
        "pt_BR", "--category", "Halloween", "--mute", "--log", "l.txt", "--host-log", "h.jsonl"},
       ParseStatus::Run,
       [](const CommandLineOptions& o) {
         // The arguments arrive already split, so a blank inside a value stays part of it.
         EXPECT_EQ(o.dataDir, "/tmp/x y");
         EXPECT_EQ(o.replayFile, "r.txt");
         EXPECT_EQ(o.scene, "1. StartScene");
         EXPECT_EQ(o.lang, "pt_BR");
         EXPECT_EQ(o.category, "Halloween");
         EXPECT_TRUE(o.mute);
         EXPECT_EQ(o.logFile, "l.txt");
         EXPECT_EQ(o.hostLogFile, "h.jsonl");
       }},
      {{"--headless", "--replay", "r.txt", "--touch"}, ParseStatus::Run,
       [](const CommandLineOptions& o) { EXPECT_TRUE(o.touch); }},
      {{"--online"}, ParseStatus::Run,
       [](const CommandLineOptions& o) { EXPECT_EQ(o.network, Network::Online); }},
      {{"--offline", "--lang", "zh-Hans"}, ParseStatus::Run,
       [](const CommandLineOptions& o) {
         EXPECT_EQ(o.network, Network::Offline);
         EXPECT_EQ(o.lang, "zh-Hans");
       }},
      // Help and version win over everything else that is valid.
      {{"--headless", "--help"}, ParseStatus::Help, nullptr},
      {{"--version", "--fps", "5"}, ParseStatus::Version, nullptr},
      {{"--fps", "5", "--fps", "1000"}, ParseStatus::Run,
       [](const CommandLineOptions& o) { EXPECT_EQ(o.fps, 1000); }},
  };
  for (const GoodCase& c : cases) {
    std::string joined;
    for (const std::string& a : c.args) joined += a + " ";
    SCOPED_TRACE(joined);
    // Declared inside the loop so that options set by one row cannot pass for the defaults of the
    // next.
    CommandLineOptions options;
    std::string error;
    EXPECT_EQ(CommandLine::Parse(c.args, options, error), c.status) << error;
    EXPECT_TRUE(error.empty()) << error;
    // Calling an empty std::function throws, so rows without a check must be skipped here.
    if (c.check) c.check(options);
  }
}

TEST(CommandLineTest, BadCommandLinesFailNamingTheProblem) {
  // Several rows sit just outside a limit: --fps 0 and 1001, and a seed of 2^64, one more than the
  // largest accepted above.
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"--size"}, "--size needs"},
      {{"--size", "100"}, "WxH"},
      {{"--size", "0x100"}, "WxH"},
      {{"--size", "100x20000"}, "WxH"},
      {{"--size", "axb"}, "\"axb\""},
      {{"--size", "-100x100"}, "WxH"},
      {{"--seed", "-1"}, "--seed"},
      {{"--seed", "12x"}, "\"12x\""},
      {{"--seed", "18446744073709551616"}, "--seed"},
      {{"--fps", "0"}, "--fps"},
      {{"--fps", "1001"}, "--fps"},
      {{"--fps", "2.5"}, "--fps"},
      {{"--fps"}, "--fps needs"},
      {{"--lang", "english!"}, "--lang"},
      {{"--lang", "e"}, "--lang"},
      {{"--scene", ""}, "empty"},
      {{"--data-dir"}, "--data-dir needs"},
      {{"--online", "--offline"}, "together"},
      {{"--headless=yes"}, "takes no value"},
      {{"--touch=1"}, "takes no value"},
      {{"--frobnicate"}, "unknown option --frobnicate"},
      {{"-x"}, "unknown option -x"},
      {{"replay.txt"}, "unexpected argument \"replay.txt\""},
  };
  for (const auto& [args, expected] : cases) {
    std::string joined;
    for (const std::string& a : args) joined += a + " ";
    SCOPED_TRACE(joined);
    CommandLineOptions options;
    std::string error;
    EXPECT_EQ(CommandLine::Parse(args, options, error), ParseStatus::Error);
    // Only a fragment has to match, so the wording around it can change without breaking the row.
    EXPECT_NE(error.find(expected), std::string::npos) << error;
  }
}

// The placeholders are part of the searched text: renaming DIR or WxH in the help fails this test.
TEST(CommandLineTest, HelpListsEveryOption) {
  const std::string help = CommandLine::HelpText();
  for (const char* option :
       {"--data-dir DIR", "--size WxH", "--headless", "--replay FILE", "--touch", "--seed N",
        "--fps N", "--scene NAME", "--lang CODE", "--online", "--offline", "--category NAME",
        "--mute", "--log FILE", "--host-log FILE", "--help", "--version"})
    EXPECT_NE(help.find(option), std::string::npos) << option;
  EXPECT_NE(CommandLine::VersionText().find(MANDALIGHT_VERSION), std::string::npos);
}

}  // namespace
}  // namespace app

namespace app {
namespace {

// The help names the default scene as the App chooses it: the start scene once the app has one,
// the drawing screen before.
TEST(CommandLineTest, HelpNamesTheDefaultSceneTheAppLoads) {
  using shell::SceneNames;
  const std::string help = CommandLine::HelpText();
  // Dropping the text before --scene keeps a match from coming from an earlier option. If the
  // entry is absent, find returns npos and substr throws.
  const std::string sceneLine = help.substr(help.find("--scene NAME"));
  for (const bool hasStartScene : {true, false}) {
    SCOPED_TRACE(hasStartScene ? "with the start scene" : "without it");
    engine::Engine engine;
    // Only the first round registers the start scene, so the second makes the App fall back to the
    // drawing screen.
    if (hasStartScene) engine.Scenes().Register(SceneNames::StartScene, [](engine::Engine&) {});
    engine.Scenes().Register(SceneNames::MainScene, [](engine::Engine&) {});
    const std::string chosen = App::DefaultSceneName(engine);
    // One help text must satisfy both rounds: it gives the start scene after "(default" and the
    // fallback after "else".
    const std::string expected =
        hasStartScene ? "(default \"" + chosen + "\"" : "else \"" + chosen + "\"";
    EXPECT_NE(sceneLine.find(expected), std::string::npos) << sceneLine;
  }
}

}  // namespace
}  // namespace app
