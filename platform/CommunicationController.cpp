#include "platform/CommunicationController.h"

#include "engine/core/Node.h"

namespace platform {

void CommunicationController::Awake() {
  if (instance && instance.Get() != this) {
    engine::Object::Destroy(GetNode());
    return;
  }
  instance = this;
  GetNode()->DontDestroyOnLoad();
}

void CommunicationController::OnDestroy() {
  if (instance.Get() == this) instance.Reset();
}

}  // namespace platform
