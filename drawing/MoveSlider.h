// MoveSlider: the brightness slider of the colour picker dialog. Before its first frame it takes
// one 1024 x 1024 snapshot of an off-screen render texture; while its knob (the node it is on,
// collider "MoveSlider") is dragged, the knob eases towards the pointer, never past the end
// markers, and inside the track the snapshot under the knob recolours the two previews. It
// changes no colour that other components read, and never refreshes the snapshot.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tasks/Task.h"

namespace engine {
class Camera;
class Node;
class RenderTexture;
class SpriteRenderer;
class Texture2D;
}  // namespace engine

namespace drawing {

class MoveSlider : public engine::Component {
 public:
  ENGINE_COMPONENT(MoveSlider)
  static constexpr int kSnapshotSize = 1024;  // pixels, both ways

  engine::Vector3 mousePosition;  // pointer in world coordinates, while dragging
  float moveSpeed = 0.1f;         // fraction of the way to the target moved per frame
  float minX = 0.0f;              // world x of the end markers, from Start on
  float maxX = 0.0f;
  engine::Ref<engine::Node> levo;    // scene: the left end marker
  engine::Ref<engine::Node> desno;   // scene: the right end marker
  engine::Ref<engine::Camera> mainCam;  // scene: picks and sampling
  std::string rez2dKamera2;             // pick name of the last press
  engine::Ref<engine::Texture2D> hitTex;  // the snapshot, made in Start
  engine::Ref<engine::RenderTexture> snapshotSource;  // scene: what the snapshot is read from
  engine::Ref<engine::SpriteRenderer> color_bg_active;  // scene: the two previews
  engine::Ref<engine::SpriteRenderer> color_bg_active_mid;
  float knobDepth = -10.0f;  // local z the knob is put at after every move

  // Ends, the empty snapshot and CaptureSS. A source that has never been drawn is read at the
  // end of the first frame instead, once a camera has drawn it, so the snapshot is never blank.
  void Start() override;
  void Update() override;  // the drag routine
  // Reads the source's 1024 x 1024 square at (0, 0) into hitTex, through RenderTexture::active,
  // which is reset to none afterwards.
  void CaptureSS();
  // Pick name at a screen point with mainCam (depth + 4.71, ray length 30); empty on a miss.
  std::string RaycastFunct2DCamera(engine::Vector3 point) const;
  // Texture coordinate of the first hit within 100 units, looking through the knob's own
  // colliders (the knob sits on the track it samples); (0, 0) on a miss.
  engine::Vector2 RaycastFunctCameraCord(engine::Vector3 point) const;
  void ClickOnPlaneFloodFill(engine::Vector3 point);  // the snapshot pixel to both previews
  bool HasSnapshot() const { return captured; }

 private:
  bool captured = false;
  engine::Task CaptureAfterFirstDraw();
};

}  // namespace drawing
