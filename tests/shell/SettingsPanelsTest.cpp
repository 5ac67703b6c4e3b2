// The settings and credits panels: the language shown for what is stored, the music switch's
// events, the way from settings to the credits and back, building them once per run, and, on the
// drawing screen as the app ships it, every way out of them giving the canvas back (with
// nothing drawn through a panel while it is up).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Harness.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/render/Sprite.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "localization/ArabicShaper.h"
#include "scenes/settings/SettingsBuilder.h"
#include "shell/CreditsController.h"
#include "shell/CustomEvents.h"
#include "shell/SettingsControllerFirstScene.h"
#include "tests/scenes/PointerModes.h"

using engine::Node;

namespace shell {
namespace {

// Counts what the panels raise.
class Raised : public engine::Component {
 public:
  ENGINE_COMPONENT(Raised)
  std::vector<std::string> events;
  // The channels are static and outlive each engine, so every subscription here needs its matching
  // line in OnDisable. A channel added to one list only would leave a listener behind for the next
  // test.
  void OnEnable() override {
    CustomEvents::enableDrawingEvent.Subscribe(this, &Raised::EnableDrawing);
    CustomEvents::stopBackgroundMusicEvent.Subscribe(this, &Raised::Stop);
    CustomEvents::setBackgroundMusicStopElementsEvent.Subscribe(this, &Raised::StopLook);
    CustomEvents::playBackgroundMusicEvent.Subscribe(this, &Raised::Play);
    CustomEvents::setBackgroundMusicPlayElementsEvent.Subscribe(this, &Raised::PlayLook);
    CustomEvents::showLanguageDialogEvent.Subscribe(this, &Raised::Language);
  }
  void OnDisable() override {
    CustomEvents::enableDrawingEvent.Unsubscribe(this, &Raised::EnableDrawing);
    CustomEvents::stopBackgroundMusicEvent.Unsubscribe(this, &Raised::Stop);
    CustomEvents::setBackgroundMusicStopElementsEvent.Unsubscribe(this, &Raised::StopLook);
    CustomEvents::playBackgroundMusicEvent.Unsubscribe(this, &Raised::Play);
    CustomEvents::setBackgroundMusicPlayElementsEvent.Unsubscribe(this, &Raised::PlayLook);
    CustomEvents::showLanguageDialogEvent.Unsubscribe(this, &Raised::Language);
  }
  void EnableDrawing() { events.push_back("enableDrawing"); }
  void Stop() { events.push_back("stopMusic"); }
  void StopLook() { events.push_back("stopLook"); }
  void Play() { events.push_back("playMusic"); }
  void PlayLook() { events.push_back("playLook"); }
  void Language() { events.push_back("showLanguageDialog"); }
};

// The panels alone on a bare engine, with sixteen distinct flag pictures and a listener.
struct Panels {
  // Declared first so that it is destroyed last: the parts, flags and listener below all refer to
  // objects that were made in it.
  engine::Engine engine;
  scenes::SettingsParts p;
  std::vector<engine::Sprite*> flags;
  Raised* raised = nullptr;
  explicit Panels(const std::string& storedLanguage) {
    engine::PreferenceStore::Reset();
    // An empty argument writes no key at all, which stands for a first start with no language
    // chosen.
    if (!storedLanguage.empty()) engine::PreferenceStore::SetString("currentLanguage", storedLanguage);
    if (engine::Application::assetPath.empty()) engine::Application::assetPath = MANDALIGHT_BUILD_ASSET_DIR;
    engine.BeginBuild();
    // The listener joins the same build as the panels, so anything they raise while starting is
    // recorded too. The tests compare the whole list and would notice it.
    raised = Node::Create("Raised")->AddComponent<Raised>();
    p = scenes::BuildSettingsPanels();
    // The builder's own pictures are replaced before the build ends. Each index then has its own
    // sprite, and a wrong flag is caught by comparing addresses.
    p.settings->flagsArray.clear();
    for (int i = 0; i < 16; ++i) {
      flags.push_back(engine.CreateAsset<engine::Sprite>());
      p.settings->flagsArray.push_back(flags.back());
    }
    engine.EndBuild();
    // One frame runs before any test reads the panels, so the name and flag checked are those
    // shown after start-up.
    engine.Frame(1.0 / 60);
  }
  ~Panels() { engine::PreferenceStore::Reset(); }
  std::string Name() const { return p.settings->currentLanguageText->text; }
  const engine::Sprite* Flag() const { return p.settings->selectedLanguageFlag->sprite.Get(); }
};

TEST(SettingsPanelsTest, TheStoredLanguageShowsItsNativeNameAndFlag) {
  struct Case {
    const char* stored;
    std::string name;
    int flag;
  };
  // The flag number is an index into flagsArray. An unknown value such as "Klingon" falls back to
  // both the English name and flag 0. The Arabic name is expected in shaped form, since the label
  // holds the text after shaping and not the plain letters.
  const Case cases[] = {
      {"", "English", 0},          // nothing stored yet
      {"English", "English", 0},
      {"Korean", "한국어", 15},
      {"French", "Français", 1},
      {"Klingon", "English", 0},   // a value that is no language
      {"Arabic", localization::ArabicShaper::Shape("العربية", false, false), 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    Panels panels(c.stored);
    EXPECT_EQ(panels.Name(), c.name);
    EXPECT_EQ(panels.Flag(), panels.flags[static_cast<size_t>(c.flag)]);
  }
}

TEST(SettingsPanelsTest, AChosenLanguageChangesTheFlagAndTheNameTogether) {
  // Starting from German makes both halves of the change visible: neither the name nor the flag is
  // already the Thai one.
  Panels panels("German");
  CustomEvents::changeLanguageFlagInSettingsEvent.Raise("Thai");
  EXPECT_EQ(panels.Flag(), panels.flags[8]);
  EXPECT_EQ(panels.Name(), "ไทย") << "never one language's name beside another's flag";
}

TEST(SettingsPanelsTest, TheMusicSwitchRaisesStopOrPlayAndStoresNothing) {
  struct Case {
    int stored;  // -1: absent
    std::vector<std::string> events;
  };
  // The vectors are compared in order, so the music event must come before the look event. Any
  // stored value other than 1 counts as off, so pressing the switch at 2 asks for play.
  const Case cases[] = {
      {-1, {"stopMusic", "stopLook"}},  // absent counts as on
      {1, {"stopMusic", "stopLook"}},
      {0, {"playMusic", "playLook"}},
      {2, {"playMusic", "playLook"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    Panels panels("");
    // Written after Panels is built, because its constructor resets the store. SetMusic must
    // therefore read the value when it is called, not remember one from start-up.
    if (c.stored >= 0) engine::PreferenceStore::SetInt("MusicStatus", c.stored);
    panels.p.settings->SetMusic();
    EXPECT_EQ(panels.raised->events, c.events);
    // The default of -1 equals the mark for an absent key, so this one check covers both kinds of
    // row: the switch neither changes a stored value nor creates a missing one.
    EXPECT_EQ(engine::PreferenceStore::GetInt("MusicStatus", -1), c.stored) << "the sound controller stores it";
  }
}

TEST(SettingsPanelsTest, AboutShowsTheCreditsClosesSettingsAndGivesDrawingBack) {
  Panels panels("");
  CustomEvents::showSettingsEvent.Raise();
  ASSERT_TRUE(panels.p.settingsWrapper->IsActiveSelf());
  panels.p.settings->OpenAboutDialog();
  EXPECT_TRUE(panels.p.creditsWrapper->IsActiveSelf());
  EXPECT_FALSE(panels.p.settingsWrapper->IsActiveSelf());
  // The exact list also shows that opening the settings raised none of the recorded events;
  // drawing is given back once, on the way to the credits.
  EXPECT_EQ(panels.raised->events, std::vector<std::string>{"enableDrawing"});
  panels.raised->events.clear();
  panels.p.credits->CloseCreditsDialog();
  EXPECT_FALSE(panels.p.creditsWrapper->IsActiveSelf());
  EXPECT_TRUE(panels.raised->events.empty()) << "closing the credits raises nothing";
  // The language button opens the language dialog and hides the panel.
  CustomEvents::showSettingsEvent.Raise();
  panels.p.settings->OpenLanguageDialog();
  // Unlike the way to the credits, this one raises no enableDrawing: the list holds the dialog
  // request alone.
  EXPECT_EQ(panels.raised->events, std::vector<std::string>{"showLanguageDialog"});
  EXPECT_FALSE(panels.p.settingsWrapper->IsActiveSelf());
}

TEST(SettingsPanelsTest, BuiltOncePerRunHoweverOftenAsked) {
  Panels panels("");
  // The second request is made in the same engine with the first panels still alive, which is the
  // situation a later scene load would bring.
  panels.engine.BeginBuild();
  const scenes::SettingsParts again = scenes::BuildSettingsPanels();
  panels.engine.EndBuild();
  panels.engine.Frame(1.0 / 60);
  EXPECT_EQ(again.settings.Get(), panels.p.settings.Get());
  EXPECT_EQ(again.credits.Get(), panels.p.credits.Get());
  // Equal controllers alone would not reveal a stray second tree, so the roots are counted by
  // name: one Settings and one Credits.
  int roots = 0;
  for (const auto& n : panels.engine.Roots())
    if (n->GetName() == "Settings" || n->GetName() == "Credits") ++roots;
  EXPECT_EQ(roots, 2);
}

// On the drawing screen as the app ships it, by the real pointer.
class SettingsOnTheDrawingScreenTest : public ::testing::TestWithParam<scenes::PointerMode> {};
// Every test of this suite runs once for each pointer mode, with the mode's name in the test name.
INSTANTIATE_TEST_SUITE_P(Pointer, SettingsOnTheDrawingScreenTest, scenes::kPointerModes,
                         scenes::PointerModeName);

TEST_P(SettingsOnTheDrawingScreenTest, EveryWayOutGivesTheCanvasBackAndNothingIsDrawnThroughAPanel) {
  struct Case {
    const char* way;
    bool credits;  // leave through the credits
  };
  // The way strings also select the branch further down. Both back key rows match none of the
  // named branches and end in the final else, so a new way needs a branch of its own or it will
  // press Back.
  const Case cases[] = {{"cross", false}, {"tap beside", false}, {"back key", false},
                        {"credits close", true}, {"credits, back key", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.way);
    app::HarnessOptions o = scenes::OptionsFor(GetParam());
    // The size is fixed because the drags and the tap beside the card use raw screen coordinates.
    o.width = 540;
    o.height = 960;
    o.scene = "2. MainScene";
    app::Harness h(o);
    ASSERT_TRUE(h.IsStarted()) << h.StartError();
    h.Frames(1);
    // Strokes become children of this node, so its child count tells how many were drawn. It is
    // looked up before any panel opens and used until the end.
    Node* holder = h.GetEngine().Find("HolderForStep(Clone)");
    ASSERT_TRUE(h.TapNode("SettingsButton"));
    h.Frames(1);
    ASSERT_TRUE(h.Find("SettingsWrapper")->IsActiveSelf());
    // The same drag is repeated after the panels close and must then leave a stroke. That proves
    // the path lies on the canvas, and that the panel is what stops it here.
    h.Drag(200, 420, 330, 520, 6);
    EXPECT_EQ(holder->GetChildCount(), 0u) << "no stroke through the settings panel";
    if (c.credits) {
      ASSERT_TRUE(h.TapNode("AboutAppButton"));
      h.Frames(1);
      ASSERT_TRUE(h.Find("CreditsWrapper")->IsActiveSelf());
      h.Wait(0.6);
      // Settings gave drawing back when it opened the credits, so the credits panel has to hold
      // off the stroke by itself.
      h.Drag(200, 420, 330, 520, 6);
      EXPECT_EQ(holder->GetChildCount(), 0u) << "no stroke through the credits";
    }
    const std::string way = c.way;
    if (way == "cross") {
      ASSERT_TRUE(h.TapNode("CloseSettings"));
    } else if (way == "tap beside") {
      h.Tap(270, 60);  // on the shade above the card
    } else if (way == "credits close") {
      ASSERT_TRUE(h.TapNode("CloseCreditsButton"));
    } else {
      h.Key("Back");
    }
    h.Frames(1);
    EXPECT_FALSE(h.Find("SettingsWrapper")->IsActiveSelf());
    EXPECT_FALSE(h.Find("CreditsWrapper")->IsActiveSelf());
    // Back must be used up by the open panel and not also bring up the quit question behind it.
    EXPECT_FALSE(h.Find("QuitDialog")->IsActiveSelf()) << "the back key closed the panel only";
    h.Wait(0.6);
    h.Drag(200, 420, 330, 520, 6);
    // Exactly one: the drags made while a panel was up, two of them in the credits rows, must not
    // appear late once the canvas is free.
    EXPECT_EQ(holder->GetChildCount(), 1u) << "the canvas is free again";
  }
}

}  // namespace
}  // namespace shell
