// "4. FullScreenScene", the full-screen viewer: the bridge and the gallery when the run starts
// here (the viewer goes back to the gallery, so there must be one), then the screen's builders
// in the order they are made (see scenes/fullscreen/FullScreenSceneParts.h).
#include "scenes/FullScreenScene.h"

#include "scenes/BridgeBuilder.h"
#include "scenes/SoundBuilder.h"
#include "scenes/fullscreen/FullScreenSceneParts.h"
#include "scenes/gallery/GalleryParts.h"

namespace scenes {

void BuildFullScreenScene(engine::Engine& engine) {
  (void)engine;  // the builders make their nodes in the engine being built
  BuildBridge();
  BuildSoundController();
  BuildGallery();  // the gallery of the run, made on the first call only
  BuildFullScreen();
}

}  // namespace scenes
