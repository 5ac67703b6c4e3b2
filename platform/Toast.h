// Toast: a short message drawn by the app over every scene: a rounded box at the bottom centre
// of the screen that fades in, stays, and fades out, about 2.5 seconds in all, in the fonts of
// the stored language. It lives on a node of its own, made on first use, that survives scene
// loads; a new message replaces the one on screen. It takes no input (taps go through it).
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine {
class Node;
namespace ui {
class Image;
class Label;
}  // namespace ui
}  // namespace engine

namespace platform {

class Toast : public engine::Component {
 public:
  ENGINE_COMPONENT(Toast)
  static constexpr float kFadeSeconds = 0.25f;  // app time, each of fading in and out
  static constexpr float kShowSeconds = 2.5f;   // app time, from appearing to gone
  static constexpr int kCanvasOrder = 1000;     // above every screen's canvas

  engine::Ref<engine::Node> box;  // the rounded box, inactive while nothing shows
  engine::Ref<engine::ui::Image> background;
  engine::Ref<engine::ui::Label> label;

  // Shows text (already shaped for display) at once, replacing any message on screen.
  void Show(const std::string& text);
  bool IsShowing() const;
  std::string Text() const;                   // the message on screen; empty when none
  float Opacity() const { return opacity_; }  // 0..1

  // The toast of the current engine, made on first use; null without an engine.
  static Toast* Get();

 private:
  engine::Task Run();
  void SetOpacity(float opacity);
  void FitBoxToText();
  float opacity_ = 0.0f;
};

}  // namespace platform
