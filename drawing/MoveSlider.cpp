// MoveSlider: the snapshot and the drag routine. The knob eases by moveSpeed of the remaining
// distance per frame; only a pointer inside the track (ends included) samples.
#include "drawing/MoveSlider.h"
#include "shell/Picks.h"

#include <cmath>

#include "drawing/ColorPicker.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"

namespace drawing {

void MoveSlider::Start() {
  // The track ends are read once, in world space; moving either node later does not change the
  // range.
  if (const engine::Node* left = levo.Get()) minX = left->GetPosition().x;
  if (const engine::Node* right = desno.Get()) maxX = right->GetPosition().x;
  auto* snapshot =
      engine::Engine::Current()->CreateAsset<engine::Texture2D>(kSnapshotSize, kSnapshotSize);
  snapshot->name = "MoveSliderSnapshot";
  hitTex = snapshot;
  const engine::RenderTexture* source = snapshotSource.Get();
  // Revision 0 is taken as a source with nothing drawn yet, so the copy waits for the end of the
  // frame instead of reading an empty picture.
  if (source && source->Revision() == 0)
    StartTask(CaptureAfterFirstDraw());
  else
    CaptureSS();
}

engine::Task MoveSlider::CaptureAfterFirstDraw() {
  co_await engine::EndOfFrame{};
  CaptureSS();
}

void MoveSlider::CaptureSS() {
  engine::Texture2D* snapshot = hitTex.Get();
  if (!snapshot) return;
  // ReadPixels takes its pixels from the active render texture, so the source must be set before
  // it. Afterwards active is left empty, not put back to its earlier value.
  engine::RenderTexture::active = snapshotSource;
  snapshot->ReadPixels({0, 0, kSnapshotSize, kSnapshotSize}, 0, 0);
  snapshot->Apply();
  engine::RenderTexture::active = {};
  captured = true;
}

std::string MoveSlider::RaycastFunct2DCamera(engine::Vector3 point) const {
  return shell::Picks::PickName(mainCam.Get(), point);
}

// Finds the texture coordinate under a screen point, looking through the knob's own colliders,
// which would otherwise hide the track behind them. A miss, a missing camera or a used-up ray
// gives (0, 0).
engine::Vector2 MoveSlider::RaycastFunctCameraCord(engine::Vector3 point) const {
  const engine::Camera* cam = mainCam.Get();
  if (!cam) return {0.0f, 0.0f};
  engine::Ray ray = cam->ScreenPointToRay(point);
  float remaining = shell::Picks::kCoordLength;
  engine::RaycastHit hit;
  // At most a few hops: each one steps just past a collider of the knob.
  for (int hop = 0; hop < 8; ++hop) {
    if (!engine::Physics::Raycast(ray, remaining, hit)) return {0.0f, 0.0f};
    const engine::Collider* c = hit.collider.Get();
    if (!c || c->GetNode() != GetNode()) return hit.textureCoord;
    const float step = hit.distance + 1e-4f;
    ray.origin = ray.origin + ray.direction * step;
    // The reach shrinks by what the origin advanced, so all hops together cover one ray length:
    // with 10 left, a hit at 4 leaves just under 6.
    remaining -= step;
    if (remaining <= 0.0f) return {0.0f, 0.0f};
  }
  return {0.0f, 0.0f};
}

void MoveSlider::ClickOnPlaneFloodFill(engine::Vector3 point) {
  const engine::Texture2D* snapshot = hitTex.Get();
  if (!snapshot) return;
  const engine::Vector2 uv = RaycastFunctCameraCord(point);
  // Scales the 0 to 1 coordinate to a pixel column: 0.25 on a width of 256 gives 64.
  const int x = static_cast<int>(std::floor(uv.x * static_cast<float>(snapshot->Width())));
  const int y = static_cast<int>(std::floor(uv.y * static_cast<float>(snapshot->Height())));
  const engine::Color pixel = snapshot->GetPixel(x, y);
  if (engine::SpriteRenderer* a = color_bg_active.Get()) a->SetColor(pixel);
  if (engine::SpriteRenderer* b = color_bg_active_mid.Get()) b->SetColor(pixel);
}

void MoveSlider::Update() {
  using engine::Input;
  const engine::PrimaryPointer& primary = Input::Pointer();
  const engine::Vector3 pointer = primary.EventPosition();
  // Picked on the press alone, so a drag begun on the slider goes on when the pointer slips off
  // it, and one begun elsewhere never takes hold.
  if (primary.pressed) rez2dKamera2 = RaycastFunct2DCamera(pointer);
  if (!primary.held || rez2dKamera2 != "MoveSlider") return;
  const engine::Camera* cam = mainCam.Get();
  if (!cam) return;
  mousePosition = cam->ScreenToWorldPoint(pointer);
  engine::Node* knob = GetNode();
  const engine::Vector3 k = knob->GetPosition();
  const float x = mousePosition.x;
  const float targetX = x < minX ? minX : x > maxX ? maxX : x;
  const float t = moveSpeed;
  // With moveSpeed 0.25, a knob at 2 with its target at 6 moves to 3 this frame, then to 3.75.
  knob->SetPosition({(1.0f - t) * k.x + t * targetX, k.y, k.z});
  // Tests the pointer's own x, not the clamped one: beyond an end the knob still eases to that
  // end, while the last colour stays.
  if (x >= minX && x <= maxX) {
    const engine::Vector3 knobScreen = cam->WorldToScreenPoint(knob->GetPosition());
    // Pointer's x with the knob's screen height: the sample stays level with the knob when the
    // pointer drifts up or down, and the colour does not lag behind with the easing.
    ClickOnPlaneFloodFill({pointer.x, knobScreen.y, pointer.z});
  }
  engine::Vector3 local = knob->GetLocalPosition();
  // Done after the move in world space, which can alter the local z under a turned or scaled
  // parent.
  local.z = knobDepth;
  knob->SetLocalPosition(local);
}

}  // namespace drawing
