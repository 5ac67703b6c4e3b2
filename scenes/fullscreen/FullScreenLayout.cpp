// The viewer's two layouts, tall and wide, as tables of places in canvas units.
#include "scenes/fullscreen/FullScreenLayout.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

using engine::Vector2;

namespace scenes {
namespace {

constexpr float kHeaderHeight = 170.0f;  // the bar along the top, as on the other screens
constexpr float kMargin = 50.0f;         // around the work
constexpr Vector2 kButtonSize{320.0f, 250.0f};
constexpr float kButtonGap = 30.0f;
// Tall and narrow: the row's buttons narrow down to fit, with these gaps and edges.
constexpr float kNarrowGap = 16.0f;
constexpr float kNarrowEdge = 20.0f;
constexpr float kButtonsBottom = 80.0f;  // tall: the row's bottom edge above the screen's
// Tall: the canvas units kept above the work (the header) and below it (the row of buttons).
constexpr float kTallAbove = kHeaderHeight + kMargin;
constexpr float kTallBelow = kButtonsBottom + kButtonSize.y + kMargin;
// Wide: the column of buttons on the right, margins included.
constexpr float kColumnWidth = kButtonSize.x + 2.0f * kMargin;
constexpr float kColumnGap = 80.0f;  // wide: between the work and the column
constexpr Vector2 kDialogPanel{900.0f, 560.0f};

float TallSide(Vector2 canvasSize) {
  return std::min(canvasSize.x - 2.0f * kMargin, canvasSize.y - kTallAbove - kTallBelow);
}
float WideSide(Vector2 canvasSize) {
  return std::min(canvasSize.y - kHeaderHeight - 2.0f * kMargin,
                  canvasSize.x - kColumnWidth - 2.0f * kMargin);
}

// Where one part goes: its centre at a point of the canvas (0..1) moved by position, of that size.
void Put(engine::Node* node, Vector2 anchor, Vector2 position, Vector2 size) {
  auto* rect = node ? node->GetComponent<engine::ui::RectTransform>() : nullptr;
  if (!rect) return;
  rect->anchorMin = rect->anchorMax = anchor;
  rect->pivot = {0.5f, 0.5f};
  rect->anchoredPosition = position;
  rect->sizeDelta = size;
}

}  // namespace

bool FullScreenLayout::IsWide(Vector2 canvasSize) {
  return WideSide(canvasSize) > TallSide(canvasSize);
}

float FullScreenLayout::WorkSide(Vector2 canvasSize) {
  return std::max(0.0f, IsWide(canvasSize) ? WideSide(canvasSize) : TallSide(canvasSize));
}

void FullScreenLayout::Apply(Vector2 canvasSize) {
  const float side = WorkSide(canvasSize);
  engine::Node* buttons[] = {continueButton.Get(), wallpaperButton.Get(), deleteButton.Get()};
  Vector2 workAnchor{0.5f, 0.5f};
  Vector2 workPosition{0.0f, 0.5f * (kTallBelow - kTallAbove)};
  if (IsWide(canvasSize)) {
    // The work and the column side by side below the header, the pair centred across the
    // screen; the column's buttons one above the other.
    const float pair = side + kColumnGap + kButtonSize.x;
    const float start = 0.5f * (canvasSize.x - pair);
    workAnchor = {0.0f, 0.5f};
    workPosition = {start + 0.5f * side, -0.5f * kHeaderHeight};
    const float columnX = start + side + kColumnGap + 0.5f * kButtonSize.x;
    const float step = kButtonSize.y + kButtonGap;
    for (int i = 0; i < 3; ++i)
      Put(buttons[i], {0.0f, 0.5f}, {columnX, -0.5f * kHeaderHeight + (1 - i) * step}, kButtonSize);
  } else {
    const bool roomy = 3.0f * kButtonSize.x + 2.0f * (kButtonGap + kMargin) <= canvasSize.x;
    const float gap = roomy ? kButtonGap : kNarrowGap;
    const float width =
        roomy ? kButtonSize.x : (canvasSize.x - 2.0f * kNarrowEdge - 2.0f * kNarrowGap) / 3.0f;
    const float step = width + gap;
    for (int i = 0; i < 3; ++i)
      Put(buttons[i], {0.5f, 0.0f}, {(i - 1) * step, kButtonsBottom + 0.5f * kButtonSize.y},
          {width, kButtonSize.y});
  }
  Put(imageHolder.Get(), workAnchor, workPosition, {side, side});
  Put(tempLoader.Get(), workAnchor, workPosition, {side, side});
  // The dialog's panel keeps its size while the screen has room for it.
  const Vector2 panel{std::min(kDialogPanel.x, canvasSize.x - 2.0f * kMargin), kDialogPanel.y};
  Put(dialogPanel.Get(), {0.5f, 0.5f}, {0.0f, 0.0f}, panel);
}

void FullScreenLayout::ApplyForScreen() {
  laidOutWidth = engine::Screen::width;
  laidOutHeight = engine::Screen::height;
  const engine::Node* node = GetNode();
  const auto* canvas = node ? node->GetComponentInParent<engine::ui::Canvas>() : nullptr;
  const float scale = canvas ? canvas->ScaleFactor() : 1.0f;
  if (scale <= 0.0f) return;
  Apply({static_cast<float>(laidOutWidth) / scale, static_cast<float>(laidOutHeight) / scale});
}

void FullScreenLayout::OnEnable() { ApplyForScreen(); }

void FullScreenLayout::Update() {
  if (engine::Screen::width != laidOutWidth || engine::Screen::height != laidOutHeight)
    ApplyForScreen();
}

}  // namespace scenes
