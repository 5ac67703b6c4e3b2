// "3. ShareScene": the share screen, opened after a drawing has been saved.
#pragma once

namespace engine {
class Engine;
}

namespace scenes {
void BuildShareScene(engine::Engine& engine);
}
