// BoxColiderSizeFitter: the end-of-frame refit of a panel's collider width. Height and centre
// stay as the scene set them.
#include "screen/BoxColiderSizeFitter.h"

#include <charconv>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace screen {
namespace {

// The shortest text that reads back as the same float ("1200", "600.5").
std::string FloatText(float value) {
  char buffer[32] = {};
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

}  // namespace

void BoxColiderSizeFitter::OnEnable() {
  engine::Node* node = GetNode();
  const std::string& name = node->GetName();
  rect = node->GetComponent<engine::ui::RectTransform>();
  boxColider = node->GetComponent<engine::BoxCollider>();
  engine::Log::Message("BoxColiderSizeFitter " + name);
  if (!rect) engine::Log::Message("BoxColiderSizeFitter rect je null" + name);
  if (!boxColider) engine::Log::Message("BoxColiderSizeFitter boxColider je null" + name);
  StartTask(FindWidth(), "FindWidth");
}

engine::Task BoxColiderSizeFitter::FindWidth() {
  co_await engine::EndOfFrame{};
  engine::ui::RectTransform* r = rect.Get();
  engine::BoxCollider* box = boxColider.Get();
  if (!r || !box) co_return;
  // The rectangle in canvas units: its pixel size over the canvas's pixels per unit.
  const engine::ui::Canvas* canvas = r->GetCanvas();
  const float scale = canvas ? canvas->ScaleFactor() : 1.0f;
  const float width = r->ScreenRect().width / scale;
  const float xMax = width * (1.0f - r->pivot.x);  // the right edge, relative to the pivot
  engine::Log::Message("BoxColiderSizeFitter Prosao proveru" + GetNode()->GetName() +
                       " width je--> " + FloatText(2.0f * xMax));
  box->size = {width, box->size.y, 0.0f};
}

}  // namespace screen
