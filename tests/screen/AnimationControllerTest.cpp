// The header slide commands: the flag and the animator input follow the last command.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/ui/Animator.h"
#include "engine/ui/RectTransform.h"
#include "screen/AnimationController.h"

// Each case starts from a fresh engine with one header node, runs a frame, plays its commands in
// order and then compares headerIsHiden and the animator's headerAnim value with the same expected
// result.
TEST(AnimationControllerTest, TheLastCommandWins) {
  struct Case {
    std::vector<bool> hides;  // true: HideHeader, false: ShowHeader
    bool hidden;
  };
  // Hide, hide, show ends false, so repeated hides do not add up; the empty list checks that both
  // values start false.
  const Case cases[] = {
      {{true, true, false}, false}, {{true}, true}, {{false, true}, true}, {{}, false}};
  for (const Case& c : cases) {
    engine::Engine engine;
    engine::Node* header = engine::Node::Create("HeaderObject");
    header->AddComponent<engine::ui::RectTransform>();
    auto* animator = header->AddComponent<engine::ui::Animator>();
    animator->slides.push_back({"headerAnim", {0, 300}, 0.25f});
    auto* anim = header->AddComponent<screen::AnimationController>();
    engine.Frame(1.0 / 60);
    for (bool hide : c.hides) hide ? anim->HideHeader() : anim->ShowHeader();
    EXPECT_EQ(anim->headerIsHiden, c.hidden);
    EXPECT_EQ(animator->GetBool("headerAnim"), c.hidden);
  }
}
