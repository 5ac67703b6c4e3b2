// The bridge's node and the fields its scene sets.
#include "scenes/BridgeBuilder.h"

#include "engine/core/Node.h"
#include "engine/storage/Resources.h"
#include "platform/CommunicationController.h"

namespace scenes {

engine::Ref<platform::CommunicationController> BuildBridge() {
  // A bridge from an earlier scene lives on; a second one would only remove itself again.
  if (platform::CommunicationController::instance)
    return platform::CommunicationController::instance;
  engine::Node* node = engine::Node::Create("CommunicationController");
  auto* bridge = node->AddComponent<platform::CommunicationController>();
  bridge->watermarkTex = engine::Resources::LoadTexture("ui/watermark");
  return bridge;
}

}  // namespace scenes
