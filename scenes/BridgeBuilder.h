// The bridge's node: "CommunicationController" with the one bridge to the host and its
// watermark picture. Every scene that may be the first of a run builds it; the bridge made
// first survives scene loads and later copies remove themselves.
#pragma once

#include "engine/core/Object.h"

namespace platform {
class CommunicationController;
}

namespace scenes {
engine::Ref<platform::CommunicationController> BuildBridge();
}
