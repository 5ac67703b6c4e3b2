// "1. StartScene": the title screen the app opens on, with its loader, main buttons and quit
// dialog.
#pragma once

namespace engine {
class Engine;
}

namespace scenes {
void BuildStartScene(engine::Engine& engine);
}
