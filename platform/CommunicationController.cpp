// The bridge's single instance.
#include "platform/CommunicationController.h"

namespace platform {

void CommunicationController::Awake() { RegisterInstance(true); }

}  // namespace platform
