// The colour dialog's companion: the delayed switch of backdrop and help dialog that the palette
// runs, and the help text alignment by language.
#include <gtest/gtest.h>

#include <optional>

#include "drawing/ColorDialogHelper.h"
#include "engine/render/TextMesh.h"
#include "tests/drawing/PickerFixture.h"

TEST(ColorDialogHelperTest, ThePaletteSwitchesTheDialogsHalfASecondLater) {
  fixture::PickerScreen s;
  s.engine.BeginBuild();
  engine::Node* backdrop = engine::Node::Create("BackgroundObject");
  engine::Node* help = engine::Node::Create("RainbowModeHelpDialog");
  help->SetActive(false);
  auto* helper = s.palette->GetNode()->AddComponent<drawing::ColorDialogHelper>();
  helper->BackgroundObject = backdrop;
  helper->rainbowModeHelpDialog = help;
  s.palette->dialogHelper = helper;
  s.footer->colorDialogHelperController = helper;
  s.engine.EndBuild();
  s.Frames(1);
  s.palette->ClickOn("InfoRainbowModeButton");
  s.Seconds(0.4);
  EXPECT_TRUE(backdrop->IsActiveSelf());
  EXPECT_FALSE(help->IsActiveSelf());
  s.Seconds(0.2);
  EXPECT_FALSE(backdrop->IsActiveSelf());
  EXPECT_TRUE(help->IsActiveSelf());
  // The footer's close of the help dialog shows the backdrop through the helper at once.
  s.footer->CloseHelperDialog();
  EXPECT_TRUE(backdrop->IsActiveSelf());
}

TEST(ColorDialogHelperTest, TheHelpTextIsRightAlignedForArabicOnly) {
  const struct {
    std::optional<std::string> language;
    engine::TextAlignment alignment;
  } cases[] = {{"Arabic", engine::TextAlignment::Right},
               {"English", engine::TextAlignment::Left},
               {std::nullopt, engine::TextAlignment::Left}};
  for (const auto& c : cases) {
    engine::Engine engine;
    engine::PreferenceStore::DeleteAll();
    if (c.language) engine::PreferenceStore::SetString("currentLanguage", *c.language);
    engine.BeginBuild();
    engine::Node* n = engine::Node::Create("ColorDialogHelper");
    auto* text = engine::Node::Create("helperText", n)->AddComponent<engine::TextMesh>();
    n->AddComponent<drawing::ColorDialogHelper>()->helperText = text;
    engine.EndBuild();
    EXPECT_EQ(text->GetAlignment(), c.alignment) << c.language.value_or("(none)");
  }
  engine::PreferenceStore::DeleteAll();
}
