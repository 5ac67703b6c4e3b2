// The panels that survive scene loads (settings, credits, language) are canvases placed in front
// of whatever camera the current scene draws with. FaceMainCamera puts the canvas on node in
// front of the scene's main camera now, so the panel's colliders take the picks of the screen
// behind it from its first frame; without a main camera it is drawn but takes no picks.
#pragma once

namespace engine {
class Node;
}

namespace shell {
void FaceMainCamera(engine::Node& node);
}
