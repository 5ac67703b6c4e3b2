// The drawing screen's UI drawn incrementally: while a footer panel opens and shuts and the
// header slides out and back, every frame's composed screen equals a fresh render of the same
// state, and the frames of the slide recomposite only part of the screen.
#include <gtest/gtest.h>

#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "tests/scenes/DrawingScreenBed.h"

namespace {

using engine::Image;
using engine::RenderSystem;

int FirstDifference(const Image& a, const Image& b) {
  if (a.ByteSize() != b.ByteSize()) return 0;
  for (size_t i = 0; i < a.ByteSize(); ++i)
    if (a.Data()[i] != b.Data()[i]) return static_cast<int>(i);
  return -1;
}

TEST(DrawingScreenOverlayTest, PanelSlideComposesLikeAFreshRenderAtEveryFrame) {
  const int w = 1080, h = 1920;
  RenderSystem rs(w, h);  // the screen's renderer, made first so the screen's parts find it
  bed::DrawingScreen s;
  s.engine.SetRenderer(&rs);
  auto* canvas = s.parts.header.canvas->GetComponent<engine::ui::Canvas>();
  auto* header = s.header->GetComponent<engine::ui::RectTransform>();
  s.Frames(30);  // the screen settles

  // One frame, then the same state rendered from nothing by a renderer of its own.
  int frame = 0;
  int partial = 0;  // frames that recomposited less than the whole screen
  float lastY = header->anchoredPosition.y;
  int moves = 0;
  auto check = [&](const char* what) {
    ++frame;
    const int composed = rs.LastFrameStats().composedPixels;
    if (composed < w * h) ++partial;
    if (header->anchoredPosition.y != lastY) ++moves;
    lastY = header->anchoredPosition.y;
    RenderSystem fresh(w, h);
    fresh.AddOverlay(canvas);
    fresh.RenderFrame();
    const int at = FirstDifference(rs.ScreenImage(), fresh.ScreenImage());
    ASSERT_EQ(at, -1) << what << ", frame " << frame << ": pixel (" << at / 4 % w << ", "
                      << at / 4 / w << ") differs from a fresh render";
  };
  for (const char* what : {"opening the brushes panel", "shutting it"}) {
    const engine::Vector2 tab = s.PointOf(s.parts.footer.tabs[1].Get());
    for (int i = 0; i < 26 && !::testing::Test::HasFatalFailure(); ++i) {
      if (i == 0)
        s.Down(tab);
      else if (i == 1)
        s.Up(tab);
      else
        s.Frames(1);
      check(what);
    }
    if (::testing::Test::HasFatalFailure()) return;
  }
  EXPECT_FALSE(s.brushPanel->IsActiveSelf()) << "the panel is shut again";
  EXPECT_GE(moves, 20) << "the header slid out and back";
  EXPECT_GE(partial, 40) << "the slide recomposited only what changed";
}

}  // namespace
