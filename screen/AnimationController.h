// AnimationController: slides the drawing screen's header bar out of view and back by driving
// the boolean input "headerAnim" of the ui::Animator on its own node. It only records and
// forwards the last command; the slide itself (offset, easing) is the animator's, set in the scene.
#pragma once

#include "engine/core/Component.h"

namespace screen {

class AnimationController : public engine::Component {
 public:
  ENGINE_COMPONENT(AnimationController)
  bool headerIsHiden = false;  // true after HideHeader, false after ShowHeader

  void HideHeader();  // "headerAnim" true: the header slides out
  void ShowHeader();  // "headerAnim" false: the header slides back in

 private:
  void SetHeaderAnim(bool hidden);
};

}  // namespace screen
