// Choosing a language through the start scene's settings: every label of the start scene takes
// the new language's entry at once (Arabic joined and ordered for display), and the choice is
// kept for the next start.
#include <gtest/gtest.h>

#include <string>

#include "app/Harness.h"
#include "engine/core/Node.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/ui/Label.h"
#include "localization/xmlParser.h"
#include "shell/SceneNames.h"
#include "tests/engine/storage/TempFolder.h"

namespace {

std::string LabelOf(app::Harness& h, const std::string& path) {
  engine::Node* n = h.Find(path);
  const engine::ui::Label* label = n ? n->GetComponent<engine::ui::Label>() : nullptr;
  return label ? label->text : "(none)";
}

TEST(StartSceneLanguageTest, ChoosingArabicTurnsEveryLabelOfTheStartScene) {
  enginetest::TempFolder dir;
  app::HarnessOptions o;
  o.width = 720;
  o.height = 1280;
  o.dataDir = dir.Path();
  o.network = app::Network::Offline;
  o.scene = shell::SceneNames::StartScene;
  app::Harness h(o);
  ASSERT_TRUE(h.IsStarted()) << h.StartError();
  h.Frames(1);
  // Each label by its path and entry.
  const std::pair<const char*, int> labels[] = {
      {"StartButton/Label", 0}, {"MyWorksButton/Label", 1}, {"SettingsButton/Label", 2},
      {"QuitTitle", 6},         {"QuitYesButton/Label", 7}, {"QuitNoButton/Label", 8}};
  ASSERT_EQ(LabelOf(h, "StartButton/Label"), "Draw");
  ASSERT_TRUE(h.TapNode("SettingsButton"));
  h.Frames(1);
  ASSERT_TRUE(h.TapNode("LanguageButton"));
  h.Frames(1);
  ASSERT_TRUE(h.TapNode("ArabicButton"));
  h.Frames(2);
  EXPECT_EQ(engine::PreferenceStore::GetString("currentLanguage"), "Arabic");
  // The quit dialog's labels too, once it is open.
  ASSERT_TRUE(h.Key("Back"));
  h.Frames(1);
  localization::xmlParser* tables = h.Find("Localization")->GetComponent<localization::xmlParser>();
  for (const auto& [path, entry] : labels) {
    SCOPED_TRACE(path);
    const std::string arabic = tables->VratiMiTekst(entry);
    EXPECT_FALSE(arabic.empty());
    EXPECT_EQ(LabelOf(h, path), arabic);
  }
  EXPECT_NE(LabelOf(h, "StartButton/Label"), "Draw");
}

}  // namespace
