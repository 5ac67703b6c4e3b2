// The language dialog as its builder makes it, on a bare engine: the mark of the stored
// language, what choosing a language stores and raises, closing without a change, and one
// dialog per run however often it is built or enabled.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "localization/ArabicShaper.h"
#include "localization/LanguageDialogController.h"
#include "localization/Languages.h"
#include "scenes/SceneKit.h"
#include "scenes/language/LanguageDialogBuilder.h"
#include "shell/CustomEvents.h"
#include "tests/scenes/PrefsOnDisk.h"

using engine::Node;
using localization::LanguageDialogController;
using shell::CustomEvents;

namespace {

// Everything the dialog raises, in order.
class Raised : public engine::Component {
 public:
  ENGINE_COMPONENT(Raised)
  std::vector<std::string> events;
  void OnEnable() override {
    CustomEvents::changeLanguageEvent.Subscribe(this, &Raised::Change);
    CustomEvents::changeLanguageFlagInSettingsEvent.Subscribe(this, &Raised::Flag);
    CustomEvents::enableDrawingEvent.Subscribe(this, &Raised::EnableDrawing);
  }
  void OnDisable() override {
    CustomEvents::changeLanguageEvent.Unsubscribe(this, &Raised::Change);
    CustomEvents::changeLanguageFlagInSettingsEvent.Unsubscribe(this, &Raised::Flag);
    CustomEvents::enableDrawingEvent.Unsubscribe(this, &Raised::EnableDrawing);
  }
  void Change() { events.push_back("changeLanguage"); }
  void Flag(const std::string& language) { events.push_back("flag " + language); }
  void EnableDrawing() { events.push_back("enableDrawing"); }
};

struct Dialog {
  bed::PrefsOnDisk prefs{"language_dialog"};
  engine::Engine engine;
  scenes::LanguageDialogParts p;
  Raised* raised = nullptr;
  // With a table holder, as every scene has one; it repairs a blank stored language to English.
  explicit Dialog(const std::string& storedLanguage, bool withHolder = true) {
    engine::PreferenceStore::Reset();
    EXPECT_TRUE(prefs.Open());
    if (!storedLanguage.empty())
      engine::PreferenceStore::SetString("currentLanguage", storedLanguage);
    if (engine::Application::assetPath.empty())
      engine::Application::assetPath = MANDALIGHT_BUILD_ASSET_DIR;
    engine.BeginBuild();
    if (withHolder) scenes::CreateTableHolder();
    p = scenes::BuildLanguageDialog();
    raised = Node::Create("Raised")->AddComponent<Raised>();
    engine.EndBuild();
    engine.Frame(1.0 / 60);
    raised->events.clear();
  }
  bool IsShown() const { return p.dialogWrapper->IsActiveSelf(); }
  std::vector<int> Marked() const {
    std::vector<int> out;
    for (size_t i = 0; i < p.flags.size(); ++i)
      if (p.flags[i]->GetChild(1)->IsActiveSelf()) out.push_back(static_cast<int>(i));
    return out;
  }
  void Tap(const engine::Ref<Node>& node) { node->GetComponent<engine::ui::Button>()->Click(); }
  // The language the preference file on disk holds.
  std::string OnDisk() const {
    std::ifstream in(prefs.dir + "/prefs.json");
    const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    return doc.is_object() && doc.contains("currentLanguage")
               ? doc["currentLanguage"].get<std::string>()
               : "<none>";
  }
};

TEST(LanguageDialogControllerTest, ShowingMarksTheStoredLanguageAlone) {
  struct Case {
    const char* stored;
    bool withHolder;
    std::vector<int> marked;
  };
  const Case cases[] = {
      {"Thai", true, {8}},    {"English", true, {0}}, {"Korean", true, {15}},
      {"", false, {}},         // nothing stored (and no holder to store English): no mark
      {"Klingon", false, {}},  // a value that is no language
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    Dialog d(c.stored, c.withHolder);
    EXPECT_FALSE(d.IsShown());
    CustomEvents::showLanguageDialogEvent.Raise();
    EXPECT_TRUE(d.IsShown());
    EXPECT_EQ(d.Marked(), c.marked);
    // The table holder reapplies the stored language once; the settings panel hears it.
    EXPECT_EQ(d.raised->events,
              (std::vector<std::string>{"changeLanguage", std::string("flag ") + c.stored}));
  }
}

TEST(LanguageDialogControllerTest, ChoosingALanguageStoresItFlushedTellsEveryoneAndHides) {
  struct Case {
    const char* stored;
    int tapped;
    const char* chosen;
  };
  const Case cases[] = {
      {"English", 6, "Arabic"},
      {"Arabic", 6, "Arabic"},  // the language already current goes the same way
      {"", 14, "Chinese"},
      {"German", 0, "English"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chosen);
    Dialog d(c.stored);
    CustomEvents::showLanguageDialogEvent.Raise();
    d.raised->events.clear();
    d.Tap(d.p.flags[static_cast<size_t>(c.tapped)]);
    EXPECT_EQ(engine::PreferenceStore::GetString("currentLanguage"), c.chosen);
    EXPECT_EQ(d.OnDisk(), c.chosen);  // flushed
    EXPECT_EQ(d.raised->events,
              (std::vector<std::string>{"changeLanguage", std::string("flag ") + c.chosen,
                                        "enableDrawing", "enableDrawing"}));
    EXPECT_FALSE(d.IsShown());
    // The marks are set anew on the next showing.
    CustomEvents::showLanguageDialogEvent.Raise();
    EXPECT_EQ(d.Marked(), std::vector<int>{c.tapped});
  }
}

TEST(LanguageDialogControllerTest, ClosingChangesNothingAndGivesDrawingBack) {
  struct Case {
    const char* how;
    void (*close)(Dialog&);
  };
  const Case cases[] = {
      {"close button", [](Dialog& d) { d.Tap(d.p.closeButton); }},
      {"a tap beside the card", [](Dialog& d) { d.Tap(d.p.shade); }},
      {"hideLanguageDialogEvent", [](Dialog&) { CustomEvents::hideLanguageDialogEvent.Raise(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    Dialog d("French");
    CustomEvents::showLanguageDialogEvent.Raise();
    d.raised->events.clear();
    c.close(d);
    EXPECT_FALSE(d.IsShown());
    EXPECT_EQ(d.raised->events, std::vector<std::string>{"enableDrawing"});
    EXPECT_EQ(engine::PreferenceStore::GetString("currentLanguage"), "French");
    EXPECT_EQ(d.OnDisk(), "<none>");  // nothing written
  }
}

TEST(LanguageDialogControllerTest, OneDialogPerRunAnsweringEachRaiseOnce) {
  Dialog d("Polish");
  // A second build, as the next scene's settings panel makes it, answers the same dialog.
  const scenes::LanguageDialogParts again = scenes::BuildLanguageDialog();
  EXPECT_EQ(again.controller.Get(), d.p.controller.Get());
  // Its node survives scene loads; enabling it again does not make it answer twice.
  EXPECT_TRUE(d.p.root->SurvivesLoads());
  d.p.root->SetActive(false);
  d.p.root->SetActive(true);
  d.raised->events.clear();
  CustomEvents::showLanguageDialogEvent.Raise();
  EXPECT_EQ(d.raised->events, (std::vector<std::string>{"changeLanguage", "flag Polish"}));
}

TEST(LanguageDialogControllerTest, EveryFlagShowsItsPictureAndItsLanguagesOwnName) {
  Dialog d("English");
  const auto& languages = localization::Languages::All();
  for (size_t i = 0; i < d.p.flags.size(); ++i) {
    SCOPED_TRACE(languages[i].englishName);
    Node* flag = d.p.flags[i].Get();
    EXPECT_EQ(flag->GetName(), std::string(languages[i].englishName) + "Button");
    EXPECT_EQ(flag->GetParent(), d.p.flagsHolder.Get());
    const auto* picture = flag->GetChild(0)->GetComponent<engine::ui::Image>();
    ASSERT_NE(picture, nullptr);
    ASSERT_TRUE(picture->sprite);
    EXPECT_EQ(picture->sprite->name, "flag" + std::to_string(i));
    const auto* name = flag->GetChild(2)->GetComponent<engine::ui::Label>();
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text, localization::ArabicShaper::Shape(languages[i].nativeName, false, false));
  }
}

}  // namespace
