// "2. MainScene": the drawing screen.
#pragma once

namespace engine {
class Engine;
}

namespace scenes {
void BuildMainScene(engine::Engine& engine);
}
