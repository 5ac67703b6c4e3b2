// The share screen's controller on the screen as the app builds it (scenes/share), over a data
// folder of saved works: which work it finds and shows, what it hands the bridge, where its
// buttons, the back key and the back arrow lead, Ctrl+S, and a screen opened with no work, an
// unreadable work or a stale decode. The host is a fake that records the calls it gets.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <future>
#include <string>
#include <utility>
#include <vector>

#include "app/Driver.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/render/Png.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "platform/CommunicationController.h"
#include "platform/HostActivity.h"
#include "scenes/MainScene.h"
#include "scenes/ShareScene.h"
#include "scenes/share/ShareSceneParts.h"
#include "screen/HudControls.h"
#include "shell/SceneNames.h"
#include "tests/engine/storage/TempFolder.h"
#include "works/MyWorksControler.h"
#include "works/ShareScreenScript.h"

namespace {

using engine::Node;
using works::ShareScreenScript;

constexpr double kDt = 1.0 / 60.0;

// Records every call the bridge makes, with its arguments as text.
class FakeHost : public platform::HostActivity {
 public:
  std::vector<std::pair<std::string, std::vector<std::string>>> calls;
  void StopFakeFlash(const std::string& unused) override {
    calls.push_back({"StopFakeFlash", {unused}});
  }
  void SetImageAsWallpaper(const std::string& path) override {
    calls.push_back({"SetImageAsWallpaper", {path}});
  }
  void ShareAppDefault(const std::string& text) override {
    calls.push_back({"ShareAppDefault", {text}});
  }
  void Toastuj(const std::string& text) override { calls.push_back({"Toastuj", {text}}); }
  void SqueduleNotif(int32_t id, const std::string& text, int32_t seconds) override {
    calls.push_back({"SqueduleNotif", {std::to_string(id), text, std::to_string(seconds)}});
  }
  void UnSqueduleNotif(int32_t id) override {
    calls.push_back({"UnSqueduleNotif", {std::to_string(id)}});
  }
  std::vector<std::vector<std::string>> Calls(const std::string& method) const {
    std::vector<std::vector<std::string>> out;
    for (const auto& [m, args] : calls)
      if (m == method) out.push_back(args);
    return out;
  }
};

// Each work is a small picture of one colour of its own, so that the one shown can be told.
engine::Color32 ColourOf(int number) {
  return {static_cast<uint8_t>(number), static_cast<uint8_t>(255 - number), 40, 255};
}

void WriteWork(const std::string& dataDir, int number) {
  const std::string tag = works::SavedWorks::WorkTag(number);
  const std::vector<engine::Color32> pixels(32 * 32, ColourOf(number));
  ASSERT_TRUE(
      engine::Png::EncodeFile(dataDir + "/SavedWorks/SavedWork" + tag + ".png", pixels, 32, 32));
  ASSERT_TRUE(
      engine::Png::EncodeFile(dataDir + "/SavedWorks/thumbs/thumb" + tag + ".png", pixels, 32, 32));
}

struct Options {
  std::vector<int> works;   // written before the screen opens
  bool worksFolder = true;  // the works folder exists (with its thumbnail folder)
  std::function<void(const std::string&)> prepare;  // more files, given the data folder
  // Runs after the builders and before the components wake.
  std::function<void(scenes::ShareScreenParts&)> beforeStart;
};

Options WithWorks(std::vector<int> works) {
  Options o;
  o.works = std::move(works);
  return o;
}
Options Prepared(std::vector<int> works, std::function<void(const std::string&)> prepare) {
  Options o = WithWorks(std::move(works));
  o.prepare = std::move(prepare);
  return o;
}

// The share screen built on a bare engine as "3. ShareScene" builds it, the bridge made first
// as the start scene leaves it, over a fresh data folder; "2. MainScene" and "3. ShareScene"
// are registered for the screen to load.
struct ShareScreen {
  enginetest::TempFolder dir;
  std::string savedDataPath = engine::Application::persistentDataPath;
  int savedWidth = engine::Screen::width;
  int savedHeight = engine::Screen::height;
  FakeHost* host = nullptr;
  engine::Engine engine;
  platform::CommunicationController* bridge = nullptr;
  scenes::ShareScreenParts parts;
  ShareScreenScript* script = nullptr;

  explicit ShareScreen(Options o = {}) {
    engine::Screen::width = 1080;
    engine::Screen::height = 1920;
    engine::Input::Reset();
    engine::Log::ClearLines();
    engine::Random::Seed(7);
    engine::PreferenceStore::Reset();
    screen::HudControls::continueEditing = false;
    works::MyWorksControler::imageIndexForFullScreen.clear();
    if (engine::Application::assetPath.empty())
      engine::Application::assetPath = MANDALIGHT_BUILD_ASSET_DIR;
    engine::Application::persistentDataPath = dir.Path();
    if (o.worksFolder) {
      std::filesystem::create_directories(dir / "SavedWorks/thumbs");
      for (int n : o.works) WriteWork(dir.Path(), n);
    }
    if (o.prepare) o.prepare(dir.Path());
    auto fake = std::make_unique<FakeHost>();
    host = fake.get();
    platform::HostActivity::SetCurrent(std::move(fake));

    engine.Scenes().Register(shell::SceneNames::MainScene, scenes::BuildMainScene);
    engine.Scenes().Register(shell::SceneNames::ShareScene, scenes::BuildShareScene);
    engine.BeginBuild();
    bridge =
        Node::Create("CommunicationController")->AddComponent<platform::CommunicationController>();
    parts = scenes::BuildShareScreen();
    if (o.beforeStart) o.beforeStart(parts);
    engine.EndBuild();
    script = parts.controller.script.Get();
  }
  ~ShareScreen() {
    engine::Input::Reset();
    screen::HudControls::continueEditing = false;
    platform::HostActivity::SetCurrent(nullptr);
    engine::Application::persistentDataPath = savedDataPath;
    engine::Screen::width = savedWidth;
    engine::Screen::height = savedHeight;
  }
  ShareScreen(const ShareScreen&) = delete;
  ShareScreen& operator=(const ShareScreen&) = delete;

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(kDt);
  }
  // A tap with the pointer at the centre of a node, as the user gives it: press, release.
  void TapNode(const engine::Ref<Node>& node) {
    engine::Vector2 p;
    ASSERT_TRUE(node && app::Driver::NodeScreenPoint(*node, p));
    engine::Input::QueueMouseButton(0, true, p);
    Frames(1);
    engine::Input::QueueMouseButton(0, false, p);
    Frames(1);
  }
  void Key(engine::KeyCode key) {
    engine::Input::QueueKeyDown(key);
    engine::Input::QueueKeyUp(key);
    Frames(1);
  }
  std::string WorkPath(const std::string& tag) const {
    return dir.Path() + "/SavedWorks/SavedWork" + tag + ".png";
  }
  // While the screen is up (its handle reads as empty once a load has removed it).
  engine::ui::Image* Holder() const {
    const ShareScreenScript* live = parts.controller.script.Get();
    return live ? live->imageHolder.Get() : nullptr;
  }
  const engine::Texture2D* ShownTexture() const {
    const engine::Sprite* s = Holder() ? Holder()->sprite.Get() : nullptr;
    return s ? s->texture.Get() : nullptr;
  }
  std::vector<std::string> ShareCopies() const {
    return engine::DataFolder::ListFiles(dir / "SavedWorks/SharedImages");
  }
};

TEST(ShareScreenTest, ShowsTheWorkWithTheHighestNumberAndHandsItToTheBridge) {
  struct Case {
    const char* what;
    std::vector<int> works;
    std::string newest;
  };
  const Case cases[] = {
      {"98, 99 and 100: 100 comes after 99", {98, 99, 100}, "100"},
      {"03 and 07", {3, 7}, "07"},
      {"9 and 10: numbers, not text", {10, 9}, "10"},
      {"one work, 00", {0}, "00"},
  };
  for (const Case& c : cases) {
    ShareScreen s(WithWorks(c.works));
    EXPECT_EQ(s.script->imagePath, s.WorkPath(c.newest)) << c.what;
    ASSERT_TRUE(s.Holder()->GetNode()->IsActiveSelf()) << c.what;
    const engine::Texture2D* shown = s.ShownTexture();
    ASSERT_NE(shown, nullptr) << c.what;
    const engine::Color32 expected = ColourOf(std::stoi(c.newest));
    const engine::Color32 got = shown->GetPixels32()[0];
    EXPECT_TRUE(got.r == expected.r && got.g == expected.g && got.b == expected.b) << c.what;
    // Share copies are made from the very image on screen.
    EXPECT_EQ(s.bridge->texture.Get(), shown) << c.what;
    EXPECT_TRUE(engine::DataFolder::DirectoryExists(s.dir / "SavedWorks/SharedImages"))
        << c.what << ": the share folder is made when missing";
  }
}

// The screen may open with nothing to show (a first run started straight on it, works deleted
// behind its back): it shows no picture, not a plain white square, and both buttons still work.
TEST(ShareScreenTest, WithNoWorkShowsNothingAndItsButtonsStillLeadAway) {
  struct Case {
    const char* what;
    Options options;
  };
  const Case cases[] = {
      {"no works folder",
       [] {
         Options o;
         o.worksFolder = false;
         return o;
       }()},
      {"an empty works folder", {}},
      {"only files that are not works", Prepared({},
                                                 [](const std::string& d) {
                                                   std::string error;
                                                   engine::DataFolder::WriteFileAtomically(
                                                       d + "/SavedWorks/notes.txt", "hello", error);
                                                   engine::DataFolder::WriteFileAtomically(
                                                       d + "/SavedWorks/SavedWork07.png.tmp-Ab12Cd",
                                                       "half", error);
                                                 })},
  };
  for (const Case& c : cases) {
    ShareScreen s(c.options);
    s.Frames(1);
    EXPECT_EQ(s.script->imagePath, "") << c.what;
    EXPECT_FALSE(s.Holder()->GetNode()->IsActiveInHierarchy()) << c.what;
    EXPECT_EQ(s.bridge->texture.Get(), nullptr) << c.what;
    s.TapNode(s.parts.buttons.wallpaperButton);
    // The bridge passes the empty path on; the host is the one that refuses it.
    EXPECT_EQ(s.host->Calls("SetImageAsWallpaper"), std::vector<std::vector<std::string>>{{""}})
        << c.what;
    s.TapNode(s.parts.buttons.newButton);
    EXPECT_EQ(s.engine.Scenes().ActiveSceneName(), shell::SceneNames::MainScene) << c.what;
  }
}

TEST(ShareScreenTest, SetAsWallpaperSendsTheAbsolutePathOfTheWorkShown) {
  ShareScreen s(WithWorks({4, 12}));
  s.Frames(1);
  s.TapNode(s.parts.buttons.wallpaperButton);
  const auto calls = s.host->Calls("SetImageAsWallpaper");
  ASSERT_EQ(calls.size(), 1u);
  ASSERT_EQ(calls[0].size(), 1u);
  const std::string& path = calls[0][0];
  EXPECT_EQ(path, s.WorkPath("12"));
  EXPECT_TRUE(std::filesystem::path(path).is_absolute()) << path;
  EXPECT_TRUE(engine::DataFolder::FileExists(path)) << path;
  EXPECT_EQ(s.script->functionToExecute, "SetAsWallpaper");
  s.Frames(1);
  EXPECT_FALSE(s.engine.Scenes().HasPendingLoad()) << "the screen stays";
  EXPECT_NE(s.engine.Find("ShareScreenScript"), nullptr);
}

// Every way off the screen leads to the drawing screen with an empty canvas, even when the
// work before was being continued (the flag would otherwise put a saved work behind the strokes).
TEST(ShareScreenTest, StartNewTheBackKeyAndTheBackArrowGiveAnEmptyCanvas) {
  struct Case {
    const char* what;
    std::function<void(ShareScreen&)> leave;
  };
  const Case cases[] = {
      {"new drawing button", [](ShareScreen& s) { s.TapNode(s.parts.buttons.newButton); }},
      {"back key", [](ShareScreen& s) { s.Key(engine::KeyCode::Escape); }},
      {"back arrow", [](ShareScreen& s) { s.TapNode(s.parts.header.backButton); }},
  };
  for (const Case& c : cases) {
    ShareScreen s(WithWorks({5}));
    s.Frames(1);
    screen::HudControls::continueEditing = true;
    works::MyWorksControler::imageIndexForFullScreen = "05";
    c.leave(s);
    s.Frames(2);
    EXPECT_EQ(s.engine.Scenes().ActiveSceneName(), shell::SceneNames::MainScene) << c.what;
    EXPECT_FALSE(screen::HudControls::continueEditing) << c.what;
    EXPECT_EQ(s.engine.Find("ShareScreenScript"), nullptr)
        << c.what << ": the share screen is gone";
    const Node* continued = s.engine.Find("imageHolder");
    ASSERT_NE(continued, nullptr) << c.what;
    EXPECT_FALSE(continued->IsActiveSelf()) << c.what << ": no saved work behind the canvas";
    const Node* steps = s.engine.Find("HolderForStep(Clone)");
    EXPECT_TRUE(!steps || steps->GetChildCount() == 0) << c.what;
    EXPECT_TRUE(s.host->Calls("SetImageAsWallpaper").empty()) << c.what;
  }
}

TEST(ShareScreenTest, TheButtonsRecordTheActionAskedFor) {
  ShareScreen s(WithWorks({1}));
  s.Frames(1);
  s.script->ExecuteFunction("SomethingElse");
  EXPECT_TRUE(s.host->Calls("SetImageAsWallpaper").empty());
  EXPECT_FALSE(s.engine.Scenes().HasPendingLoad()) << "an unknown name does nothing";
  s.script->SetAsWallpaperClickedClicked();
  EXPECT_EQ(s.script->functionToExecute, "SetAsWallpaper");
  s.script->StartNewGameClicked();
  EXPECT_EQ(s.script->functionToExecute, "StartNewGame");
  EXPECT_TRUE(s.engine.Scenes().HasPendingLoad());
}

// Ctrl+S asks the bridge for a share copy of the work shown; the copy leaves the picture on the
// screen as it was.
TEST(ShareScreenTest, CtrlSAsksForAShareCopyOfTheWorkShown) {
  using engine::Input;
  using engine::KeyCode;
  struct Case {
    const char* what;
    std::vector<int> works;
    std::function<void(ShareScreen&)> keys;
    bool copied;
  };
  const Case cases[] = {
      {"Ctrl held, then S",
       {2},
       [](ShareScreen& s) {
         Input::QueueKeyDown(KeyCode::Control);
         s.Frames(1);
         Input::QueueKeyDown(KeyCode::S);
         Input::QueueKeyUp(KeyCode::S);
         s.Frames(1);
         Input::QueueKeyUp(KeyCode::Control);
       },
       true},
      {"a quick chord within one frame",
       {2},
       [](ShareScreen& s) {
         Input::QueueKeyDown(KeyCode::Control);
         Input::QueueKeyDown(KeyCode::S);
         Input::QueueKeyUp(KeyCode::S);
         Input::QueueKeyUp(KeyCode::Control);
         s.Frames(1);
       },
       true},
      {"S alone", {2}, [](ShareScreen& s) { s.Key(KeyCode::S); }, false},
      {"Ctrl+S with no work shown",
       {},
       [](ShareScreen& s) {
         Input::QueueKeyDown(KeyCode::Control);
         Input::QueueKeyDown(KeyCode::S);
         s.Frames(1);
       },
       false},
  };
  for (const Case& c : cases) {
    ShareScreen s(WithWorks(c.works));
    s.Frames(1);
    c.keys(s);
    s.Frames(4);
    EXPECT_EQ(s.ShareCopies().size(), c.copied ? 1u : 0u) << c.what;
    EXPECT_EQ(!s.bridge->shareImagePathWithWatermark.empty(), c.copied) << c.what;
    if (const engine::Texture2D* shown = s.ShownTexture()) {
      const engine::Color32 got = shown->GetPixels32()[0];
      EXPECT_EQ(got.r, ColourOf(2).r) << c.what << ": the picture on screen is unchanged";
    }
  }
}

// A newest work that cannot be decoded shows nothing, and the screen still works.
TEST(ShareScreenTest, AnUnreadableNewestWorkLeavesTheScreenUsable) {
  ShareScreen s(Prepared({1}, [](const std::string& d) {
    std::string error;
    engine::DataFolder::WriteFileAtomically(d + "/SavedWorks/SavedWork02.png", "not a picture",
                                            error);
  }));
  s.Frames(1);
  EXPECT_EQ(s.script->imagePath, s.WorkPath("02"));
  EXPECT_FALSE(s.Holder()->GetNode()->IsActiveInHierarchy());
  EXPECT_EQ(s.bridge->texture.Get(), nullptr);
  s.Key(engine::KeyCode::Escape);
  s.Frames(1);
  EXPECT_EQ(s.engine.Scenes().ActiveSceneName(), shell::SceneNames::MainScene);
}

// The decode started while the scene is built is used only when it names the file the screen
// picks; one of another file is passed over, and its image let go.
TEST(ShareScreenTest, AStaleDecodeIsPassedOver) {
  engine::Ref<engine::Texture2D> stale;
  Options o = WithWorks({1, 2});
  o.beforeStart = [&stale](scenes::ShareScreenParts& p) {
    ShareScreenScript::Prefetched job;
    job.path = engine::Application::persistentDataPath + "/SavedWorks/SavedWork01.png";
    engine::Texture2D* texture = engine::Engine::Current()->CreateAsset<engine::Texture2D>(0, 0);
    job.texture = stale = texture;
    job.loaded = ShareScreenScript::LoadWork(job.path, *texture, job.error);
    std::promise<ShareScreenScript::Prefetched> promise;
    promise.set_value(job);
    p.controller.script->prefetched = promise.get_future().share();
  };
  ShareScreen s(o);
  const engine::Texture2D* shown = s.ShownTexture();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->GetPixels32()[0].r, ColourOf(2).r);
  s.Frames(1);
  EXPECT_FALSE(stale) << "the stale image is still alive";
}

// Right after a save the capture hands the work's picture to the bridge: the screen shows that
// very picture and reads no file; a picture handed over for another file is let go and the
// file is read as without one.
TEST(ShareScreenTest, APictureHandedOverForTheNewestWorkIsShownWithoutReadingTheFile) {
  struct Case {
    const char* what;
    const char* handedFor;  // the tag the picture is handed over for
    bool taken;             // the screen shows the handed picture
  };
  const Case cases[] = {
      {"the newest work", "02", true},
      {"an older work", "01", false},
  };
  for (const Case& c : cases) {
    engine::Ref<engine::Texture2D> handed;
    Options o = WithWorks({1, 2});
    o.beforeStart = [&](scenes::ShareScreenParts&) {
      auto* picture = engine::Engine::Current()->CreateAsset<engine::Texture2D>(32, 32);
      picture->SetPixels32(std::vector<engine::Color32>(32 * 32, {7, 8, 9, 255}));
      picture->Apply();
      handed = picture;
      engine::Node* node = engine::Engine::Current()->Find("CommunicationController");
      node->GetComponent<platform::CommunicationController>()->HandOverSavedWork(
          engine::Application::persistentDataPath + "/SavedWorks/SavedWork" + c.handedFor +
              ".png",
          picture);
    };
    ShareScreen s(o);
    const engine::Texture2D* shown = s.ShownTexture();
    ASSERT_NE(shown, nullptr) << c.what;
    EXPECT_EQ(shown == handed.Get(), c.taken) << c.what;
    EXPECT_EQ(shown->GetPixels32()[0].r, c.taken ? 7 : ColourOf(2).r) << c.what;
    EXPECT_EQ(s.bridge->texture.Get(), shown) << c.what << ": share copies are made from it";
    EXPECT_FALSE(s.bridge->HoldsSavedWork(s.WorkPath(c.handedFor))) << c.what;
    s.Frames(1);
    EXPECT_EQ(handed.IsEmpty(), !c.taken) << c.what << ": a picture not taken is let go";
  }
}

// Each opening replaces the image share copies are made from; the one before is let go, so a
// long session of saves does not keep every work's pixels in memory.
TEST(ShareScreenTest, ReopeningLetsThePreviousImageGo) {
  ShareScreen s(WithWorks({1}));
  s.Frames(1);
  const engine::Ref<engine::Texture2D> first = s.bridge->texture;
  ASSERT_TRUE(first);
  WriteWork(s.dir.Path(), 2);
  s.engine.Scenes().LoadScene(shell::SceneNames::ShareScene);
  s.Frames(2);
  ASSERT_TRUE(s.bridge->texture);
  EXPECT_EQ(s.bridge->texture->GetPixels32()[0].r, ColourOf(2).r);
  EXPECT_FALSE(first) << "the first work's image is still alive";
}

}  // namespace
