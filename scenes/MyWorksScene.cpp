// "4. MyWorks", the gallery alone: the bridge, the sound and the settings when the run starts
// here, a dark screen camera for the gallery to stand before, and the run's one gallery, shown
// (and filled, when no scene of the run has filled it yet) from the first frame.
#include "scenes/MyWorksScene.h"

#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "platform/CommunicationController.h"
#include "scenes/BridgeBuilder.h"
#include "scenes/SceneKit.h"
#include "scenes/SoundBuilder.h"
#include "scenes/gallery/GalleryParts.h"
#include "scenes/settings/SettingsBuilder.h"
#include "shell/CustomEvents.h"
#include "works/MyWorksWrapperController.h"

namespace scenes {
namespace {

// Shows the gallery once the scene's components are awake.
class ShowGalleryOnStart : public engine::Component {
 public:
  ENGINE_COMPONENT(ShowGalleryOnStart)
  void Start() override {
    platform::CommunicationController* bridge = platform::CommunicationController::instance.Get();
    if (bridge && !bridge->myWorksAllreadyCreated) {
      bridge->myWorksAllreadyCreated = true;
      shell::CustomEvents::createMyWorksOnStart.Raise();
    }
    shell::CustomEvents::showMyWorksEvent.Raise();
  }
};

}  // namespace

void BuildMyWorksScene(engine::Engine& engine) {
  (void)engine;  // the builders make their nodes in the engine being built
  BuildBridge();
  BuildSoundController();
  BuildSettingsPanels();
  const ScreenCanvas screen = BuildScreenCanvas("Canvas");
  screen.canvas->AddComponent<ShowGalleryOnStart>();
  BuildGallery();
}

}  // namespace scenes
