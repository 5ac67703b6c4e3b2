// The colour dialog's companion on the drawing screen as the app builds it: the delayed switch of
// backdrop and help dialog that the palette runs, and the help text alignment by language.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "drawing/ColorDialogHelper.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/storage/PreferenceStore.h"
#include "screen/FooterController.h"
#include "tests/scenes/DrawingScreenBed.h"

using bed::DrawingScreen;

TEST(ColorDialogHelperTest, ThePaletteSwitchesTheDialogsHalfASecondLater) {
  DrawingScreen s;
  const scenes::ColorDialogParts& colors = s.parts.colors;
  ASSERT_EQ(colors.helper->BackgroundObject.Get(), colors.backdrop.Get());
  ASSERT_EQ(colors.helper->rainbowModeHelpDialog.Get(), colors.helpDialog.Get());
  s.Frames(1);
  s.TapTab(3);
  ASSERT_TRUE(colors.dialog->IsActiveSelf());
  s.TapNode(colors.infoButton);
  s.Seconds(0.4);
  EXPECT_TRUE(colors.backdrop->IsActiveSelf());
  EXPECT_FALSE(colors.helpDialog->IsActiveSelf());
  s.Seconds(0.2);
  EXPECT_FALSE(colors.backdrop->IsActiveSelf());
  EXPECT_TRUE(colors.helpDialog->IsActiveSelf());
  // The footer's close of the help dialog shows the backdrop through the helper at once.
  s.footer->CloseHelperDialog();
  EXPECT_TRUE(colors.backdrop->IsActiveSelf());
}

TEST(ColorDialogHelperTest, TheHelpTextIsRightAlignedForArabicOnlyAndStaysOnItsCard) {
  const struct {
    std::optional<std::string> language;
    engine::TextAlignment alignment;
  } cases[] = {{"Arabic", engine::TextAlignment::Right},
               {"English", engine::TextAlignment::Left},
               {std::nullopt, engine::TextAlignment::Left}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.language.value_or("(none)"));
    bed::Options o;
    o.beforeBuild = [&c] {
      if (c.language) engine::PreferenceStore::SetString("currentLanguage", *c.language);
    };
    DrawingScreen s(o);
    const scenes::ColorDialogParts& colors = s.parts.colors;
    s.Frames(1);
    s.TapTab(3);
    ASSERT_TRUE(colors.dialog->IsActiveSelf());
    const engine::TextMesh* text = colors.helper->helperText.Get();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetAlignment(), c.alignment);
    // Shown, the help text lies within the help's card, on the side it is aligned to.
    colors.helpDialog->SetActive(true);
    engine::Node* card = colors.helpDialog->FindInSubtree("HelpCard");
    ASSERT_NE(card, nullptr);
    const engine::Sprite* picture = card->GetComponent<engine::SpriteRenderer>()->GetSprite();
    ASSERT_NE(picture, nullptr);
    const float cardHalf =
        0.5f * picture->rect.width / picture->pixelsPerUnit * card->GetLossyScale().x;
    const float cardX = card->GetPosition().x;
    engine::RenderQuad quad;
    ASSERT_TRUE(text->BuildQuad(quad));
    const float left = std::min(quad.p0.x, quad.p1.x), right = std::max(quad.p0.x, quad.p1.x);
    EXPECT_GE(left, cardX - cardHalf);
    EXPECT_LE(right, cardX + cardHalf);
    EXPECT_GT(quad.p3.y - quad.p0.y, 2.5f * 0.2f) << "the three lines are one block";
    if (c.alignment == engine::TextAlignment::Right) {
      EXPECT_GT(right, cardX + 0.5f * cardHalf) << "hangs from the right margin";
    } else {
      EXPECT_LT(left, cardX - 0.5f * cardHalf) << "hangs from the left margin";
    }
  }
  engine::PreferenceStore::Reset();
}
