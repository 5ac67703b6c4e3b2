// "3. ShareScene", the share screen: the bridge when the run starts here, then the screen's
// builders in the order they are made (see scenes/share/ShareSceneParts.h).
#include "scenes/ShareScene.h"

#include "scenes/BridgeBuilder.h"
#include "scenes/share/ShareSceneParts.h"

namespace scenes {

void BuildShareScene(engine::Engine& engine) {
  (void)engine;  // the builders make their nodes in the engine being built
  BuildBridge();
  BuildShareScreen();
}

}  // namespace scenes
