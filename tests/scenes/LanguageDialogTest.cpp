// The language dialog on the drawing screen as the app ships it, by the real pointer: reached
// from the settings panel, every label of the screen follows the chosen language (Arabic shaped
// and started at the right), the choice is kept for the next start, and every way out of the
// dialog closes it alone and gives the canvas back.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/Harness.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/render/TextMesh.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/ui/Label.h"
#include "localization/ArabicShaper.h"
#include "localization/LanguageTables.h"
#include "localization/Languages.h"
#include "localization/LocalizeText.h"
#include "localization/xmlParser.h"
#include "shell/CustomEvents.h"
#include "tests/scenes/PointerModes.h"

namespace {

using engine::Node;

// The dialogs and panels of the drawing screen whose texts are laid out only while shown.
constexpr const char* kDialogs[] = {"colorDialog",       "RainbowModeHelpDialog",
                                    "ColorPickerDialog", "ResetDialog",
                                    "QuitDialog",        "loadingScreen"};

// Texts that components set while the screen runs rather than from a fixed entry.
constexpr const char* kSetAtRunTime[] = {
    "HeaderText",  // the reset dialog's title: entry 67 or 75, by how it was opened
};

std::string TextOf(const Node& n) {
  if (const auto* label = n.GetComponent<engine::ui::Label>()) return label->text;
  if (const auto* mesh = n.GetComponent<engine::TextMesh>()) return mesh->GetText();
  return {};
}

// Every node with a text under the roots of the scene itself (not the panels that survive loads).
void TextNodes(Node* n, std::vector<Node*>& out) {
  if (n->GetComponent<engine::ui::Label>() || n->GetComponent<engine::TextMesh>()) out.push_back(n);
  for (size_t i = 0; i < n->GetChildCount(); ++i) TextNodes(n->GetChild(i), out);
}
std::vector<Node*> SceneTextNodes(engine::Engine& engine) {
  std::vector<Node*> out;
  for (const auto& root : engine.Roots())
    if (!root->SurvivesLoads()) TextNodes(root.get(), out);
  return out;
}

// The entry a text node shows: registered with the holder or filling itself; -1 for neither.
int EntryOf(const Node* n, const localization::xmlParser& holder) {
  for (const auto& t : holder.texts)
    if (t.textTransform.Get() == n) return t.xmlIndex;
  if (const auto* self = n->GetComponent<localization::LocalizeText>()) return self->TextValueInXML;
  return -1;
}

std::string Expected(const std::string& language, int entry) {
  const auto* table = localization::LanguageTables::Get(language);
  const std::string text =
      table ? table->entries.at(static_cast<size_t>(entry)).text : "<no table>";
  return language == "Arabic" ? localization::ArabicShaper::Shape(text, false, true) : text;
}

app::HarnessOptions DrawingScreen(scenes::PointerMode mode, const std::string& dataDir = {}) {
  app::HarnessOptions o = scenes::OptionsFor(mode);
  o.width = 540;
  o.height = 960;
  o.scene = "2. MainScene";
  o.dataDir = dataDir;
  return o;
}

// Settings, then its language row: the dialog is shown.
void OpenDialog(app::Harness& h) {
  ASSERT_TRUE(h.TapNode("SettingsButton"));
  h.Frames(1);
  ASSERT_TRUE(h.TapNode("LanguageButton"));
  h.Frames(1);
  ASSERT_TRUE(h.Find("DialogWrapper")->IsActiveSelf());
  ASSERT_FALSE(h.Find("SettingsWrapper")->IsActiveSelf());
}

class LanguageDialogTest : public ::testing::TestWithParam<scenes::PointerMode> {};
INSTANTIATE_TEST_SUITE_P(Pointer, LanguageDialogTest, scenes::kPointerModes,
                         scenes::PointerModeName);

TEST(LanguageLabelsTest, EveryFixedLabelOfTheScreensCarriesItsEntry) {
  for (const char* scene : {"1. StartScene", "2. MainScene", "3. ShareScene"}) {
    SCOPED_TRACE(scene);
    app::HarnessOptions o = DrawingScreen(scenes::PointerMode::Mouse);
    o.scene = scene;
    app::Harness h(o);
    ASSERT_TRUE(h.IsStarted()) << h.StartError();
    h.Frames(2);
    const auto* holder = h.Find("Localization")->GetComponent<localization::xmlParser>();
    ASSERT_NE(holder, nullptr);
    int labels = 0;
    for (Node* n : SceneTextNodes(h.GetEngine())) {
      if (TextOf(*n).empty()) continue;
      bool runTime = false;
      for (const char* name : kSetAtRunTime) runTime = runTime || n->GetName() == name;
      // The app's name is the same in every language.
      if (runTime || TextOf(*n) == "Mandalight") continue;
      ++labels;
      EXPECT_GE(EntryOf(n, *holder), 0)
          << n->GetName() << " shows \"" << TextOf(*n) << "\" with no entry";
    }
    EXPECT_GE(labels, 4);
  }
}

TEST(LanguageLabelsTest, EveryFixedLabelOfThePanelsFillsItself) {
  app::Harness h(DrawingScreen(scenes::PointerMode::Mouse));
  ASSERT_TRUE(h.IsStarted()) << h.StartError();
  h.Frames(1);
  // Texts that are no entry: set by the panels' components, or names the same in every
  // language (the app's, its version, the libraries', each language's own).
  const auto isFixedName = [](const std::string& name) {
    for (const char* n : {"currentLanguageText", "MusicStatus", "AppName", "Version", "NativeName"})
      if (name == n) return true;
    return name.rfind("Library", 0) == 0;
  };
  int labels = 0;
  for (const auto& root : h.GetEngine().Roots()) {
    if (!root->SurvivesLoads()) continue;
    std::vector<Node*> nodes;
    TextNodes(root.get(), nodes);
    for (Node* n : nodes) {
      if (TextOf(*n).empty() || isFixedName(n->GetName())) continue;
      ++labels;
      EXPECT_NE(n->GetComponent<localization::LocalizeText>(), nullptr)
          << root->GetName() << ": " << n->GetName() << " shows \"" << TextOf(*n)
          << "\" with no entry";
    }
  }
  EXPECT_GE(labels, 10);
}

TEST_P(LanguageDialogTest, ChoosingArabicTurnsEveryLabelOfTheScreenAndIsKept) {
  const std::string dir = ::testing::TempDir() + "language_dialog_" + std::to_string(::getpid());
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  {
    app::Harness h(DrawingScreen(GetParam(), dir));
    ASSERT_TRUE(h.IsStarted()) << h.StartError();
    h.Frames(2);
    OpenDialog(h);
    EXPECT_TRUE(h.Find("EnglishButton")->GetChild(1)->IsActiveSelf())
        << "the current language is marked";
    ASSERT_TRUE(h.TapNode("ArabicButton"));
    h.Frames(1);
    EXPECT_FALSE(h.Find("DialogWrapper")->IsActiveSelf());
    EXPECT_EQ(engine::PreferenceStore::GetString("currentLanguage"), "Arabic");

    // The screen's own texts switched at once; the dialogs' as soon as they are shown.
    for (const char* name : kDialogs) h.Find(name)->SetActive(true);
    h.Frames(1);
    const auto* holder = h.Find("Localization")->GetComponent<localization::xmlParser>();
    int checked = 0;
    for (Node* n : SceneTextNodes(h.GetEngine())) {
      const int entry = EntryOf(n, *holder);
      if (entry < 0) continue;
      ++checked;
      EXPECT_EQ(TextOf(*n), Expected("Arabic", entry)) << n->GetName();
      if (const auto* label = n->GetComponent<engine::ui::Label>()) {
        EXPECT_EQ(label->font, localization::Languages::FontsOf(localization::FontGroup::Standard))
            << n->GetName();
        if (n->GetName().find("NeverAsk") != std::string::npos) {
          EXPECT_EQ(label->alignment, engine::ui::TextAlign::Right)
              << n->GetName() << " starts at the right";
        }
      }
    }
    EXPECT_GE(checked, 20);
  }
  {
    // The next start opens in Arabic, whatever the device says.
    app::Harness again(DrawingScreen(GetParam(), dir));
    ASSERT_TRUE(again.IsStarted()) << again.StartError();
    again.Frames(2);
    EXPECT_EQ(engine::PreferenceStore::GetString("currentLanguage"), "Arabic");
    const auto* holder = again.Find("Localization")->GetComponent<localization::xmlParser>();
    ASSERT_FALSE(holder->texts.empty());
    for (const auto& t : holder->texts)
      EXPECT_EQ(TextOf(*t.textTransform.Get()), Expected("Arabic", t.xmlIndex)) << t.description;
  }
  std::filesystem::remove_all(dir);
}

TEST(LanguageLabelsTest, TheSettingsPanelShowsTheLanguageAFirstStartChose) {
  // The first start takes the device's language once the panel already exists.
  for (const char* scene : {"2. MainScene"}) {
    SCOPED_TRACE(scene);
    app::HarnessOptions o = DrawingScreen(scenes::PointerMode::Mouse);
    o.scene = scene;
    o.lang = "de";
    app::Harness h(o);
    ASSERT_TRUE(h.IsStarted()) << h.StartError();
    h.Frames(2);
    ASSERT_EQ(engine::PreferenceStore::GetString("currentLanguage"), "German");
    shell::CustomEvents::showSettingsEvent.Raise();
    h.Frames(1);
    Node* name = h.Find("currentLanguageText");
    Node* caption = h.Find("LanguageButton/Caption");
    ASSERT_TRUE(name && caption) << "the scene has the settings panel";
    EXPECT_EQ(name->GetComponent<engine::ui::Label>()->text, "Deutsch");
    EXPECT_EQ(caption->GetComponent<engine::ui::Label>()->text, Expected("German", 12));
  }
}

TEST_P(LanguageDialogTest, EveryWayOutClosesTheDialogAloneAndGivesTheCanvasBack) {
  const char* ways[] = {"close button", "back key", "tap beside"};
  for (const std::string way : ways) {
    SCOPED_TRACE(way);
    app::Harness h(DrawingScreen(GetParam()));
    ASSERT_TRUE(h.IsStarted()) << h.StartError();
    h.Frames(1);
    Node* steps = h.GetEngine().Find("HolderForStep(Clone)");
    OpenDialog(h);
    h.Wait(0.6);
    h.Drag(200, 420, 330, 520, 6);  // over the flags
    EXPECT_EQ(steps->GetChildCount(), 0u) << "no stroke through the dialog";
    EXPECT_TRUE(h.Find("DialogWrapper")->IsActiveSelf()) << "a drag over the flags chooses nothing";
    if (way == "close button") {
      ASSERT_TRUE(h.TapNode("CloseLanguageDialogButton"));
    } else if (way == "back key") {
      h.Key("Back");
    } else {
      h.Tap(270, 40);  // on the shade above the card
    }
    h.Frames(1);
    EXPECT_FALSE(h.Find("DialogWrapper")->IsActiveSelf());
    EXPECT_FALSE(h.Find("QuitDialog")->IsActiveSelf()) << "the dialog closed, nothing else opened";
    EXPECT_FALSE(h.Find("SettingsWrapper")->IsActiveSelf());
    EXPECT_EQ(engine::PreferenceStore::GetString("currentLanguage"), "English");
    h.Wait(0.6);
    h.Drag(200, 420, 330, 520, 6);
    EXPECT_EQ(steps->GetChildCount(), 1u) << "the canvas is free again";
  }
}

}  // namespace
