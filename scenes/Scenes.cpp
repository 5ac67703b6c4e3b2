#include "scenes/Scenes.h"

#include "engine/core/Engine.h"

namespace scenes {
void RegisterAll(engine::Engine&) {}
}  // namespace scenes
