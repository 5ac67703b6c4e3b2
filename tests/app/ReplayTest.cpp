// Replay: bad lines from fixtures fail naming the file, the line number and the line; good text
// parses to the right commands; and run against the demo through the harness, window pixels
// become lower-left screen points, each pointer command takes one frame, tap-node finds UI and
// world nodes, and the dump has the documented shape.
#include "app/Replay.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <fstream>

#include "app/Driver.h"
#include "app/Harness.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/LineStrip.h"
#include "scenes/DemoScene.h"

namespace app {
namespace {

const std::string kReplayData = std::string(MANDALIGHT_TEST_DATA) + "/replay/";

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

TEST(ReplayTest, BadLinesFailNamingTheFileTheLineNumberAndTheLine) {
  struct Case {
    const char* file;
    int line;
    const char* source;
    const char* reason;
  };
  const Case cases[] = {
      {"unknown_command.txt", 3, "jump 10 20", "unknown command \"jump\""},
      {"missing_argument.txt", 3, "tap 100", "usage: tap X Y"},
      {"extra_argument.txt", 1, "drag 1 2 3 4 5 6", "usage: drag X1 Y1 X2 Y2 N"},
      {"not_a_number.txt", 2, "down 10 abc", "\"abc\" is not a number"},
      {"negative_frames.txt", 1, "frames -3", "number of frames"},
      {"zero_drag_frames.txt", 1, "drag 0 0 10 10 0", "from 1"},
      {"negative_wait.txt", 1, "wait -1", "seconds"},
      {"hold_not_seconds.txt", 1, "hold 10 10 nan", "seconds"},
      {"unknown_key.txt", 1, "key F1", "unknown key \"F1\""},
      {"unknown_host_method.txt", 1, "host Reboot now", "unknown host method \"Reboot\""},
      {"host_without_argument.txt", 1, "host SaveNewImage", "usage: host METHOD ARG"},
      {"screenshot_without_file.txt", 1, "screenshot", "usage: screenshot FILE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    Replay replay;
    std::string error;
    const std::string path = kReplayData + c.file;
    EXPECT_FALSE(replay.Load(path, error));
    EXPECT_EQ(error.rfind(path + ":" + std::to_string(c.line) + ": ", 0), 0u) << error;
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    EXPECT_EQ(error.substr(error.size() - std::string(c.source).size()), c.source) << error;
    EXPECT_TRUE(replay.Commands().empty());
  }
}

// Numbers have ranges: points within ten times the window (360x640 here) on each side, seconds
// and frames within an hour of app time at the run's fps, per command and for the whole file;
// a FILE has no control bytes. Messages show the line's control bytes escaped, a NUL included.
TEST(ReplayTest, BadInlineLinesFailWithTheirMessage) {
  ReplayLimits limits;
  limits.width = 360;
  limits.height = 640;
  limits.fps = 60;
  struct Case {
    std::string text;
    int line;
    const char* message;  // the whole message after "inline:LINE: "
  };
  const Case cases[] = {
      {"drag 100 300 3e9 300 3", 1,
       "\"3e9\" is not a window column from -3600 to 3600 (usage: drag X1 Y1 X2 Y2 N): "
       "drag 100 300 3e9 300 3"},
      {"down 1e20 5", 1,
       "\"1e20\" is not a window column from -3600 to 3600 (usage: down X Y): down 1e20 5"},
      {"tap 5 -1e300", 1,
       "\"-1e300\" is not a window row from -6400 to 6400 (usage: tap X Y): tap 5 -1e300"},
      {"move 5 inf", 1, "\"inf\" is not a number (usage: move X Y): move 5 inf"},
      {"wait 1e300", 1,
       "\"1e300\" is not a number of seconds from 0 to 3600 (usage: wait S): wait 1e300"},
      {"frames 1\nhold 1 1 1e300", 2,
       "\"1e300\" is not a number of seconds from 0 to 3600 (usage: hold X Y S): hold 1 1 1e300"},
      {"hold-node Main Camera 3601", 1,
       "\"3601\" is not a number of seconds from 0 to 3600 (usage: hold-node NAME S): "
       "hold-node Main Camera 3601"},
      {"frames 10000000", 1,
       "\"10000000\" is not a number of frames from 0 to 216000 (usage: frames N): "
       "frames 10000000"},
      {"drag 0 0 1 1 216001", 1,
       "\"216001\" is not a number of frames from 1 to 216000 (usage: drag X1 Y1 X2 Y2 N): "
       "drag 0 0 1 1 216001"},
      {"wait 3600\nframes 100\nframes 1", 2,
       "the replay runs longer than 1 hour of app time at 60 fps (216000 frames): frames 100"},
      {"frames 216000\ntap 1 1", 2,
       "the replay runs longer than 1 hour of app time at 60 fps (216000 frames): tap 1 1"},
      {std::string("dump a\0b.json", 13), 1,
       "the file name has control characters: dump a\\x00b.json"},
      {"screenshot " + std::string(5000, 'a'), 1, nullptr},
      {std::string("ju\x01mp\t10\0 20", 12), 1,
       "unknown command \"ju\\x01mp\": ju\\x01mp\\t10\\x00 20"},
      {"key \x1b[31m", 1, "unknown key \"\\x1b[31m\" (a letter or Back): key \\x1b[31m"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Replay::Shown(c.text));
    Replay replay;
    std::string error;
    EXPECT_FALSE(replay.Parse(c.text, "inline", error, limits));
    EXPECT_TRUE(replay.Commands().empty());
    const std::string prefix = "inline:" + std::to_string(c.line) + ": ";
    ASSERT_EQ(error.rfind(prefix, 0), 0u) << error;
    if (c.message) {
      EXPECT_EQ(Lower(error.substr(prefix.size())), Lower(c.message));  // hex in either case
    }
    for (const char b : error) EXPECT_GE(static_cast<unsigned char>(b), 0x20u) << error;
  }
  // The frame clock sets the budget: the same line fits at 1 fps.
  limits.fps = 1;
  Replay replay;
  std::string error;
  EXPECT_FALSE(replay.Parse("frames 3601", "inline", error, limits));
  EXPECT_NE(error.find("from 0 to 3600"), std::string::npos) << error;
  EXPECT_TRUE(replay.Parse("frames 3600\nwait 0", "inline", error, limits)) << error;
}

// A huge line is shown cut, once, and a cut never splits a UTF-8 character.
TEST(ReplayTest, ALongLineIsCutInItsMessage) {
  const std::string huge = "jump " + std::string(50u << 20, 'A');
  Replay replay;
  std::string error;
  EXPECT_FALSE(replay.Parse(huge, "inline", error));
  EXPECT_LT(error.size(), 3 * Replay::kShownBytes) << error.substr(0, 300);
  EXPECT_EQ(error.substr(error.size() - 3), "...");
  EXPECT_EQ(error.find("unknown command \"AAA"), std::string::npos);
  EXPECT_NE(error.find("unknown command \"jump\""), std::string::npos);
  std::string accents;
  while (accents.size() < 300) accents += "\xc3\xa9";  // "é"
  const std::string shown = Replay::Shown("x" + accents);
  EXPECT_EQ(shown.find("\\x"), std::string::npos) << shown;
  EXPECT_EQ(shown.substr(shown.size() - 3), "...");
  EXPECT_LE(shown.size(), Replay::kShownBytes + 3);
}

// A replay is read as a regular file of at most 64 MB: what is not one fails at once, naming
// the file, without reading it (a FIFO without a writer does not block).
TEST(ReplayTest, WhatIsNotARegularFileIsNotRead) {
  char pattern[] = "/tmp/mandalight-replaytest-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string dir = pattern;
  const std::string fifo = dir + "/fifo.txt";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string huge = dir + "/huge.txt";
  std::ofstream(huge) << "frames 1\n";
  ASSERT_EQ(truncate(huge.c_str(), off_t{65} << 20), 0);  // sparse: costs no disk
  for (const std::string& path :
       {kReplayData + "no_such_file.txt", std::string("/dev/zero"), fifo, dir, huge}) {
    SCOPED_TRACE(path);
    Replay replay;
    std::string error;
    EXPECT_FALSE(replay.Load(path, error));
    EXPECT_EQ(error.rfind("cannot read the replay " + path, 0), 0u) << error;
    EXPECT_TRUE(replay.Commands().empty());
  }
  Replay replay;
  std::string error;
  EXPECT_TRUE(replay.Load(kReplayData + "drag_and_dump.txt", error)) << error;
  std::filesystem::remove_all(dir);
}

TEST(ReplayTest, GoodTextParsesIntoCommands) {
  const std::string text =
      "# header comment\r\n"
      "frames 3\r\n"
      "\n"
      "   wait 0.25   # trailing comment\n"
      "drag 1 2.5 -3 4 7\n"
      "tap-node halloweenBrushesScrollRect/BrushElement16\n"
      "hold-node Main Camera 1.5\n"
      "hold 5 6 0\n"
      "key back\n"
      "host SaveNewImage /tmp/a picture.png\n"
      "dump out#1.json\n";
  Replay replay;
  std::string error;
  ASSERT_TRUE(replay.Parse(text, "inline", error)) << error;
  const auto& c = replay.Commands();
  ASSERT_EQ(c.size(), 9u);
  EXPECT_EQ(c[8].line, 11);
  EXPECT_EQ(c[0].op, ReplayOp::Frames);
  EXPECT_EQ(c[0].numbers, std::vector<double>{3});
  EXPECT_EQ(c[0].line, 2);
  EXPECT_EQ(c[1].op, ReplayOp::Wait);
  EXPECT_EQ(c[1].numbers, std::vector<double>{0.25});
  EXPECT_EQ(c[1].line, 4);
  EXPECT_EQ(c[2].numbers, (std::vector<double>{1, 2.5, -3, 4, 7}));
  EXPECT_EQ(c[3].op, ReplayOp::TapNode);
  EXPECT_EQ(c[3].text, "halloweenBrushesScrollRect/BrushElement16");
  EXPECT_EQ(c[4].op, ReplayOp::HoldNode);
  EXPECT_EQ(c[4].text, "Main Camera");
  EXPECT_EQ(c[4].numbers, std::vector<double>{1.5});
  EXPECT_EQ(c[5].numbers, (std::vector<double>{5, 6, 0}));
  EXPECT_EQ(c[6].text, "back");
  EXPECT_EQ(c[7].text, "SaveNewImage");
  EXPECT_EQ(c[7].argument, "/tmp/a picture.png");
  EXPECT_EQ(c[8].op, ReplayOp::Dump);
  EXPECT_EQ(c[8].text, "out#1.json");  // '#' inside a word is not a comment
}

// Every blank is a blank everywhere: a line of only a form feed, a vertical tab or a stray CR is
// empty, and names are trimmed of the same blanks.
TEST(ReplayTest, EveryKindOfBlankIsABlank) {
  const std::string text =
      "\f\n"
      "\v\n"
      "\r\n"
      "frames 1\r\r\n"
      " \f\v\t\r\n"
      "\fwait\v0.5\f\r\r\n"
      "tap-node \fPickQuad\v\r\r\n"
      "hold-node Main Camera\f2\r\n"
      "dump out.json\v#\fcomment\r\n"
      "\r";
  Replay replay;
  std::string error;
  ASSERT_TRUE(replay.Parse(text, "inline", error)) << error;
  const auto& c = replay.Commands();
  ASSERT_EQ(c.size(), 5u);
  EXPECT_EQ(c[0].op, ReplayOp::Frames);
  EXPECT_EQ(c[0].line, 4);
  EXPECT_EQ(c[1].numbers, std::vector<double>{0.5});
  EXPECT_EQ(c[2].text, "PickQuad");
  EXPECT_EQ(c[3].text, "Main Camera");
  EXPECT_EQ(c[3].numbers, std::vector<double>{2});
  EXPECT_EQ(c[4].text, "out.json");
}

class ReplayDemoTest : public ::testing::Test {
 protected:
  static HarnessOptions Small() {
    HarnessOptions o;
    o.width = 360;
    o.height = 640;
    o.scene = "Demo";
    return o;
  }
  scenes::DemoScene* Demo(Harness& h) {
    engine::Node* n = h.Find("Demo");
    return n ? n->GetComponent<scenes::DemoScene>() : nullptr;
  }
  int TrailPoints(Harness& h) {
    engine::Node* n = h.Find("Trail");
    return n ? n->GetComponent<engine::LineStrip>()->GetPositionCount() : -1;
  }
};

TEST_F(ReplayDemoTest, WindowPixelsFromTheTopLeftBecomeScreenPointsFromTheLowerLeft) {
  EXPECT_EQ(Driver::WindowToScreen(0, 0, 640), (engine::Vector2{0, 639}));
  EXPECT_EQ(Driver::WindowToScreen(359, 639, 640), (engine::Vector2{359, 0}));
  Harness h(Small());
  ASSERT_TRUE(h.IsStarted()) << h.StartError();
  h.Down(10, 0);
  EXPECT_TRUE(engine::Input::GetMouseButtonDown(0));
  EXPECT_EQ(engine::Input::MousePosition(), (engine::Vector3{10, 639, 0}));
  h.Move(30, 600);
  EXPECT_TRUE(engine::Input::GetMouseButton(0));
  EXPECT_EQ(engine::Input::MousePosition(), (engine::Vector3{30, 39, 0}));
  h.Up(30, 639);
  EXPECT_TRUE(engine::Input::GetMouseButtonUp(0));
  EXPECT_EQ(engine::Input::MousePosition(), (engine::Vector3{30, 0, 0}));
}

// With --touch every pointer command is finger 0 and the mouse button stays up: the finger
// begins, reports itself stationary while held still, moves and ends, at the same screen points.
TEST_F(ReplayDemoTest, WithTouchThePointerCommandsAreTheFirstFinger) {
  HarnessOptions options = Small();
  options.touch = true;
  Harness h(options);
  ASSERT_TRUE(h.IsStarted()) << h.StartError();
  using engine::TouchPhase;
  struct Step {
    const char* what;
    std::function<void()> run;
    int touches;
    TouchPhase phase;
    engine::Vector2 position;
  };
  const Step steps[] = {
      {"down", [&] { h.Down(10, 0); }, 1, TouchPhase::Began, {10, 639}},
      {"held still", [&] { h.Frames(3); }, 1, TouchPhase::Stationary, {10, 639}},
      {"move", [&] { h.Move(30, 600); }, 1, TouchPhase::Moved, {30, 39}},
      {"up", [&] { h.Up(30, 639); }, 1, TouchPhase::Ended, {30, 0}},
      {"lifted", [&] { h.Frames(1); }, 0, TouchPhase::Ended, {}},
      {"a move without a finger is nothing", [&] { h.Move(50, 50); }, 0, TouchPhase::Ended, {}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.run();
    EXPECT_FALSE(engine::Input::GetMouseButton(0) || engine::Input::GetMouseButtonUp(0));
    ASSERT_EQ(engine::Input::TouchCount(), step.touches);
    if (step.touches == 0) continue;
    const engine::Touch t = engine::Input::GetTouch(0);
    EXPECT_EQ(t.fingerId, 0);
    EXPECT_EQ(t.phase, step.phase);
    EXPECT_EQ(t.position, step.position);
    EXPECT_FLOAT_EQ(t.deltaTime, step.phase == TouchPhase::Began ? 0.0f : 1.0f / 60.0f)
        << "reported in every frame it is held";
  }
  // A replay run with --touch draws with the finger.
  Replay replay;
  std::string error;
  ASSERT_TRUE(replay.Parse("frames 1\ndrag 40 450 320 500 10\n", "inline", error)) << error;
  ASSERT_TRUE(replay.Run(h.GetDriver(), error)) << error;
  EXPECT_GE(TrailPoints(h), 10);
}

TEST_F(ReplayDemoTest, EachCommandAdvancesItsNumberOfFrames) {
  Harness h(Small());
  ASSERT_TRUE(h.IsStarted()) << h.StartError();
  struct Case {
    const char* what;
    std::function<void()> run;
    uint64_t frames;
  };
  const Case cases[] = {
      {"frames 5", [&] { h.Frames(5); }, 5},
      {"down", [&] { h.Down(100, 100); }, 1},
      {"move", [&] { h.Move(120, 100); }, 1},
      {"up", [&] { h.Up(120, 100); }, 1},
      {"tap", [&] { h.Tap(50, 50); }, 2},
      {"drag 10", [&] { h.Drag(10, 10, 100, 100, 10); }, 12},
      {"key", [&] { EXPECT_TRUE(h.Key("M")); }, 2},
      {"wait 1 s at 60 fps", [&] { h.Wait(1.0); }, 60},
      {"hold 0.5 s", [&] { h.Hold(40, 40, 0.5); }, 32},
      {"wait 0", [&] { h.Wait(0.0); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const uint64_t before = engine::Time::frameCount;
    c.run();
    EXPECT_EQ(engine::Time::frameCount - before, c.frames);
  }
  EXPECT_FALSE(h.Key("F1"));
}

TEST_F(ReplayDemoTest, DragDrawsTheTrailAlongThePointer) {
  Harness h(Small());
  ASSERT_TRUE(h.IsStarted()) << h.StartError();
  h.Drag(40, 450, 320, 500, 10);
  EXPECT_GE(TrailPoints(h), 10);
  const auto* strip = h.Find("Trail")->GetComponent<engine::LineStrip>();
  // The stroke runs left to right and starts low on the screen (world y below 0).
  EXPECT_LT(strip->GetPosition(0).x, strip->GetPosition(strip->GetPositionCount() - 1).x);
  EXPECT_LT(strip->GetPosition(0).y, 0.0f);
}

TEST_F(ReplayDemoTest, TapNodeHitsUiNodesByTheirRectangleAndWorldNodesThroughTheirCamera) {
  Harness h(Small());
  ASSERT_TRUE(h.IsStarted()) << h.StartError();
  scenes::DemoScene* demo = Demo(h);
  ASSERT_NE(demo, nullptr);
  // A world node: the quad, seen through the main camera.
  EXPECT_TRUE(h.TapNode("PickQuad"));
  EXPECT_EQ(demo->QuadColorIndex(), 1);
  EXPECT_EQ(TrailPoints(h), 0);  // a tap on the quad does not draw
  // A UI node: the button clears the trail; by name and by path.
  h.Drag(40, 450, 320, 500, 10);
  ASSERT_GT(TrailPoints(h), 0);
  EXPECT_TRUE(h.TapNode("ClearButton"));
  EXPECT_EQ(TrailPoints(h), 0);
  h.Drag(40, 450, 320, 500, 10);
  EXPECT_TRUE(h.TapNode("Canvas/ClearButton"));
  EXPECT_EQ(TrailPoints(h), 0);
  // Missing and inactive nodes are not tapped, and nothing advances.
  const uint64_t before = engine::Time::frameCount;
  EXPECT_FALSE(h.TapNode("NoSuchNode"));
  EXPECT_FALSE(h.TapNode("Demo/ClearButton"));
  h.Find("PickQuad")->SetActive(false);
  EXPECT_FALSE(h.TapNode("PickQuad"));
  EXPECT_FALSE(h.HoldNode("PickQuad", 1.0));
  EXPECT_EQ(engine::Time::frameCount, before);
  EXPECT_EQ(demo->QuadColorIndex(), 1);
}

TEST_F(ReplayDemoTest, ARunStopsAtTheFirstCommandThatCannotBeCarriedOut) {
  Harness h(Small());
  ASSERT_TRUE(h.IsStarted()) << h.StartError();
  Replay replay;
  std::string error;
  const std::string path = kReplayData + "unknown_node.txt";
  ASSERT_TRUE(replay.Load(path, error)) << error;  // a name is only checked when it runs
  const uint64_t before = engine::Time::frameCount;
  EXPECT_FALSE(replay.Run(h.GetDriver(), error));
  EXPECT_EQ(error, path + ":2: no active node named \"NoSuchNode\" on screen: tap-node NoSuchNode");
  EXPECT_EQ(engine::Time::frameCount - before, 2u);  // the frames before it ran, none after
}

TEST_F(ReplayDemoTest, DumpHasTheDocumentedShape) {
  Harness h(Small());
  ASSERT_TRUE(h.IsStarted()) << h.StartError();
  h.Drag(40, 450, 320, 500, 10);
  const nlohmann::json dump = h.Dump();
  EXPECT_EQ(dump["scene"], "Demo");
  EXPECT_EQ(dump["screen"], nlohmann::json::array({360, 640}));
  std::vector<std::string> rootNames;
  for (const auto& root : dump["roots"]) rootNames.push_back(root["name"]);
  EXPECT_EQ(rootNames, (std::vector<std::string>{"Main Camera", "PickQuad", "Sticker", "Trail",
                                                 "Canvas", "Demo"}));
  // Every node, at every depth, has every field with the right type.
  std::function<void(const nlohmann::json&)> check = [&](const nlohmann::json& node) {
    SCOPED_TRACE(node.value("name", "?"));
    EXPECT_TRUE(node["name"].is_string());
    EXPECT_TRUE(node["active"].is_boolean());
    EXPECT_TRUE(node["activeInHierarchy"].is_boolean());
    for (const char* v : {"localPosition", "position", "localScale"}) {
      ASSERT_TRUE(node[v].is_array()) << v;
      EXPECT_EQ(node[v].size(), 3u) << v;
    }
    EXPECT_TRUE(node["rotationZ"].is_number());
    EXPECT_TRUE(node["components"].is_array());
    ASSERT_TRUE(node["children"].is_array());
    for (const auto& child : node["children"]) check(child);
  };
  for (const auto& root : dump["roots"]) check(root);
  const auto& camera = dump["roots"][0];
  EXPECT_EQ(camera["position"], nlohmann::json::array({0.0, 0.0, -10.0}));
  EXPECT_EQ(camera["components"], nlohmann::json::array({"Camera"}));
  const auto& canvas = dump["roots"][4];
  ASSERT_EQ(canvas["children"].size(), 1u);
  EXPECT_EQ(canvas["children"][0]["name"], "ClearButton");
  EXPECT_EQ(canvas["children"][0]["children"][0]["name"], "ClearLabel");
  // Components add their visible state: the trail's points, the demo's own counters.
  const auto& trail = dump["roots"][3];
  EXPECT_EQ(trail["components"], nlohmann::json::array({"LineStrip"}));
  ASSERT_TRUE(trail.contains("line"));
  EXPECT_GE(trail["line"]["points"].size(), 10u);
  EXPECT_EQ(dump["roots"][5]["demo"]["trailPoints"], trail["line"]["points"].size());
  // Inactive nodes are dumped too, marked so.
  h.Find("Sticker")->SetActive(false);
  const nlohmann::json after = h.Dump();
  EXPECT_EQ(after["roots"][2]["active"], false);
  EXPECT_EQ(after["roots"][2]["activeInHierarchy"], false);
}

}  // namespace
}  // namespace app
