// ColorPickerScript: a small click handler for a dialog's close button and its rainbow switch
// looks. A click is a press and a release on the same collider with the pointer moved less than
// 0.1 world units. It changes no colour state and does not touch rainbow mode itself.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Camera;
class Node;
}  // namespace engine

namespace drawing {

class ColorPickerScript : public engine::Component {
 public:
  ENGINE_COMPONENT(ColorPickerScript)
  static constexpr float kUnprojectDepth = -20.0f;  // screen depth of the press and release points

  engine::Ref<engine::Camera> mainCamera;  // scene
  std::string rez2dKamera;                 // pick name of the last press
  engine::Ref<engine::Node> RainbowModeOff;  // scene: the two looks of the rainbow switch
  engine::Ref<engine::Node> RainbowModeOn;
  engine::Vector3 StartMousePos;  // world point of the last press
  engine::Vector3 EndMousePos;    // world point of the last release

  void Update() override;  // the click routine
  // True when the squared distance between a and b is below 0.01.
  static bool V3Equal(engine::Vector3 a, engine::Vector3 b);
  // "CloseButton" closes this node; "RainbowModeOff"/"RainbowModeOn" swap the two looks.
  void ClickOn(const std::string& boxName);

 private:
  std::string PickName(engine::Vector3 point) const;  // main camera, depth + 4.71, 30 units
  engine::Vector3 WorldPoint(engine::Vector3 point) const;
};

}  // namespace drawing
