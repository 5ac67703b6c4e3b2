// Bool parameters and the eased slides they drive.
#include "engine/ui/Animator.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void Animator::SetBool(const std::string& name, bool value) { values_[name] = value; }

bool Animator::GetBool(const std::string& name) const {
  const auto it = values_.find(name);
  return it != values_.end() && it->second;
}

void Animator::Start() {
  if (const RectTransform* rt = GetNode()->GetComponent<RectTransform>()) rest_ = rt->anchoredPosition;
  progress_.assign(slides.size(), 0.0f);
  for (size_t i = 0; i < slides.size(); ++i) progress_[i] = GetBool(slides[i].parameter) ? 1.0f : 0.0f;
  started_ = true;
  Apply();
}

void Animator::Update() {
  if (!started_) return;
  bool changed = false;
  for (size_t i = 0; i < slides.size() && i < progress_.size(); ++i) {
    const float target = GetBool(slides[i].parameter) ? 1.0f : 0.0f;
    if (progress_[i] == target) continue;
    const float step = slides[i].duration > 0.0f ? Time::deltaTime / slides[i].duration : 1.0f;
    progress_[i] = target > progress_[i] ? std::min(target, progress_[i] + step) : std::max(target, progress_[i] - step);
    changed = true;
  }
  if (changed) Apply();
}

void Animator::Apply() {
  RectTransform* rt = GetNode()->GetComponent<RectTransform>();
  if (!rt) return;
  Vector2 p = rest_;
  for (size_t i = 0; i < slides.size() && i < progress_.size(); ++i) {
    const float t = progress_[i];
    const float eased = t * t * (3.0f - 2.0f * t);  // smoothstep
    p = p + slides[i].offset * eased;
  }
  rt->anchoredPosition = p;
}

}  // namespace engine::ui
