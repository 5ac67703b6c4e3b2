// "4. MyWorks": the gallery as a scene of its own, for a run that opens straight on it.
#pragma once

namespace engine {
class Engine;
}

namespace scenes {
void BuildMyWorksScene(engine::Engine& engine);
}
