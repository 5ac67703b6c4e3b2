// "4. FullScreenScene": one saved work full screen, with its four actions.
#pragma once

namespace engine {
class Engine;
}

namespace scenes {
void BuildFullScreenScene(engine::Engine& engine);
}
