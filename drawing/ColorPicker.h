// ColorPicker: the knob of the free colour wheel. While the pointer is held on the wheel (pick
// name "Plane") within the wheel's radius, the knob eases towards it and the wheel's texture is
// sampled under it into the previews; a press on "ButtonSetColor" hands the preview colour over,
// to the background when the picker was opened from the background chooser, else to the stroke
// engine through selectedColor and the app-wide colorChanged. It draws nothing itself and does
// not close the dialog (ColorPickerDialog does).
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Camera;
class Node;
class SpriteRenderer;
class Texture2D;
}  // namespace engine

namespace screen {
class HudControls;
}

namespace tools {
class SetBackgroundElements;
}

namespace drawing {

class ColorPicker : public engine::Component {
 public:
  ENGINE_COMPONENT(ColorPicker)
  static constexpr float kMinAlpha = 0.1f;  // sampled pixels with alpha up to this are ignored

  // --- Fields; "scene" marks what the scene sets ------------------------------------------
  engine::Vector3 mousePosition;  // pointer in world coordinates, while held
  float moveSpeed = 0.9f;         // fraction of the way to the pointer moved per frame
  engine::Ref<engine::SpriteRenderer> color_bg_active;  // scene: the previews
  engine::Ref<engine::SpriteRenderer> color_bg_active_mid;
  engine::Ref<engine::SpriteRenderer> gradient;
  engine::Ref<engine::SpriteRenderer> zaBojuKrugMali;  // its colour is the one handed over
  engine::Ref<engine::SpriteRenderer> zaBojuKrugVeci;
  engine::Ref<engine::SpriteRenderer> previewColorMiddle;
  engine::Ref<engine::SpriteRenderer> colorPaleta;  // scene: the wheel image; its world width
                                                    //   sets the radius the knob follows within
  engine::Ref<engine::Node> plane;  // scene: the wheel mesh (MeshRenderer whose material's main
                                    //   texture is sampled) with a QuadCollider, named "Plane"
  engine::Ref<screen::HudControls> hudController;  // scene: footer buttons back on at a set
  engine::Ref<screen::HudControls> hudControls;    // scene: header and footer while picking
  engine::Ref<engine::Camera> mainCam;             // scene: picks and sampling
  std::string rez2dKamera2;                        // pick name of the last press
  engine::Vector3 pocetak;      // wheel centre, world; (0, 0.7238425, 0) from Start on
  float rastojanje = 0.0f;      // x-y distance from pocetak to the pointer, while held
  engine::Color selectedColor{1, 1, 1, 1};          // for the stroke engine
  engine::Color selectedColorForBackground{0, 0, 0, 0};  // for the background
  static inline bool colorChanged = false;  // raised with selectedColor; the stroke engine clears it
  engine::Ref<tools::SetBackgroundElements> setBackgroundElementsController;  // scene
  engine::Ref<engine::Texture2D> hitTex;  // the wheel texture, fetched from the material
  float knobDepth = 0.0f;  // local z the knob is put at when it moves

  // --- Engine callbacks --------------------------------------------------------------------
  void Start() override;   // hitTex from the wheel's material, pocetak
  void Update() override;  // the knob routine

  // --- Picks and sampling ------------------------------------------------------------------
  // Pick name at a screen point with mainCam (depth + 4.71, ray length 30); empty on a miss.
  std::string RaycastFunct2DCamera(engine::Vector3 point) const;
  // Texture coordinate of the first hit within 100 units; (0, 0) on a miss.
  engine::Vector2 RaycastFunctCameraCord(engine::Vector3 point) const;
  // Samples the wheel at a screen point into the previews. False (after an error line) when
  // the wheel has no material with a texture; true otherwise, whether the pixel was taken or not.
  bool ClickOnPlaneFloodFill(engine::Vector3 point);
  // True for the alpha of a pixel that counts as part of the disc.
  static bool IsOnDisc(float alpha) { return alpha > kMinAlpha; }
  // The radius within which the knob follows: colorPaleta's world width x 1.2 x 0.5; 0 without
  // a wheel image.
  double WheelRadius() const;
  // Where the wheel's main texture lives now, or null.
  engine::Texture2D* WheelTexture() const;
};

}  // namespace drawing
