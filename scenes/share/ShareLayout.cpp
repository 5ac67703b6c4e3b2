// The share screen's two layouts, tall and wide, as tables of places in canvas units.
#include "scenes/share/ShareLayout.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

using engine::Vector2;

namespace scenes {
namespace {

constexpr float kHeaderHeight = 170.0f;  // the bar along the top, as on the drawing screen
constexpr float kMargin = 60.0f;         // around the work
// Tall: the canvas units kept above the work (header, title, note) and below it (buttons).
constexpr float kTallAbove = 470.0f;
constexpr float kTallBelow = 430.0f;
constexpr float kColumnMargin = 80.0f;  // wide: the text column's margins, both sides together
constexpr float kMaxTextWidth = 1000.0f;
constexpr Vector2 kButtonSize{440.0f, 250.0f};
constexpr float kButtonGap = 30.0f;

// Where one part goes: its centre at a point of the canvas (0..1) moved by position, of that
// size; a width of 0 takes the text column's width.
struct Place {
  Vector2 anchor;
  Vector2 position;
  Vector2 size;
};

struct Layout {
  Place title, note, wallpaper, newDrawing;
  Vector2 workAnchor;
  Vector2 workPosition;
};

// Tall: title and note under the header, the work centred, the buttons side by side below.
constexpr float kTallButtonX = 0.5f * (kButtonSize.x + kButtonGap);
constexpr Layout kTall = {
    {{0.5f, 1.0f}, {0.0f, -295.0f}, {0.0f, 90.0f}},
    {{0.5f, 1.0f}, {0.0f, -395.0f}, {0.0f, 100.0f}},
    {{0.5f, 0.0f}, {-kTallButtonX, 275.0f}, kButtonSize},
    {{0.5f, 0.0f}, {kTallButtonX, 275.0f}, kButtonSize},
    {0.5f, 0.5f},
    {0.0f, 0.5f * (kTallBelow - kTallAbove)},
};

// Wide: the work centred in the left half below the header; the title, the note and the
// buttons in the right half. Positions are from the middle of the space under the header.
constexpr float kBelowHeader = -0.5f * kHeaderHeight;
constexpr Layout kWide = {
    {{0.75f, 0.5f}, {0.0f, kBelowHeader + 305.0f}, {0.0f, 90.0f}},
    {{0.75f, 0.5f}, {0.0f, kBelowHeader + 200.0f}, {0.0f, 100.0f}},
    {{0.75f, 0.5f}, {-kTallButtonX, kBelowHeader - 110.0f}, kButtonSize},
    {{0.75f, 0.5f}, {kTallButtonX, kBelowHeader - 110.0f}, kButtonSize},
    {0.25f, 0.5f},
    {0.0f, kBelowHeader},
};
// Wide but too narrow for the buttons side by side: one above the other.
constexpr Place kWideStackedWallpaper = {{0.75f, 0.5f}, {0.0f, kBelowHeader - 20.0f}, kButtonSize};
constexpr Place kWideStackedNew = {
    {0.75f, 0.5f}, {0.0f, kBelowHeader - 20.0f - kButtonSize.y - kButtonGap}, kButtonSize};

float TallSide(Vector2 canvasSize) {
  return std::min(canvasSize.x - 2.0f * kMargin, canvasSize.y - kTallAbove - kTallBelow);
}
float WideSide(Vector2 canvasSize) {
  return std::min(canvasSize.y - kHeaderHeight - 2.0f * kMargin,
                  0.5f * canvasSize.x - 2.0f * kMargin);
}
// The layout that shows the work larger: wide on landscape screens, and on nearly square ones.
bool IsWide(Vector2 canvasSize) { return WideSide(canvasSize) > TallSide(canvasSize); }

float TextWidth(Vector2 canvasSize) {
  const float column = IsWide(canvasSize) ? 0.5f * canvasSize.x : canvasSize.x;
  return std::max(0.0f, std::min(kMaxTextWidth, column - kColumnMargin));
}

void Put(engine::Node* node, const Place& place, float textWidth) {
  auto* rect = node ? node->GetComponent<engine::ui::RectTransform>() : nullptr;
  if (!rect) return;
  rect->anchorMin = rect->anchorMax = place.anchor;
  rect->pivot = {0.5f, 0.5f};
  rect->anchoredPosition = place.position;
  rect->sizeDelta = {place.size.x > 0.0f ? place.size.x : textWidth, place.size.y};
}

}  // namespace

float ShareLayout::WorkSide(Vector2 canvasSize) {
  return std::max(0.0f, IsWide(canvasSize) ? WideSide(canvasSize) : TallSide(canvasSize));
}

void ShareLayout::Apply(Vector2 canvasSize) {
  const bool wide = IsWide(canvasSize);
  const Layout& l = wide ? kWide : kTall;
  const float textWidth = TextWidth(canvasSize);
  Put(title.Get(), l.title, textWidth);
  Put(note.Get(), l.note, textWidth);
  const bool stacked =
      wide && 0.5f * canvasSize.x - kColumnMargin < 2.0f * kButtonSize.x + kButtonGap;
  Put(wallpaperButton.Get(), stacked ? kWideStackedWallpaper : l.wallpaper, textWidth);
  Put(newButton.Get(), stacked ? kWideStackedNew : l.newDrawing, textWidth);
  const float side = WorkSide(canvasSize);
  Put(imageHolder.Get(), {l.workAnchor, l.workPosition, {side, side}}, textWidth);
}

void ShareLayout::ApplyForScreen() {
  laidOutWidth = engine::Screen::width;
  laidOutHeight = engine::Screen::height;
  const engine::Node* node = GetNode();
  const auto* canvas = node ? node->GetComponentInParent<engine::ui::Canvas>() : nullptr;
  const float scale = canvas ? canvas->ScaleFactor() : 1.0f;
  if (scale <= 0.0f) return;
  Apply({static_cast<float>(laidOutWidth) / scale, static_cast<float>(laidOutHeight) / scale});
}

void ShareLayout::OnEnable() { ApplyForScreen(); }

void ShareLayout::Update() {
  if (engine::Screen::width != laidOutWidth || engine::Screen::height != laidOutHeight)
    ApplyForScreen();
}

}  // namespace scenes
