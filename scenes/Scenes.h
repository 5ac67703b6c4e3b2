// Registers every scene of the app with the engine's scene manager.
#pragma once

namespace engine {
class Engine;
}

namespace scenes {
void RegisterAll(engine::Engine& engine);
}
