// ui::Animator: boolean parameters by name, and the motions they drive. A slide moves its
// node's RectTransform from its resting place by an offset while its parameter is true, and
// back while it is false; a press shrinks the node (a world picture or a UI node) from its
// resting scale while true and lets it grow back while false. Both ease over a duration.
// Parameters set before the first frame take effect without easing. It animates placement
// only; nothing else reads the parameters.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine::ui {

struct BoolSlide {
  std::string parameter;  // the parameter that drives it
  Vector2 offset;         // canvas units added to the resting position while true
  float duration = 0.25f; // seconds, app time
};

struct BoolPress {
  std::string parameter;  // the parameter that drives it
  float scale = 0.9f;     // of the resting scale, in x and y, while true
  float duration = 0.08f; // seconds, app time
};

class Animator : public Component {
 public:
  ENGINE_COMPONENT(Animator)
  std::vector<BoolSlide> slides;
  std::vector<BoolPress> presses;

  void SetBool(const std::string& name, bool value);
  bool GetBool(const std::string& name) const;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;

  // True while a motion has not reached what its parameter asks for: the next Update moves it.
  bool IsInMotion() const;
  // True when any enabled Animator is in motion, for a loop that sleeps while nothing moves.
  static bool IsAnyInMotion();

 private:
  std::map<std::string, bool> values_;
  std::vector<float> progress_;  // per slide, then per press: 0 (rest) .. 1 (offset or pressed)
  Vector2 rest_{0, 0};
  Vector3 restScale_{1, 1, 1};
  // The parameter and duration of motion i (slides first, then presses).
  const std::string& Parameter(size_t i) const;
  float Duration(size_t i) const;
  bool started_ = false;
  void Apply();
};

}  // namespace engine::ui
