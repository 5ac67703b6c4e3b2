// ColorPicker: the knob routine, in the order it runs every frame: the press pick, following and
// sampling while held, keeping the header and footer down while the wheel is in use, and the
// hand-over on the set button. A failed sampling ends the frame's routine there.
#include "drawing/ColorPicker.h"
#include "shell/Picks.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "screen/AnimationController.h"
#include "screen/HudControls.h"
#include "tools/SetBackgroundElements.h"

namespace drawing {
namespace {

// Turns a held pointer into a knob position and a colour sampled from the wheel's texture, then
// passes that colour on for strokes or for the background. The name picked on a press stays in
// rez2dKamera2 until the next press and decides which steps of the frame routine run. The sprite
// zaBojuKrugMali is also storage: sampling writes the colour into it and the set button reads it
// back. Start has to run first, since distances are measured from the centre it sets.
void Tint(engine::SpriteRenderer* preview, const engine::Color& color) {
  if (preview) preview->SetColor(color);
}

}  // namespace

// The centre is a fixed world point, not read from the wheel's node, so moving the wheel in the
// scene means changing this value too.
void ColorPicker::Start() {
  hitTex = WheelTexture();
  pocetak = {0.0f, 0.7238425f, 0.0f};
}

engine::Texture2D* ColorPicker::WheelTexture() const {
  const engine::Node* wheel = plane.Get();
  const auto* mesh = wheel ? wheel->GetComponent<engine::MeshRenderer>() : nullptr;
  const engine::Material* material = mesh ? mesh->GetSharedMaterial() : nullptr;
  return material ? material->mainTexture.Get() : nullptr;
}

// A sprite 400 pixels wide at 100 pixels per unit and scale -1 is 4 units wide, so the radius is 4
// x 1.2 x 0.5 = 2.4. A result of 0 keeps the knob still, because Update needs a radius strictly
// greater than the distance.
double ColorPicker::WheelRadius() const {
  const engine::SpriteRenderer* image = colorPaleta.Get();
  const engine::Sprite* sprite = image ? image->GetSprite() : nullptr;
  if (!sprite || sprite->pixelsPerUnit <= 0.0f) return 0.0;
  const double width = static_cast<double>(sprite->rect.width) /
                       static_cast<double>(sprite->pixelsPerUnit) *
                       std::fabs(static_cast<double>(image->GetNode()->GetLossyScale().x));
  return width * 1.2 * 0.5;
}

std::string ColorPicker::RaycastFunct2DCamera(engine::Vector3 point) const {
  return shell::Picks::PickName(mainCam.Get(), point);
}

engine::Vector2 ColorPicker::RaycastFunctCameraCord(engine::Vector3 point) const {
  return shell::Picks::TextureCoord(mainCam.Get(), point);
}

bool ColorPicker::ClickOnPlaneFloodFill(engine::Vector3 point) {
  const engine::Vector2 uv = RaycastFunctCameraCord(point);
  hitTex = WheelTexture();
  const engine::Texture2D* texture = hitTex.Get();
  if (!texture) {
    engine::Log::Error("the colour wheel's material has no readable texture");
    return false;
  }
  const int x = static_cast<int>(std::floor(uv.x * static_cast<float>(texture->Width())));
  const int y = static_cast<int>(std::floor(uv.y * static_cast<float>(texture->Height())));
  const engine::Color pixel = texture->GetPixel(x, y);
  // A pixel at or below the alpha limit leaves the previews unchanged but still counts as success,
  // so Update goes on to its later steps.
  if (!IsOnDisc(pixel.a)) return true;
  Tint(color_bg_active.Get(), pixel);
  Tint(color_bg_active_mid.Get(), pixel);
  Tint(gradient.Get(), pixel);
  Tint(zaBojuKrugMali.Get(), pixel);
  Tint(zaBojuKrugVeci.Get(), pixel);
  if (const engine::SpriteRenderer* small = zaBojuKrugMali.Get())
    Tint(previewColorMiddle.Get(), small->GetColor());
  return true;
}

void ColorPicker::Update() {
  using engine::Input;
  const engine::PrimaryPointer& primary = Input::Pointer();
  const engine::Vector3 pointer = primary.EventPosition();
  // 1. the press pick
  if (primary.pressed) {
    rez2dKamera2 = RaycastFunct2DCamera(pointer);
    engine::Log::Message(rez2dKamera2);
  }
  // 2. following and sampling while held (the press frame included)
  if (primary.held) {
    if (const engine::Camera* cam = mainCam.Get()) mousePosition = cam->ScreenToWorldPoint(pointer);
    const float dx = mousePosition.x - pocetak.x, dy = mousePosition.y - pocetak.y;
    rastojanje = std::sqrt(dx * dx + dy * dy);
    // The press must have begun on the wheel and the pointer must be inside the radius now.
    // Dragging out leaves knob and previews as they were; dragging back in resumes without a new
    // press.
    if (rez2dKamera2 == "Plane" && WheelRadius() > static_cast<double>(rastojanje)) {
      engine::Node* knob = GetNode();
      const engine::Vector3 k = knob->GetPosition();
      // With 0.9, a knob at x = 0 and a pointer at x = 2 give 1.8 after one frame and 1.98 after
      // two.
      const float t = moveSpeed;
      knob->SetPosition({(1.0f - t) * k.x + t * mousePosition.x,
                         (1.0f - t) * k.y + t * mousePosition.y, k.z});
      // The local depth is set after the world position, because moving the node in world space
      // recalculates its local position.
      engine::Vector3 local = knob->GetLocalPosition();
      local.z = knobDepth;
      knob->SetLocalPosition(local);
      if (!ClickOnPlaneFloodFill(pointer)) return;
    }
  }
  // 3. the wheel in use keeps the header hidden and the footer tabs off
  if (rez2dKamera2 == "ColorPicker" || rez2dKamera2 == "Plane" ||
      rez2dKamera2 == "BackgroundBlocker") {
    if (screen::HudControls* hud = hudControls.Get()) {
      if (screen::AnimationController* anim = hud->animController.Get()) anim->HideHeader();
      hud->DisableFooterButtons();
    }
  }
  // 4. the set button hands the colour over on its press
  if (rez2dKamera2 == "ButtonSetColor") {
    const engine::SpriteRenderer* small = zaBojuKrugMali.Get();
    const engine::Color c = small ? small->GetColor() : engine::Color::White();
    const tools::SetBackgroundElements* backgrounds = setBackgroundElementsController.Get();
    if (backgrounds && backgrounds->chooseBackgroundOpened) {
      // No flag is raised for a background colour; ColorPickerDialog reads this field when the
      // button is released.
      selectedColorForBackground = c;
    } else {
      selectedColor = c;
      colorChanged = true;
    }
    if (screen::HudControls* hud = hudController.Get()) hud->EnableFooterButtons();
  }
}

}  // namespace drawing
