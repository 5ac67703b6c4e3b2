// "1. StartScene" in the real app: the first start offline and online (the visit counter on
// disk, the works folders, the gallery asked for once, the count from 1 % to 100 %, Continue and
// the background only after it), a return from the drawing screen in the same run, the back key's
// order (panels, gallery overlay, quit dialog), the quit dialog's answers, the main buttons, and
// where the parts sit on tall and wide screens with every text fitting in every language.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "app/Harness.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/input/Input.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "localization/Languages.h"
#include "localization/xmlParser.h"
#include "platform/CommunicationController.h"
#include "scenes/start/StartLayout.h"
#include "scenes/start/TitleMandala.h"
#include "shell/CustomEvents.h"
#include "shell/SceneNames.h"
#include "tests/engine/storage/TempFolder.h"
#include "works/MyWorksControler.h"
#include "works/MyWorksWrapperController.h"

using engine::Node;
using shell::CustomEvents;
using shell::SceneNames;

namespace scenes {
namespace {

// Counts what the start scene raises on the channels that the gallery, the settings and the
// language dialog listen to. Its node survives scene loads, so a whole run is counted.
struct ChannelCounter : engine::Component {
  ENGINE_COMPONENT(ChannelCounter)
  int createMyWorks = 0, showMyWorks = 0, showSettings = 0, hideSettings = 0, hideLanguage = 0;
  std::vector<bool> credits;
  std::vector<std::string> percentages;
  void OnEnable() override {
    CustomEvents::setLoadingPercentageEvent.Subscribe(this, &ChannelCounter::Percentage);
    CustomEvents::createMyWorksOnStart.Subscribe(this, &ChannelCounter::Created);
    CustomEvents::showMyWorksEvent.Subscribe(this, &ChannelCounter::ShowMyWorks);
    CustomEvents::showSettingsEvent.Subscribe(this, &ChannelCounter::ShowSettings);
    CustomEvents::hideSettingsEvent.Subscribe(this, &ChannelCounter::HideSettings);
    CustomEvents::hideLanguageDialogEvent.Subscribe(this, &ChannelCounter::HideLanguage);
    CustomEvents::showCreditsEvent.Subscribe(this, &ChannelCounter::Credits);
  }
  void OnDisable() override {
    CustomEvents::setLoadingPercentageEvent.Unsubscribe(this, &ChannelCounter::Percentage);
    CustomEvents::createMyWorksOnStart.Unsubscribe(this, &ChannelCounter::Created);
    CustomEvents::showMyWorksEvent.Unsubscribe(this, &ChannelCounter::ShowMyWorks);
    CustomEvents::showSettingsEvent.Unsubscribe(this, &ChannelCounter::ShowSettings);
    CustomEvents::hideSettingsEvent.Unsubscribe(this, &ChannelCounter::HideSettings);
    CustomEvents::hideLanguageDialogEvent.Unsubscribe(this, &ChannelCounter::HideLanguage);
    CustomEvents::showCreditsEvent.Unsubscribe(this, &ChannelCounter::Credits);
  }
  void Created() { ++createMyWorks; }
  void ShowMyWorks() { ++showMyWorks; }
  void ShowSettings() { ++showSettings; }
  void HideSettings() { ++hideSettings; }
  void HideLanguage() { ++hideLanguage; }
  void Credits(bool show) { credits.push_back(show); }
  void Percentage(const std::string& text) { percentages.push_back(text); }
};

// Closes the gallery overlay on the back key by itself, as the gallery does, and is updated
// before the start scene's controller (it is made before the start scene).
struct SelfClosingGallery : engine::Component {
  ENGINE_COMPONENT(SelfClosingGallery)
  void Update() override;
};

// The real app headless on the start scene, with a counter (and, where asked, a gallery
// stand-in) on nodes that survive scene loads. The counter is made before the scene's first
// frame, when the loader first raises anything. With viaDrawing the run begins on the drawing
// screen and loads the start scene after the counter and the stand-in exist, so that they are
// updated before the start scene's components.
struct StartRunOptions {
  bool withGallery = false;
  bool viaDrawing = false;
  int width = 1080;
  int height = 1920;
};
struct StartRun {
  app::Harness h;
  engine::Ref<ChannelCounter> counter;
  engine::Ref<works::MyWorksWrapperController> gallery;
  explicit StartRun(app::Network network, StartRunOptions options = {})
      : h([&] {
          app::HarnessOptions o;
          o.width = options.width;
          o.height = options.height;
          o.network = network;
          o.scene = options.viaDrawing ? SceneNames::MainScene : SceneNames::StartScene;
          return o;
        }()) {
    if (!h.IsStarted()) return;
    Node* node = Node::Create("ChannelCounter");
    node->DontDestroyOnLoad();
    counter = node->AddComponent<ChannelCounter>();
    if (options.withGallery) {
      Node* holder = Node::Create("GalleryStandIn");
      holder->DontDestroyOnLoad();
      Node* overlay = Node::Create("MyWorksWrapper", holder);
      overlay->SetActive(false);
      holder->AddComponent<SelfClosingGallery>();
      gallery = holder->AddComponent<works::MyWorksWrapperController>();
      gallery->MyWorksWrapper = overlay;
    }
    if (options.viaDrawing) {
      h.GetEngine().Scenes().LoadScene(SceneNames::StartScene);
      h.Frames(1);  // ends with the load
    }
    h.Frames(1);  // the start scene's first frame
  }
  Node* Find(const std::string& name) { return h.Find(name); }
  bool IsShown(const std::string& name) {
    Node* n = h.Find(name);
    return n && n->IsActiveInHierarchy();
  }
  std::string Percentage() {
    Node* n = h.Find("PercentageText");
    return n ? n->GetComponent<engine::ui::Label>()->text : "";
  }
  int StoredEntries() {
    std::ifstream in(h.DataDir() + "/prefs.json");
    const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    return doc.is_object() && doc.contains("NumberOfEntryes") ? doc["NumberOfEntryes"].get<int>()
                                                              : -1;
  }
};

bool galleryClosesItself = false;
void SelfClosingGallery::Update() {
  auto* wrapper = GetNode()->GetComponent<works::MyWorksWrapperController>();
  if (galleryClosesItself && engine::Input::GetKeyUp(engine::KeyCode::Escape) && wrapper &&
      wrapper->MyWorksWrapper)
    wrapper->MyWorksWrapper->SetActive(false);
}

TEST(StartSceneTest, AFirstStartOfflineCountsOnceBuildsTheGalleryAndShowsTheButtonsAtOnce) {
  StartRun r(app::Network::Offline);
  ASSERT_TRUE(r.h.IsStarted()) << r.h.StartError();
  EXPECT_EQ(r.h.GetEngine().Scenes().ActiveSceneName(), SceneNames::StartScene);
  EXPECT_EQ(r.StoredEntries(), 1) << "the visit is counted and flushed at once";
  EXPECT_EQ(r.counter->createMyWorks, 1);
  EXPECT_TRUE(r.IsShown("ButtonWrapper")) << "the buttons show in the first frame";
  EXPECT_FALSE(r.IsShown("LoaderWrapper"));
  EXPECT_FALSE(r.IsShown("SplashScreen"));
  EXPECT_EQ(r.Percentage(), "");
  for (const char* folder : {"/SavedWorks", "/SavedWorks/thumbs", "/SavedWorks/SharedImages"})
    EXPECT_TRUE(std::filesystem::is_directory(r.h.DataDir() + folder)) << folder;
  const float angle = r.Find("TitleMandala")->GetLocalRotation().EulerZ();
  r.h.Wait(2.0);
  EXPECT_EQ(r.Percentage(), "") << "no count runs offline";
  EXPECT_NE(r.Find("TitleMandala")->GetLocalRotation().EulerZ(), angle) << "the mandala turns";
  EXPECT_EQ(r.counter->createMyWorks, 1);
}

TEST(StartSceneTest, AFirstStartOnlineCountsToOneHundredThenEntersByContinueOrTheBackground) {
  for (const char* way : {"ContinueButton", "BackgroundButton"}) {
    SCOPED_TRACE(way);
    StartRun r(app::Network::Online);
    ASSERT_TRUE(r.h.IsStarted()) << r.h.StartError();
    EXPECT_TRUE(r.IsShown("LoaderWrapper"));
    EXPECT_TRUE(r.IsShown("Loader"));
    EXPECT_FALSE(r.IsShown("ContinueButton"));
    // One step a frame at 60 frames a second; the label shows what the loader raised.
    float lightLeft = 1e9f, lightRight = -1e9f;
    for (int frame = 0; frame < 130 && r.IsShown("Loader"); ++frame) {
      if (!r.counter->percentages.empty()) {
        EXPECT_EQ(r.Percentage(), r.counter->percentages.back());
      }
      if (frame == 50) {
        // Before the count is done the background takes no tap and nothing is built.
        ASSERT_TRUE(r.h.TapNode("LoaderWrapper"));
        EXPECT_EQ(r.counter->createMyWorks, 0);
        EXPECT_TRUE(r.IsShown("LoaderWrapper"));
      }
      const auto* light = r.Find("InfiniteLoader")->GetComponent<engine::ui::RectTransform>();
      lightLeft = std::min(lightLeft, light->anchoredPosition.x);
      lightRight = std::max(lightRight, light->anchoredPosition.x);
      r.h.Frames(1);
    }
    const std::vector<std::string>& shown = r.counter->percentages;
    ASSERT_EQ(shown.size(), 100u);
    for (int i = 1; i <= 100; ++i) EXPECT_EQ(shown[i - 1], std::to_string(i) + "%");
    EXPECT_FALSE(r.IsShown("Loader"));
    EXPECT_FALSE(r.IsShown("PercentageText"));
    EXPECT_TRUE(r.IsShown("ContinueButton"));
    EXPECT_TRUE(r.IsShown("LoaderWrapper")) << "the splash waits for the user";
    // The light ran along the track and stayed on it.
    EXPECT_GE(lightLeft, 60.0f);
    EXPECT_LE(lightRight, 660.0f);
    EXPECT_GT(lightRight - lightLeft, 300.0f);
    EXPECT_EQ(r.counter->createMyWorks, 0);

    if (std::string(way) == "BackgroundButton") {
      // A tap away from Continue, near the top of the screen.
      r.h.Tap(540, 200);
    } else {
      ASSERT_TRUE(r.h.TapNode(way));
    }
    r.h.Frames(1);
    EXPECT_EQ(r.counter->createMyWorks, 1);
    EXPECT_FALSE(r.IsShown("SplashScreen"));
    EXPECT_TRUE(r.IsShown("ButtonWrapper"));
    EXPECT_EQ(r.StoredEntries(), 1);
  }
}

// Back from the drawing screen in the same run: no loader, one more visit, and the gallery is
// not asked for again, whichever way the first visit went and whatever the network does now.
// (Entering through the loader once left the bridge's flag unset, and a later offline visit
// built the gallery a second time.)
TEST(StartSceneTest, ALaterVisitOfTheRunShowsNoLoaderCountsOneMoreAndBuildsNoSecondGallery) {
  struct Case {
    const char* what;
    app::Network first;
    engine::NetworkReachability later;
  };
  using engine::NetworkReachability;
  const Case cases[] = {
      {"offline, then offline", app::Network::Offline, NetworkReachability::NotReachable},
      {"online, then offline", app::Network::Online, NetworkReachability::NotReachable},
      {"online, then online", app::Network::Online,
       NetworkReachability::ReachableViaLocalAreaNetwork},
      {"offline, then online", app::Network::Offline,
       NetworkReachability::ReachableViaLocalAreaNetwork},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartRun r(c.first);
    ASSERT_TRUE(r.h.IsStarted()) << r.h.StartError();
    if (c.first == app::Network::Online) {
      r.h.Wait(2.0);
      ASSERT_TRUE(r.h.TapNode("ContinueButton"));
      r.h.Frames(1);
    }
    ASSERT_EQ(r.counter->createMyWorks, 1);
    ASSERT_TRUE(r.h.TapNode("StartButton"));
    r.h.Frames(1);
    ASSERT_EQ(r.h.GetEngine().Scenes().ActiveSceneName(), SceneNames::MainScene);
    engine::Application::internetReachability = c.later;
    ASSERT_TRUE(r.h.Key("Back")) << "an empty canvas leaves at once";
    r.h.Frames(1);
    ASSERT_EQ(r.h.GetEngine().Scenes().ActiveSceneName(), SceneNames::StartScene);
    r.h.Frames(3);
    EXPECT_FALSE(r.IsShown("LoaderWrapper"));
    EXPECT_FALSE(r.IsShown("SplashScreen"));
    EXPECT_TRUE(r.IsShown("ButtonWrapper"));
    EXPECT_EQ(r.StoredEntries(), 2);
    EXPECT_EQ(r.counter->createMyWorks, 1);
  }
}

// A run that begins on another scene while online has no loader when it first comes to the
// start scene, and still has the gallery built then, once.
TEST(StartSceneTest, AFirstVisitWithoutTheLoaderStillBuildsTheGalleryOnce) {
  app::HarnessOptions o;
  o.network = app::Network::Online;
  o.scene = SceneNames::MainScene;
  app::Harness h(o);
  ASSERT_TRUE(h.IsStarted()) << h.StartError();
  Node* node = Node::Create("ChannelCounter");
  node->DontDestroyOnLoad();
  auto* counter = node->AddComponent<ChannelCounter>();
  platform::CommunicationController::instance->showLoader = false;
  h.GetEngine().Scenes().LoadScene(SceneNames::StartScene);
  h.Frames(4);
  EXPECT_EQ(counter->createMyWorks, 1);
  EXPECT_TRUE(h.Find("ButtonWrapper")->IsActiveInHierarchy());
  EXPECT_FALSE(h.Find("LoaderWrapper")->IsActiveInHierarchy());
}

// The works folder with its two subfolders after a visit of the start scene, whatever was there
// before: nothing (a first start, or the folder deleted between runs), the works folder alone
// (as the bridge leaves it when a run begins on the drawing screen; the gallery could then not
// list its thumbnails), or everything with a work in it, which stays.
TEST(StartSceneTest, AVisitLeavesTheWorksFolderWithItsTwoSubfolders) {
  struct Case {
    const char* what;
    std::vector<std::string> before;
  };
  const Case cases[] = {
      {"nothing", {}},
      {"the works folder alone", {"/SavedWorks"}},
      {"all three", {"/SavedWorks", "/SavedWorks/thumbs", "/SavedWorks/SharedImages"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    enginetest::TempFolder dir;
    for (const std::string& folder : c.before)
      std::filesystem::create_directories(dir.Path() + folder);
    if (!c.before.empty()) std::ofstream(dir.Path() + "/SavedWorks/keep.txt") << "kept";
    app::HarnessOptions o;
    o.dataDir = dir.Path();
    app::Harness h(o);
    ASSERT_TRUE(h.IsStarted()) << h.StartError();
    h.Frames(2);
    for (const char* folder : {"/SavedWorks", "/SavedWorks/thumbs", "/SavedWorks/SharedImages"})
      EXPECT_TRUE(std::filesystem::is_directory(dir.Path() + folder)) << folder;
    if (!c.before.empty()) {
      EXPECT_TRUE(std::filesystem::exists(dir.Path() + "/SavedWorks/keep.txt"));
    }
  }
}

TEST(StartSceneTest, TheBackKeyHidesPanelsThenTheGalleryThenOpensTheQuitDialogAndLeavesItOpen) {
  // The gallery takes the back key while it is open and closes itself on it, as the app's
  // does (its updates may come before or after the start scene's).
  for (const bool closesItself : {true}) {
    SCOPED_TRACE("the gallery closes itself on the key");
    galleryClosesItself = closesItself;
    StartRun r(app::Network::Offline, {.withGallery = true, .viaDrawing = true});
    ASSERT_TRUE(r.h.IsStarted()) << r.h.StartError();
    ASSERT_TRUE(r.h.TapNode("MyWorksButton"));
    r.h.Frames(1);
    EXPECT_EQ(r.counter->showMyWorks, 1);
    ASSERT_TRUE(r.gallery->MyWorksWrapper->IsActiveSelf()) << "the gallery opens over the scene";

    struct Press {
      bool galleryOpen, quitOpen;
    };
    const Press presses[] = {{false, false}, {false, true}, {false, true}};
    for (size_t i = 0; i < std::size(presses); ++i) {
      SCOPED_TRACE("back key " + std::to_string(i + 1));
      ASSERT_TRUE(r.h.Key("Back"));
      r.h.Frames(1);
      EXPECT_EQ(r.gallery->MyWorksWrapper->IsActiveSelf(), presses[i].galleryOpen);
      EXPECT_EQ(r.IsShown("DialogWrapper"), presses[i].quitOpen);
      // Every press hides the settings, the credits and the language dialog first.
      EXPECT_EQ(r.counter->hideSettings, static_cast<int>(i + 1));
      EXPECT_EQ(r.counter->hideLanguage, static_cast<int>(i + 1));
      EXPECT_EQ(r.counter->credits, std::vector<bool>(i + 1, false));
    }
    EXPECT_EQ(r.h.GetEngine().Scenes().ActiveSceneName(), SceneNames::StartScene);
  }
  galleryClosesItself = false;
}

// With the run's own gallery over the start scene: in mass select the back key only leaves mass
// select, the next one closes the gallery, the one after opens the quit dialog.
TEST(StartSceneTest, TheBackKeyInMassSelectStaysInTheGallery) {
  StartRun r(app::Network::Offline);
  ASSERT_TRUE(r.h.IsStarted()) << r.h.StartError();
  works::MyWorksWrapperController* wrapper = works::MyWorksWrapperController::instance.Get();
  ASSERT_NE(wrapper, nullptr);
  ASSERT_TRUE(r.h.TapNode("MyWorksButton"));
  r.h.Frames(1);
  ASSERT_TRUE(wrapper->MyWorksWrapper->IsActiveSelf());
  wrapper->myWorksController->massSelect = true;
  struct Press {
    bool galleryOpen, quitOpen;
  };
  const Press presses[] = {{true, false}, {false, false}, {false, true}};
  for (size_t i = 0; i < std::size(presses); ++i) {
    SCOPED_TRACE("back key " + std::to_string(i + 1));
    ASSERT_TRUE(r.h.Key("Back"));
    r.h.Frames(1);
    EXPECT_FALSE(wrapper->myWorksController->massSelect);
    EXPECT_EQ(wrapper->MyWorksWrapper->IsActiveSelf(), presses[i].galleryOpen);
    EXPECT_EQ(r.IsShown("DialogWrapper"), presses[i].quitOpen);
  }
}

TEST(StartSceneTest, TheQuitDialogBlocksTheScreenNoHidesItAndYesEndsTheApp) {
  for (const bool yes : {false, true}) {
    SCOPED_TRACE(yes ? "Yes" : "No");
    StartRun r(app::Network::Offline);
    ASSERT_TRUE(r.h.IsStarted()) << r.h.StartError();
    ASSERT_TRUE(r.h.Key("Back"));
    r.h.Frames(1);
    ASSERT_TRUE(r.IsShown("DialogWrapper"));
    // The buttons under the dimmed screen take no tap.
    r.h.Tap(540, 1920 - 250);
    r.h.Frames(1);
    EXPECT_EQ(r.h.GetEngine().Scenes().ActiveSceneName(), SceneNames::StartScene);
    ASSERT_TRUE(r.h.TapNode(yes ? "QuitYesButton" : "QuitNoButton"));
    EXPECT_EQ(engine::Application::quitRequested, yes);
    if (yes) continue;
    r.h.Frames(1);
    EXPECT_FALSE(r.IsShown("DialogWrapper"));
    EXPECT_TRUE(r.IsShown("ButtonWrapper"));
  }
}

TEST(StartSceneTest, TheMainButtonsLeadToDrawingTheGalleryAndTheSettings) {
  struct Case {
    const char* button;
    const char* scene;  // the scene after the tap
    int showMyWorks, showSettings;
  };
  const Case cases[] = {
      {"StartButton", SceneNames::MainScene, 0, 0},
      {"MyWorksButton", SceneNames::StartScene, 1, 0},
      {"SettingsButton", SceneNames::StartScene, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    StartRun r(app::Network::Offline);
    ASSERT_TRUE(r.h.IsStarted()) << r.h.StartError();
    ASSERT_TRUE(r.h.TapNode(c.button));
    r.h.Frames(1);
    EXPECT_EQ(r.h.GetEngine().Scenes().ActiveSceneName(), c.scene);
    EXPECT_EQ(r.counter->showMyWorks, c.showMyWorks);
    EXPECT_EQ(r.counter->showSettings, c.showSettings);
  }
}

// The rectangle of the first node of that name, in pixels.
engine::Rect RectOf(app::Harness& h, const std::string& name) {
  Node* n = h.Find(name);
  const auto* rect = n ? n->GetComponent<engine::ui::RectTransform>() : nullptr;
  return rect ? rect->ScreenRect() : engine::Rect{};
}
bool Inside(const engine::Rect& r, float w, float h) {
  return r.x >= -0.5f && r.y >= -0.5f && r.x + r.width <= w + 0.5f && r.y + r.height <= h + 0.5f;
}
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

TEST(StartSceneTest, TheMandalaTheNameAndTheButtonsShareTallAndWideScreensWithoutOverlapping) {
  for (const auto& [w, hgt] :
       {std::pair{1080, 1920}, std::pair{720, 1600}, std::pair{540, 960}, std::pair{1920, 1080},
        std::pair{1280, 720}, std::pair{1000, 900}, std::pair{600, 600}}) {
    const std::string where = std::to_string(w) + "x" + std::to_string(hgt);
    SCOPED_TRACE(where);
    StartRun r(app::Network::Offline, {.width = w, .height = hgt});
    ASSERT_TRUE(r.h.IsStarted()) << r.h.StartError();
    const float fw = static_cast<float>(w), fh = static_cast<float>(hgt);
    // The mandala's circle in pixels, from the layout's own place for it.
    const auto* canvas = r.Find("Canvas")->GetComponent<engine::ui::Canvas>();
    const float scale = canvas->ScaleFactor();
    const StartLayout::Circle place = StartLayout::MandalaPlace({fw / scale, fh / scale});
    const engine::Rect circle{(place.centre.x - place.radius) * scale,
                              (place.centre.y - place.radius) * scale, 2 * place.radius * scale,
                              2 * place.radius * scale};
    EXPECT_TRUE(Inside(circle, fw, fh)) << where << ": the mandala is cut off";
    EXPECT_GT(circle.width, 0.35f * std::min(fw, fh)) << where << ": the mandala is small";
    // The mandala in the world shows where the layout put it: its outer ring's width in pixels.
    const auto* emblem = r.Find("TitleMandala")->GetComponent<TitleMandala>();
    EXPECT_NEAR(emblem->radius * fh / 10.0f, place.radius * scale, 1.0f) << where;
    const std::vector<std::string> parts = {"Title", "StartButton", "MyWorksButton",
                                            "SettingsButton"};
    for (size_t i = 0; i < parts.size(); ++i) {
      const engine::Rect a = RectOf(r.h, parts[i]);
      EXPECT_TRUE(Inside(a, fw, fh)) << where << ": " << parts[i] << " is cut off";
      EXPECT_FALSE(Overlap(a, circle)) << where << ": " << parts[i] << " covers the mandala";
      for (size_t j = i + 1; j < parts.size(); ++j)
        EXPECT_FALSE(Overlap(a, RectOf(r.h, parts[j])))
            << where << ": " << parts[i] << " and " << parts[j];
    }
  }
}

TEST(StartSceneTest, EveryTextFitsItsBoxInEveryLanguage) {
  // The device language and the store keep the last language of this test after the harness
  // is gone; tests that follow on a bare engine must not find it.
  struct ForgetLanguage {
    ~ForgetLanguage() {
      engine::Application::language = "en";
      engine::PreferenceStore::Reset();
    }
  } forget;
  for (const localization::Language& l : localization::Languages::All()) {
    for (const auto& [w, hgt] :
         {std::pair{1080, 1920}, std::pair{720, 1600}, std::pair{1280, 720}, std::pair{600, 600}}) {
      app::HarnessOptions o;
      o.width = w;
      o.height = hgt;
      o.lang = l.deviceCode;
      o.network = app::Network::Online;
      app::Harness h(o);
      ASSERT_TRUE(h.IsStarted()) << h.StartError();
      h.Frames(1);
      // Every text of the scene shown at once: the quit dialog and Continue with its hint.
      h.Find("DialogWrapper")->SetActive(true);
      h.Find("ContinueButton")->SetActive(true);
      engine::Node* holder = h.GetEngine().Find("Localization");
      auto* parser = holder ? holder->GetComponent<localization::xmlParser>() : nullptr;
      ASSERT_NE(parser, nullptr);
      ASSERT_EQ(parser->texts.size(), 9u);
      for (const localization::xmlParser::Texts& t : parser->texts) {
        const engine::Node* node = t.textTransform.Get();
        ASSERT_NE(node, nullptr) << t.description;
        const auto* label = node->GetComponent<engine::ui::Label>();
        const auto* rect = node->GetComponent<engine::ui::RectTransform>();
        const auto* canvas = node->GetComponentInParent<engine::ui::Canvas>();
        ASSERT_TRUE(label && rect && canvas) << t.description;
        EXPECT_EQ(label->text, parser->VratiMiTekst(t.xmlIndex))
            << l.englishName << " " << t.description;
        const engine::Rect r = rect->ScreenRect();
        const engine::Vector2 size = label->LaidOutSize(r, canvas->ScaleFactor());
        EXPECT_TRUE(size.x <= r.width + 0.5f && size.y <= r.height + 0.5f)
            << l.englishName << " at " << w << "x" << hgt << ": " << t.description << " \""
            << label->text << "\" needs " << size.x << "x" << size.y << " in " << r.width << "x"
            << r.height;
      }
    }
  }
}

}  // namespace
}  // namespace scenes
