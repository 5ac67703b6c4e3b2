// The sound controller's node: "SoundController" with its four audio sources as children, named
// after the controller's fields, and the clips from the asset folder's Sounds/. Every scene that
// may be the first of a run builds it; the controller made first survives scene loads, and
// building it again hands back that one instead of making a second.
#pragma once

#include "engine/core/Object.h"

namespace shell {
class SoundController;
}

namespace scenes {
engine::Ref<shell::SoundController> BuildSoundController();
}
