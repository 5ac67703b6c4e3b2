// The single line tool: one green line that follows the held pointer (see DrawLine.h).
#include "drawing/DrawLine.h"

#include <cstring>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/GlowTexture.h"
#include "engine/render/LineStrip.h"
#include "engine/render/Material.h"

namespace drawing {

size_t DrawLine::PointHash::operator()(const engine::Vector3& p) const {
  // Adding 0 turns -0 into +0, which compare equal and so must hash alike.
  const float v[3] = {p.x + 0.0f, p.y + 0.0f, p.z + 0.0f};
  // Copying the bits lets each coordinate hash exactly; rounding or truncating it would put nearby
  // points in the same bucket far more often.
  uint32_t bits[3] = {0, 0, 0};
  std::memcpy(bits, v, sizeof bits);
  return (static_cast<size_t>(bits[0]) * 73856093u) ^ (static_cast<size_t>(bits[1]) * 19349663u) ^
         (static_cast<size_t>(bits[2]) * 83492791u);
}

void DrawLine::Awake() {
  engine::LineStrip* strip = GetNode()->AddComponent<engine::LineStrip>();
  auto* material = engine::Engine::Current()->CreateAsset<engine::Material>(
      "Particles/Additive", engine::BlendMode::Additive, engine::Color::White(),
      engine::GlowTexture::MakeGlowTexture());
  strip->SetSharedMaterial(material);
  strip->SetPositionCount(0);
  strip->SetWidth(0.1f, 0.1f);
  strip->SetColors({0, 1, 0, 1}, {0, 1, 0, 1});
  strip->SetUseWorldSpace(true);
  line = strip;
  isMousePressed = false;
  pointsList.clear();
  seen_.clear();
}

void DrawLine::Update() {
  engine::LineStrip* strip = line.Get();
  if (!strip) return;
  const engine::PrimaryPointer& pointer = engine::Input::Pointer();
  if (pointer.pressed) {
    isMousePressed = true;
    // Strip, list and set are emptied together: the next strip index comes from the list's size,
    // and a point left in the set would be refused by the new line.
    strip->SetPositionCount(0);
    pointsList.clear();
    seen_.clear();
    strip->SetColors({0, 1, 0, 1}, {0, 1, 0, 1});
  }
  // Tested after the press, so a press and release within one frame clears the old line and adds
  // no point.
  if (pointer.released || pointer.cancelled) {
    isMousePressed = false;
  } else if (isMousePressed) {
    const engine::Camera* cam = engine::Camera::Main();
    // Without a main camera this frame adds nothing, but the drag stays on and resumes once there
    // is one.
    if (!cam) return;
    engine::Vector3 screen = pointer.EventPosition();
    screen.z = 0.0f;
    const engine::Vector3 world = cam->ScreenToWorldPoint(screen);
    mousePos = {world.x, world.y, 0.0f};
    // insert reports false for a point already in the line, so a resting pointer adds nothing. A
    // third new point makes the count 3 and is written at index 2.
    if (seen_.insert(mousePos).second) {
      pointsList.push_back(mousePos);
      strip->SetPositionCount(static_cast<int>(pointsList.size()));
      strip->SetPosition(static_cast<int>(pointsList.size()) - 1, mousePos);
    }
  }
}

}  // namespace drawing
