// AnimationController: the header slide commands. Only the animator input and the flag change
// here; the motion is the animator's.
#include "screen/AnimationController.h"

#include "engine/core/Node.h"
#include "engine/ui/Animator.h"

namespace screen {

void AnimationController::HideHeader() {
  SetHeaderAnim(true);
  headerIsHiden = true;
}

void AnimationController::ShowHeader() {
  SetHeaderAnim(false);
  headerIsHiden = false;
}

void AnimationController::SetHeaderAnim(bool hidden) {
  // A header without an animator (a bare test tree) keeps only the flag.
  if (auto* animator = GetNode()->GetComponent<engine::ui::Animator>())
    animator->SetBool("headerAnim", hidden);
}

}  // namespace screen
