// Bool parameters and the eased slides and presses they drive.
#include "engine/ui/Animator.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {

// Every enabled Animator, so that the frame loop can ask whether any is moving. Handles, not
// pointers: an engine torn down deletes its components without OnDisable.
std::vector<Ref<Animator>>& Enabled() {
  static std::vector<Ref<Animator>> enabled;
  return enabled;
}

}  // namespace

void Animator::OnEnable() { Enabled().push_back(this); }

void Animator::OnDisable() {
  std::erase_if(Enabled(), [this](const Ref<Animator>& r) { return r.IsEmpty() || r == this; });
}

bool Animator::IsInMotion() const {
  if (!started_) return false;  // Start places every motion where its parameter asks
  // The lists are public to change after Start while progress_ keeps its size, hence both bounds.
  // Exact comparison works because Update clamps onto 0 or 1.
  for (size_t i = 0; i < progress_.size() && i < slides.size() + presses.size(); ++i)
    if (progress_[i] != (GetBool(Parameter(i)) ? 1.0f : 0.0f)) return true;
  return false;
}

bool Animator::IsAnyInMotion() {
  std::vector<Ref<Animator>>& enabled = Enabled();
  // Must come first: the test below dereferences each handle.
  std::erase_if(enabled, [](const Ref<Animator>& r) { return r.IsEmpty(); });
  return std::any_of(enabled.begin(), enabled.end(),
                     [](const Ref<Animator>& r) { return r->IsInMotion(); });
}

void Animator::SetBool(const std::string& name, bool value) { values_[name] = value; }

bool Animator::GetBool(const std::string& name) const {
  const auto it = values_.find(name);
  return it != values_.end() && it->second;
}

// Slides and presses share one index, slides first: with two slides, index 2 is the first press.
const std::string& Animator::Parameter(size_t i) const {
  return i < slides.size() ? slides[i].parameter : presses[i - slides.size()].parameter;
}

float Animator::Duration(size_t i) const {
  return i < slides.size() ? slides[i].duration : presses[i - slides.size()].duration;
}

// Records the rest position and scale before Apply changes them. Motions whose parameter is
// already true begin at their end, without animating.
void Animator::Start() {
  if (const RectTransform* rt = GetNode()->GetComponent<RectTransform>()) rest_ = rt->anchoredPosition;
  restScale_ = GetNode()->GetLocalScale();
  progress_.assign(slides.size() + presses.size(), 0.0f);
  for (size_t i = 0; i < progress_.size(); ++i) progress_[i] = GetBool(Parameter(i)) ? 1.0f : 0.0f;
  started_ = true;
  Apply();
}

void Animator::Update() {
  if (!started_) return;
  bool changed = false;
  for (size_t i = 0; i < progress_.size() && i < slides.size() + presses.size(); ++i) {
    const float target = GetBool(Parameter(i)) ? 1.0f : 0.0f;
    if (progress_[i] == target) continue;
    const float duration = Duration(i);
    // A duration of 0.25 with a frame of 0.05 moves 0.2, so about five updates; a duration of zero
    // or less finishes in one.
    const float step = duration > 0.0f ? Time::deltaTime / duration : 1.0f;
    // Progress of 0.9 plus 0.2 stops at 1. A parameter flipped midway turns the motion back from
    // where it is, without a jump.
    progress_[i] = target > progress_[i] ? std::min(target, progress_[i] + step) : std::max(target, progress_[i] - step);
    changed = true;
  }
  if (changed) Apply();
}

// Works from the recorded rest values each time, so repeated calls do not accumulate; it also
// overwrites position changes made by other code since Start.
void Animator::Apply() {
  auto eased = [this](size_t i) {
    const float t = progress_[i];
    return t * t * (3.0f - 2.0f * t);  // smoothstep
  };
  if (RectTransform* rt = GetNode()->GetComponent<RectTransform>(); rt && !slides.empty()) {
    Vector2 p = rest_;
    for (size_t i = 0; i < slides.size() && i < progress_.size(); ++i) p = p + slides[i].offset * eased(i);
    rt->anchoredPosition = p;
  }
  // Without presses the node's scale is left untouched.
  if (presses.empty()) return;
  // Presses multiply: a scale of 0.9 halfway through gives 0.95, and two such presses give 0.9025.
  float factor = 1.0f;
  for (size_t k = 0; k < presses.size() && slides.size() + k < progress_.size(); ++k)
    factor *= 1.0f + (presses[k].scale - 1.0f) * eased(slides.size() + k);
  GetNode()->SetLocalScale({restScale_.x * factor, restScale_.y * factor, restScale_.z});
}

}  // namespace engine::ui
