// zalepiLevo: the one-time pin to the left screen edge. Screen size changes are not followed.
#include "screen/zalepiLevo.h"

#include "engine/core/Node.h"
#include "engine/render/Camera.h"

namespace screen {

void zalepiLevo::Start() {
  const engine::Camera* camera = GlavnaKameran.Get();
  if (!camera) return;
  xPoz = camera->ScreenToWorldPoint({0.0f, 0.0f, 0.0f}).x;
  engine::Node* node = GetNode();
  const engine::Vector3 p = node->GetPosition();
  node->SetPosition({xPoz, p.y, p.z});
}

}  // namespace screen
