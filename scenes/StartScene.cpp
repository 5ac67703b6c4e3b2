// "1. StartScene", the title screen: the bridge when the run starts here, then the screen's
// builders in the order they are made (see scenes/start/StartSceneParts.h).
#include "scenes/StartScene.h"

#include "scenes/BridgeBuilder.h"
#include "scenes/SoundBuilder.h"
#include "scenes/settings/SettingsBuilder.h"
#include "scenes/start/StartSceneParts.h"

namespace scenes {

void BuildStartScene(engine::Engine& engine) {
  BuildBridge();
  BuildSoundController();  // the music starts with the first scene of the run
  BuildSettingsPanels();   // the settings button opens them
  BuildStartScreen(engine);
}

}  // namespace scenes
