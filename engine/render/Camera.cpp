// Camera: orthographic projection and the registry of enabled cameras. Drawing is the render
// system's; this file only converts between world and screen.
#include "engine/render/Camera.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/Node.h"
#include "engine/core/Screen.h"
#include "engine/render/RenderTexture.h"

namespace engine {
namespace {
// Enabled cameras in the order they were enabled; entries of deleted cameras read as empty.
std::vector<Ref<Camera>>& Registry() {
  static std::vector<Ref<Camera>> cameras;
  return cameras;
}
}  // namespace

void Camera::OnEnable() {
  auto& r = Registry();
  // Dropping this camera's own entry before appending keeps it listed once and moves a re-enabled
  // camera to the end; empty entries are swept out on the same pass.
  std::erase_if(r, [this](const Ref<Camera>& c) { return c.IsEmpty() || c.Get() == this; });
  r.push_back(this);
}

void Camera::OnDisable() {
  std::erase_if(Registry(), [this](const Ref<Camera>& c) { return c.IsEmpty() || c.Get() == this; });
}

int Camera::PixelWidth() const {
  const RenderTexture* t = targetTexture.Get();
  // Read afresh on each call, so a resize or a new target shows in the next conversion.
  return t ? t->Width() : Screen::width;
}

int Camera::PixelHeight() const {
  const RenderTexture* t = targetTexture.Get();
  return t ? t->Height() : Screen::height;
}

float Camera::Aspect() const {
  const int h = PixelHeight();
  // A target without height gives 1, which avoids a division by zero.
  return h > 0 ? static_cast<float>(PixelWidth()) / h : 1.0f;
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  const Node* n = GetNode();
  const Vector3 p = n ? n->GetPosition() : Vector3{};
  const Quaternion q = n ? n->GetRotation() : Quaternion{};
  const float w = static_cast<float>(std::max(1, PixelWidth()));
  const float h = static_cast<float>(std::max(1, PixelHeight()));
  // Pixels become a fraction from -0.5 to 0.5 about the centre, then world units. On a 1080 x 1920
  // screen with size 5, x = 1080 gives 0.5 * 2 * 5 * 0.5625 = 2.8125.
  const float rx = (screen.x / w - 0.5f) * 2.0f * orthographicSize * Aspect();
  const float uy = (screen.y / h - 0.5f) * 2.0f * orthographicSize;
  // Only the node's position and rotation enter; its scale does not change the view.
  return p + (q * Vector3{1, 0, 0}) * rx + (q * Vector3{0, 1, 0}) * uy + (q * Vector3{0, 0, 1}) * screen.z;
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  const Node* n = GetNode();
  const Vector3 p = n ? n->GetPosition() : Vector3{};
  const Quaternion q = n ? n->GetRotation() : Quaternion{};
  const Vector3 d = world - p;
  const float w = static_cast<float>(std::max(1, PixelWidth()));
  const float h = static_cast<float>(std::max(1, PixelHeight()));
  const float halfW = orthographicSize * Aspect();
  const float halfH = orthographicSize;
  // Dot products with the rotated axes undo the sum in ScreenToWorldPoint. With halfW 2.8125 and
  // width 1080, rx = 1.40625 maps to (0.25 + 0.5) * 1080 = 810.
  const float rx = Vector3::Dot(d, q * Vector3{1, 0, 0});
  const float uy = Vector3::Dot(d, q * Vector3{0, 1, 0});
  const float fz = Vector3::Dot(d, q * Vector3{0, 0, 1});
  return {(rx / (2.0f * halfW) + 0.5f) * w, (uy / (2.0f * halfH) + 0.5f) * h, fz};
}

Ray Camera::ScreenPointToRay(Vector3 screen) const {
  const Node* n = GetNode();
  const Quaternion q = n ? n->GetRotation() : Quaternion{};
  // The caller's screen.z is ignored. The direction is the same for every pixel, and its unit
  // length lets distances along the ray count as world units from the near plane.
  return {ScreenToWorldPoint({screen.x, screen.y, nearClipPlane}), (q * Vector3{0, 0, 1}).Normalized()};
}

std::vector<Camera*> Camera::AllCameras() {
  std::vector<Camera*> out;
  for (const Ref<Camera>& r : Registry())
    if (Camera* c = r.Get(); c && c->IsActiveAndEnabled() && !c->GetNode()->IsTemplate()) out.push_back(c);
  // Stability leaves cameras of equal depth in the order they were enabled.
  std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  return out;
}

Camera* Camera::Main() {
  // The list is sorted, so among several tagged cameras the lowest depth wins, even if it was
  // enabled later.
  for (Camera* c : AllCameras())
    if (c->isMain) return c;
  return nullptr;
}

void Camera::DumpState(nlohmann::json& node) const {
  const RenderTexture* t = targetTexture.Get();
  node["camera"] = {{"orthographicSize", orthographicSize},
                    {"aspect", Aspect()},
                    {"depth", depth},
                    {"main", isMain},
                    {"target", t ? nlohmann::json::array({t->Width(), t->Height()}) : nlohmann::json(nullptr)}};
}

}  // namespace engine
