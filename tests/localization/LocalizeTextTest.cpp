// A label that fills itself from the language table: its text, font and alignment in several
// languages, waiting for a table holder, which holder it takes, and when it follows a change of
// language. Built on a bare engine with the app's own tables.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/ui/Label.h"
#include "localization/ArabicShaper.h"
#include "localization/LanguageTables.h"
#include "localization/Languages.h"
#include "localization/LocalizeText.h"
#include "localization/xmlParser.h"
#include "scenes/SceneKit.h"
#include "shell/CustomEvents.h"
#include "shell/SettingsControllerFirstScene.h"

namespace {

using engine::Node;
using engine::ui::Label;
using engine::ui::TextAlign;
using localization::FontGroup;
using localization::Languages;
using localization::LocalizeText;
using localization::xmlParser;

constexpr double kDt = 1.0 / 60.0;
constexpr int kEntry = 12;  // "Language"

// The text of an entry as the app's table for language holds it.
std::string Entry(const std::string& language, int index) {
  const localization::LanguageTable* table = localization::LanguageTables::Get(language);
  return table ? table->entries.at(static_cast<size_t>(index)).text : std::string("<no table>");
}

// A bare engine with the app's assets and the stored language; a label with LocalizeText.
struct Bed {
  engine::Engine engine;
  Label* label = nullptr;
  LocalizeText* localize = nullptr;
  explicit Bed(const std::string& language) {
    engine::PreferenceStore::Reset();
    if (!language.empty()) engine::PreferenceStore::SetString("currentLanguage", language);
    if (engine::Application::assetPath.empty())
      engine::Application::assetPath = MANDALIGHT_BUILD_ASSET_DIR;
    localization::LanguageTables::Forget();
  }
  ~Bed() { engine::PreferenceStore::Reset(); }
  // The label under a canvas-less node, as the scene sets it up.
  void AddLabel(TextAlign alignment, bool bold = true) {
    Node* n = scenes::UiNode("Caption", nullptr, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    label = scenes::AddLabel(n, "Scene text", 40);
    label->alignment = alignment;
    localize = n->AddComponent<LocalizeText>();
    localize->TextValueInXML = kEntry;
    localize->zameniFont = bold;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(kDt);
  }
};

TEST(LocalizeTextTest, ALabelTakesItsLanguagesTextFontAndDirection) {
  struct Case {
    const char* language;
    bool bold;
    TextAlign sceneAlignment;
    FontGroup font;
    TextAlign alignment;
  };
  const Case cases[] = {
      {"English", true, TextAlign::Left, FontGroup::Bold, TextAlign::Left},
      {"German", true, TextAlign::Center, FontGroup::Bold, TextAlign::Center},
      {"German", false, TextAlign::Center, FontGroup::Standard, TextAlign::Center},
      {"Korean", true, TextAlign::Right, FontGroup::Bold, TextAlign::Right},
      {"Chinese", true, TextAlign::Center, FontGroup::Standard, TextAlign::Center},
      {"Russian", true, TextAlign::Left, FontGroup::Standard, TextAlign::Left},
      {"Thai", false, TextAlign::Left, FontGroup::Thai, TextAlign::Left},
      // Arabic reads from the right: a text the scene starts at the left starts at the right.
      {"Arabic", true, TextAlign::Left, FontGroup::Standard, TextAlign::Right},
      {"Arabic", true, TextAlign::Center, FontGroup::Standard, TextAlign::Center},
      {"Arabic", true, TextAlign::Right, FontGroup::Standard, TextAlign::Right},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.language) + (c.bold ? " bold" : ""));
    Bed b(c.language);
    b.engine.BeginBuild();
    scenes::CreateTableHolder();
    b.AddLabel(c.sceneAlignment, c.bold);
    b.engine.EndBuild();
    const std::string text = Entry(c.language, kEntry);
    EXPECT_EQ(b.label->text, c.language == std::string("Arabic")
                                 ? localization::ArabicShaper::Shape(text, false, true)
                                 : text);
    EXPECT_NE(b.label->text, "Scene text");
    EXPECT_EQ(b.label->font, Languages::FontsOf(c.font));
    EXPECT_EQ(b.label->alignment, c.alignment);
  }
}

TEST(LocalizeTextTest, ALabelEnabledBeforeAnyHolderFillsOnTheFirstFrameWithOne) {
  Bed b("French");
  b.engine.BeginBuild();
  b.AddLabel(TextAlign::Center);
  b.engine.EndBuild();
  b.Frames(3);
  EXPECT_EQ(b.label->text, "Scene text");  // no holder yet: the scene's text stays
  scenes::CreateTableHolder();             // the scene's holder comes
  EXPECT_EQ(b.label->text, "Scene text");
  b.Frames(1);
  EXPECT_EQ(b.label->text, Entry("French", kEntry));
  // Filled once, the waiting is over: a text put there later stays.
  b.label->text = "Set later";
  b.Frames(3);
  EXPECT_EQ(b.label->text, "Set later");
}

TEST(LocalizeTextTest, TheSettingsPanelsHolderComesFirstWhileItLives) {
  Bed b("German");
  b.engine.BeginBuild();
  Node::Create("Settings")->AddComponent<shell::SettingsControllerFirstScene>();
  xmlParser* scene = scenes::CreateTableHolder();
  scene->BoldFont = "the scene's bold font";
  Node* earlier = Node::Create("EarlierScene");
  auto* panels = earlier->AddComponent<xmlParser>();
  panels->BoldFont = "the panel's bold font";
  b.AddLabel(TextAlign::Center);
  b.engine.EndBuild();
  shell::SettingsControllerFirstScene::instance->xmlParserController = panels;
  b.localize->LocalizeCurrentText();
  EXPECT_EQ(b.label->font, "the panel's bold font");
  // Once that holder's node is gone it counts as none, and the scene's own is taken.
  engine::Object::Destroy(earlier);
  b.Frames(1);
  b.localize->LocalizeCurrentText();
  EXPECT_EQ(b.label->font, "the scene's bold font");
  EXPECT_EQ(b.label->text, Entry("German", kEntry));
}

TEST(LocalizeTextTest, AnEnabledLabelFollowsALanguageChangeWhenAskedOrEnabledAgain) {
  Bed b("English");
  b.engine.BeginBuild();
  scenes::CreateTableHolder();
  b.AddLabel(TextAlign::Center);
  b.engine.EndBuild();
  ASSERT_EQ(b.label->text, Entry("English", kEntry));

  engine::PreferenceStore::SetString("currentLanguage", "Spanish");
  shell::CustomEvents::changeLanguageEvent.Raise();
  EXPECT_EQ(b.label->text, Entry("English", kEntry));  // not by the change alone
  shell::CustomEvents::localizationLoadedEvent.Raise();
  EXPECT_EQ(b.label->text, Entry("Spanish", kEntry));

  engine::PreferenceStore::SetString("currentLanguage", "Italian");
  b.label->GetNode()->SetActive(false);
  shell::CustomEvents::localizationLoadedEvent.Raise();  // a disabled label does not listen
  EXPECT_EQ(b.label->text, Entry("Spanish", kEntry));
  b.label->GetNode()->SetActive(true);
  EXPECT_EQ(b.label->text, Entry("Italian", kEntry));
}

}  // namespace
