// The background chooser: its ten elements, what a choice paints and marks, the pipette, and
// the restore from "lastBackgroundColor".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/PrefsConversions.h"
#include "tests/scenes/DrawingScreenBed.h"
#include "tools/SetBackgroundElements.h"

using bed::DrawingScreen;
using engine::Color;

namespace {

// Indexes of the elements whose mark image is active.
std::vector<int> Marked(engine::Node* holder) {
  // Child 0 of an element is its mark image. Indexes come out in ascending order, so callers can
  // compare the whole list: {3, 9} means elements 3 and 9 are marked and no other is.
  std::vector<int> out;
  for (size_t i = 0; i < holder->GetChildCount(); ++i)
    if (holder->GetChild(i)->GetChild(0)->IsActiveSelf()) out.push_back(static_cast<int>(i));
  return out;
}

}  // namespace

TEST(SetBackgroundElementsTest, BuildsTenElementsWithThePipetteLast) {
  DrawingScreen s;
  const tools::SetBackgroundElements* chooser = s.parts.footer.backgrounds.Get();
  engine::Node* holder = chooser->setBackgroundColor.Get();
  // Elements that are neither first nor last must still carry this sprite from the template.
  const engine::Sprite* templateMark =
      s.parts.footer.elementTemplate->GetChild(0)->GetComponent<engine::ui::Image>()->sprite.Get();
  // Asserted, not just expected: the loop below indexes children 0 to 9.
  ASSERT_EQ(holder->GetChildCount(), 10u);
  // Element 0 starts as the chosen one; the pipette's mark is active as well, because that image
  // shows its icon.
  EXPECT_EQ(Marked(holder), (std::vector<int>{0, 9}));
  for (int i = 0; i < 10; ++i) {
    engine::Node* e = holder->GetChild(static_cast<size_t>(i));
    EXPECT_EQ(e->GetName(), "BackgroundColorElement" + std::to_string(i));
    EXPECT_EQ(e->GetLocalScale(), (engine::Vector3{1, 1, 1}));
    auto* mark = e->GetChild(0)->GetComponent<engine::ui::Image>();
    const engine::Sprite* expected = i == 0   ? chooser->selectedColor.Get()
                                     : i == 9 ? chooser->pippete.Get()
                                              : templateMark;
    EXPECT_EQ(mark->sprite.Get(), expected) << i;
    // Child 1 is the colour swatch, which the pipette has no use for.
    EXPECT_EQ(e->GetChild(1)->IsActiveSelf(), i != 9) << i;
  }
  // The same colour that choosing element 3 must paint in the next test.
  EXPECT_EQ(holder->GetChild(3)->GetChild(1)->GetComponent<engine::ui::Image>()->color,
            bed::Hex("280202FF"));
}

TEST(SetBackgroundElementsTest, AChoicePaintsMarksClosesThePanelAndGivesDrawingBack) {
  const Color before{0.1f, 0.2f, 0.3f, 1};  // an earlier choice on the plane
  // Differs from the earlier choice, so a restored colour can't be confused with an untouched
  // plane.
  const Color stored{0.4f, 0.5f, 0.6f, 1};
  struct Case {
    int index;
    bool withStored;  // a colour under "lastBackgroundColor"
    Color painted;
    std::vector<int> marked;
    bool pickerOpen;
  };
  const Case cases[] = {
      {3, false, bed::Hex("280202FF"), {3, 9}, false},
      {0, false, {0, 0, 0, 1}, {0, 9}, false},
      {9, false, before, {9}, true},  // the pipette: the plane keeps its colour
      {-1, true, stored, {9}, false},
      {-1, false, {0, 0, 0, 0}, {9}, false},  // nothing stored: transparent black
      {12, false, before, {9}, false},        // outside the list: nothing painted
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("index " + std::to_string(c.index));
    // A new screen for each case, so marks and picker state don't carry over.
    DrawingScreen s;
    tools::SetBackgroundElements* chooser = s.parts.footer.backgrounds.Get();
    engine::Node* plane = s.parts.background.plane.Get();
    engine::Node* picker = s.parts.picker.dialog.Get();
    if (c.withStored) shell::PrefsConversions::SetColor("lastBackgroundColor", stored);
    s.Frames(1);
    // Painted after the first frame and before the choice, so the cases that paint nothing have a
    // known colour to keep.
    tools::SetBackgroundElements::PaintBackground(plane, before);
    // Opens the panel; otherwise finding it closed after the choice would prove nothing.
    s.TapTab(0);
    ASSERT_TRUE(s.backgroundPanel->IsActiveSelf());
    engine::Node* holder = chooser->setBackgroundColor.Get();
    // Real elements are clicked, which also checks that each button passes its own index; -1 and
    // 12 have no button and go straight to the method.
    if (c.index >= 0 && c.index < 10)
      holder->GetChild(static_cast<size_t>(c.index))->GetComponent<engine::ui::Button>()->Click();
    else
      chooser->SetBackgroundColor(c.index);
    EXPECT_EQ(s.BackgroundColor(), c.painted);
    // Choosing 3 turns {0, 9} into {3, 9}; a choice without a colour element leaves just the
    // pipette's {9}.
    EXPECT_EQ(Marked(holder), c.marked);
    EXPECT_EQ(chooser->chooseBackgroundOpened, c.pickerOpen);
    EXPECT_EQ(picker->IsActiveSelf(), c.pickerOpen);
    EXPECT_FALSE(s.backgroundPanel->IsActiveSelf());
    // Just past the half second after which drawing is given back.
    s.Seconds(0.55);
    EXPECT_FALSE(s.blocker->IsActiveSelf());
  }
}
