// ColorPickerScript: the click routine and its three taps.
#include "drawing/ColorPickerScript.h"
#include "shell/Picks.h"

#include "drawing/ColorPicker.h"
#include "engine/core/Node.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"

namespace drawing {
namespace {

// Recognises a tap as a press and a release that pick the same name at nearly the same world
// point, then hides this node or swaps the two rainbow switch nodes. The press stores its point
// and name in fields for the release to compare.
void SetActive(const engine::Ref<engine::Node>& node, bool active) {
  if (engine::Node* n = node.Get()) n->SetActive(active);
}

}  // namespace

// Compares the squared distance, so points less than 0.1 units apart count as equal: an offset of
// (0.06, 0.06, 0) gives 0.0072 and passes, (0.08, 0.08, 0) gives 0.0128 and fails.
bool ColorPickerScript::V3Equal(engine::Vector3 a, engine::Vector3 b) {
  const engine::Vector3 d = a - b;
  return engine::Vector3::Dot(d, d) < 0.01f;
}

std::string ColorPickerScript::PickName(engine::Vector3 point) const {
  return shell::Picks::PickName(mainCamera.Get(), point);
}

engine::Vector3 ColorPickerScript::WorldPoint(engine::Vector3 point) const {
  const engine::Camera* cam = mainCamera.Get();
  point.z = kUnprojectDepth;
  return cam ? cam->ScreenToWorldPoint(point) : engine::Vector3{};
}

void ColorPickerScript::Update() {
  using engine::Input;
  const engine::PrimaryPointer& pointer = Input::Pointer();
  if (pointer.pressed) {
    StartMousePos = WorldPoint(pointer.pressPosition);
    rez2dKamera = PickName(pointer.pressPosition);
  } else if (pointer.released) {
    EndMousePos = WorldPoint(pointer.releasePosition);
    const std::string name = PickName(pointer.releasePosition);
    if (name == rez2dKamera && V3Equal(StartMousePos, EndMousePos)) ClickOn(name);
  }
}

void ColorPickerScript::ClickOn(const std::string& boxName) {
  if (boxName == "CloseButton") {
    GetNode()->SetActive(false);
  } else if (boxName == "RainbowModeOff") {
    // Only the visibility of the two nodes changes; no mode flag is written here.
    SetActive(RainbowModeOff, false);
    SetActive(RainbowModeOn, true);
  } else if (boxName == "RainbowModeOn") {
    SetActive(RainbowModeOff, true);
    SetActive(RainbowModeOn, false);
  }
}

}  // namespace drawing
