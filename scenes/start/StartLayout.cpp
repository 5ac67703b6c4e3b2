// The title screen's two layouts, tall and wide, as places in canvas units.
#include "scenes/start/StartLayout.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "scenes/start/TitleMandala.h"

using engine::Vector2;

namespace scenes {
namespace {

constexpr float kMargin = 70.0f;  // around the mandala and at the screen's sides
constexpr float kTitleHeight = 170.0f;
constexpr float kTallTitleTop = 110.0f;  // tall: the title box's top below the screen's top
constexpr float kTallButtonsBottom = 110.0f;
constexpr Vector2 kButtonSize{300.0f, 280.0f};
constexpr float kButtonGap = 30.0f;
constexpr float kMaxTitleWidth = 1000.0f;
// Wide: the mandala's column is this share of the width; the title and buttons take the rest.
constexpr float kWideMandalaShare = 0.5f;
constexpr float kWideTitleAbove = 90.0f;  // the title's centre above the middle of the column
constexpr float kWideGap = 80.0f;         // between the title box and the buttons

// The width of one button for a column of that width: the whole size while three fit.
float ButtonWidth(float column) {
  return std::clamp((column - 2.0f * kMargin - 2.0f * kButtonGap) / 3.0f, 180.0f, kButtonSize.x);
}

void Put(engine::Node* node, Vector2 anchor, Vector2 position, Vector2 size) {
  auto* rect = node ? node->GetComponent<engine::ui::RectTransform>() : nullptr;
  if (!rect) return;
  rect->anchorMin = rect->anchorMax = anchor;
  rect->pivot = {0.5f, 0.5f};
  rect->anchoredPosition = position;
  rect->sizeDelta = size;
}

}  // namespace

bool StartLayout::IsWide(Vector2 canvasSize) { return canvasSize.x > 1.1f * canvasSize.y; }

StartLayout::Circle StartLayout::MandalaPlace(Vector2 canvasSize) {
  if (IsWide(canvasSize)) {
    const float column = kWideMandalaShare * canvasSize.x;
    const float radius = std::min(0.5f * column - kMargin, 0.5f * canvasSize.y - kMargin);
    return {{0.5f * column + 0.5f * kMargin, 0.5f * canvasSize.y}, std::max(0.0f, radius)};
  }
  const float top = kTallTitleTop + kTitleHeight;
  const float bottom = kTallButtonsBottom + kButtonSize.y + kMargin;
  const float radius =
      std::min(0.5f * canvasSize.x - kMargin, 0.5f * (canvasSize.y - top - bottom) - kMargin);
  return {{0.5f * canvasSize.x, bottom + 0.5f * (canvasSize.y - top - bottom)},
          std::max(0.0f, radius)};
}

void StartLayout::Apply(Vector2 canvasSize) {
  const bool wide = IsWide(canvasSize);
  const float column = wide ? (1.0f - kWideMandalaShare) * canvasSize.x : canvasSize.x;
  const float titleWidth = std::max(0.0f, std::min(kMaxTitleWidth, column - 2.0f * kMargin));
  const Vector2 buttonSize{ButtonWidth(column), kButtonSize.y};
  const float step = buttonSize.x + kButtonGap;
  engine::Node* buttons[] = {startButton.Get(), myWorksButton.Get(), settingsButton.Get()};
  if (wide) {
    const float x = kWideMandalaShare + 0.5f * (1.0f - kWideMandalaShare);
    const float titleY = kWideTitleAbove + 0.5f * kButtonSize.y;
    Put(title.Get(), {x, 0.5f}, {0.0f, titleY}, {titleWidth, kTitleHeight});
    const float buttonsY = titleY - 0.5f * kTitleHeight - kWideGap - 0.5f * kButtonSize.y;
    for (int i = 0; i < 3; ++i)
      Put(buttons[i], {x, 0.5f}, {step * static_cast<float>(i - 1), buttonsY}, buttonSize);
  } else {
    Put(title.Get(), {0.5f, 1.0f}, {0.0f, -kTallTitleTop - 0.5f * kTitleHeight},
        {titleWidth, kTitleHeight});
    for (int i = 0; i < 3; ++i)
      Put(buttons[i], {0.5f, 0.0f},
          {step * static_cast<float>(i - 1), kTallButtonsBottom + 0.5f * kButtonSize.y},
          buttonSize);
  }
}

void StartLayout::ApplyForScreen() {
  laidOutWidth = engine::Screen::width;
  laidOutHeight = engine::Screen::height;
  const engine::Node* node = GetNode();
  const auto* canvas = node ? node->GetComponentInParent<engine::ui::Canvas>() : nullptr;
  const float scale = canvas ? canvas->ScaleFactor() : 1.0f;
  if (scale <= 0.0f || laidOutHeight <= 0) return;
  const Vector2 canvasSize{static_cast<float>(laidOutWidth) / scale,
                           static_cast<float>(laidOutHeight) / scale};
  Apply(canvasSize);
  // The mandala is in the world: canvas units become pixels, then world units of the camera.
  TitleMandala* emblem = mandala.Get();
  const engine::Camera* cam = camera.Get();
  if (!emblem || !cam || cam->orthographicSize <= 0.0f) return;
  const float pixelsPerUnit = static_cast<float>(laidOutHeight) / (2.0f * cam->orthographicSize);
  const Circle place = MandalaPlace(canvasSize);
  const engine::Vector3 eye = cam->GetNode()->GetPosition();
  const float x = (place.centre.x * scale - 0.5f * laidOutWidth) / pixelsPerUnit + eye.x;
  const float y = (place.centre.y * scale - 0.5f * laidOutHeight) / pixelsPerUnit + eye.y;
  emblem->GetNode()->SetLocalPosition({x, y, 0.0f});
  emblem->SetRadius(place.radius * scale / pixelsPerUnit);
}

void StartLayout::OnEnable() { ApplyForScreen(); }

void StartLayout::Update() {
  if (engine::Screen::width != laidOutWidth || engine::Screen::height != laidOutHeight)
    ApplyForScreen();
}

}  // namespace scenes
