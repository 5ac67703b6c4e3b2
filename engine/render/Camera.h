// Camera: an orthographic camera looking along its forward axis (+z for an unrotated camera).
// It draws the renderers whose node layer is in its culling mask, into the screen or into its
// target render texture, in depth order with the other cameras. Draw order within a camera:
// sorting layer, then sorting order, then distance along the forward axis (far first), then
// creation order. Screen points are pixels from the lower-left corner of the target.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class RenderTexture;

struct Ray {
  Vector3 origin;
  Vector3 direction;  // unit length
};

enum class CameraClearFlags { SolidColor, Nothing };

class Camera : public Component {
 public:
  ENGINE_COMPONENT(Camera)
  float orthographicSize = 5.0f;  // half the view height, world units
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  float depth = 0.0f;             // cameras draw in ascending depth
  uint32_t cullingMask = 0xFFFFFFFFu;  // bit n set: draws nodes on layer n
  Color backgroundColor{0, 0, 0, 1};
  CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
  bool isMain = false;            // tagged as the main camera
  Ref<RenderTexture> targetTexture;  // empty: the screen
  // Raster work (pixels, as the render system estimates it) that a picture drawn from scratch
  // (the camera switched on, moved or resized) may take per frame when the camera draws into a
  // render texture; the rest follows in the next frames, and the texture reads as not complete
  // until the picture is whole. 0: the whole picture in one frame. A screen camera always draws
  // its whole picture.
  uint64_t buildWorkPerFrame = 0;

  bool WantsUpdate() const override { return false; }
  void OnEnable() override;
  void OnDisable() override;
  void DumpState(nlohmann::json& node) const override;

  int PixelWidth() const;   // of the target
  int PixelHeight() const;
  float Aspect() const;     // width / height of the target
  // A screen point (z = distance in front of the camera) to the world.
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  // A world point to the screen; z is its distance in front of the camera.
  Vector3 WorldToScreenPoint(Vector3 world) const;
  // The ray from the near plane through a screen point, along the forward axis.
  Ray ScreenPointToRay(Vector3 screen) const;

  // The first enabled camera tagged main, or null.
  static Camera* Main();
  // Every enabled camera active in the hierarchy, in ascending depth (stable).
  static std::vector<Camera*> AllCameras();
};

}  // namespace engine
