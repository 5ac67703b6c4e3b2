// The toast: its node, its layout from the text, and the fade as a frame task (so that the
// windowed loop, which sleeps while nothing is due, keeps drawing while it fades).
#include "platform/Toast.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/storage/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "localization/Languages.h"
#include "localization/xmlParser.h"

namespace platform {
namespace {

constexpr float kBottomMargin = 40.0f;   // canvas units from the bottom edge to the box
constexpr float kMaxTextWidth = 820.0f;  // canvas units; longer texts wrap
constexpr float kPaddingX = 48.0f;
constexpr float kPaddingY = 22.0f;
constexpr int kFontSize = 40;
constexpr engine::Color kBoxColor{1.0f, 1.0f, 1.0f, 1.0f};  // the panel picture's own colours
constexpr engine::Color kTextColor{1.0f, 1.0f, 1.0f, 1.0f};
const char* const kTaskName = "Toast";

engine::Sprite* PanelSprite(engine::Engine& engine) {
  engine::Texture2D* texture = engine::Resources::LoadTexture("ui/panel");
  if (!texture) return nullptr;
  auto* sprite = engine.CreateAsset<engine::Sprite>(texture);
  sprite->borderLeft = sprite->borderRight = sprite->borderTop = sprite->borderBottom = 56.0f;
  return sprite;
}

engine::Ref<Toast>& Current() {
  static engine::Ref<Toast> current;
  return current;
}

}  // namespace

// Builds a root with the canvas and the Toast component, a box under it and the label inside the
// box. The component belongs on the root: hiding a message deactivates the box, and FitBoxToText
// looks for the Canvas on the component's own node.
Toast* Toast::Get() {
  engine::Engine* engine = engine::Engine::Current();
  if (!engine) return nullptr;
  if (Toast* toast = Current().Get()) return toast;
  engine::Node* root = engine::Node::Create("Toast");
  root->DontDestroyOnLoad();
  auto* canvas = root->AddComponent<engine::ui::Canvas>();
  canvas->sortingOrder = kCanvasOrder;
  canvas->landscapeReferenceHeight = 1480.0f;
  root->AddComponent<engine::ui::RectTransform>();
  engine::Node* box = engine::Node::Create("ToastBox", root);
  auto* rect = box->AddComponent<engine::ui::RectTransform>();
  // Anchor and pivot share the bottom centre, so a new sizeDelta grows the box upwards and equally
  // to both sides while its lower edge stays put.
  rect->anchorMin = rect->anchorMax = {0.5f, 0.0f};
  rect->pivot = {0.5f, 0.0f};
  rect->anchoredPosition = {0.0f, kBottomMargin};
  auto* background = box->AddComponent<engine::ui::Image>();
  background->sprite = PanelSprite(*engine);
  background->type = engine::ui::ImageType::Sliced;
  background->borderScale = 0.75f;
  background->raycastTarget = false;
  engine::Node* text = engine::Node::Create("ToastText", box);
  text->AddComponent<engine::ui::RectTransform>()->StretchToParent(kPaddingX, kPaddingY, kPaddingX,
                                                                   kPaddingY);
  auto* label = text->AddComponent<engine::ui::Label>();
  label->fontSize = kFontSize;
  label->raycastTarget = false;
  box->SetActive(false);
  Toast* toast = root->AddComponent<Toast>();
  toast->box = box;
  toast->background = background;
  toast->label = label;
  Current() = toast;
  return toast;
}

void Toast::Show(const std::string& text) {
  engine::ui::Label* l = label.Get();
  engine::Node* b = box.Get();
  if (!l || !b) return;
  l->text = text;
  l->font = localization::Languages::FontsOf(
      localization::Languages::GroupOf(localization::xmlParser::StoredLanguage()));
  b->SetActive(true);
  // Measures with the text and font just set, so it has to come after both assignments.
  FitBoxToText();
  // Without this, the earlier fade would go on and hide the box at its own end: a message shown 2
  // s after another would vanish after 0.5 s.
  StopTask(kTaskName);
  StartTask(Run(), kTaskName);
}

bool Toast::IsShowing() const {
  const engine::Node* b = box.Get();
  return b && b->IsActiveSelf();
}

std::string Toast::Text() const {
  const engine::ui::Label* l = label.Get();
  return IsShowing() && l ? l->text : std::string();
}

void Toast::FitBoxToText() {
  engine::ui::Label* l = label.Get();
  auto* rect = box.Get() ? box->GetComponent<engine::ui::RectTransform>() : nullptr;
  const engine::ui::Canvas* canvas = GetNode()->GetComponent<engine::ui::Canvas>();
  if (!l || !rect || !canvas) return;
  // Measured in pixels at the canvas's scale, then turned back into canvas units.
  const float scale = std::max(canvas->ScaleFactor(), 0.01f);
  // The wrap width follows the scale: at 0.5 a line may take 410 pixels. The scale's floor of 0.01
  // keeps the divisions below away from zero.
  const engine::Rect room{0.0f, 0.0f, kMaxTextWidth * scale, 2000.0f * scale};
  const engine::Vector2 size = l->LaidOutSize(room, scale);
  // A text of 300 x 50 pixels at scale 0.5 is 600 x 100 units, giving a box of 698 x 144. The
  // extra 2 units leave the label slightly wider than the measured text.
  rect->sizeDelta = {std::min(size.x / scale, kMaxTextWidth) + 2.0f * kPaddingX + 2.0f,
                     size.y / scale + 2.0f * kPaddingY};
}

engine::Task Toast::Run() {
  const double start = engine::Time::time;
  for (;;) {
    const float t = static_cast<float>(engine::Time::time - start);
    if (t >= kShowSeconds) break;
    // Opacity follows the nearer end of the show: t = 0.125 gives 0.5, t = 1 gives 4 clamped to 1,
    // and t = 2.4 gives 0.4.
    SetOpacity(std::clamp(std::min(t, kShowSeconds - t) / kFadeSeconds, 0.0f, 1.0f));
    // Between 0.25 s and 2.25 s the opacity stays 1, so one long wait replaces a step per frame;
    // entered at t = 0.3 it lasts 1.95 s.
    if (t >= kFadeSeconds && t < kShowSeconds - kFadeSeconds)
      co_await engine::WaitForSeconds{kShowSeconds - kFadeSeconds - t};
    else
      co_await engine::NextFrame{};
  }
  SetOpacity(0.0f);
  if (engine::Node* b = box.Get()) b->SetActive(false);
}

// Starts from the constant colours each time; scaling the current alpha instead would compound
// from frame to frame.
void Toast::SetOpacity(float opacity) {
  opacity_ = opacity;
  if (engine::ui::Image* image = background.Get()) {
    image->color = kBoxColor;
    image->color.a = kBoxColor.a * opacity;
  }
  if (engine::ui::Label* l = label.Get()) {
    l->color = kTextColor;
    l->color.a = kTextColor.a * opacity;
  }
}

}  // namespace platform
