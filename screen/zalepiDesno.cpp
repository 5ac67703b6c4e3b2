// zalepiDesno: the one-time pin to the right screen edge. Screen size changes are not followed.
#include "screen/zalepiDesno.h"

#include "engine/core/Node.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"

namespace screen {

void zalepiDesno::Start() {
  const engine::Camera* camera = GlavnaKameran.Get();
  if (!camera) return;
  xPoz = camera->ScreenToWorldPoint({static_cast<float>(engine::Screen::width), 0.0f, 0.0f}).x;
  engine::Node* node = GetNode();
  const engine::Vector3 p = node->GetPosition();
  node->SetPosition({xPoz, p.y, p.z});
}

}  // namespace screen
