// SceneNames: the names under which the scenes are registered and loaded, in one place. The
// names are part of the command line (--scene) and of the state dump, so they never change.
#pragma once

namespace shell {

struct SceneNames {
  static constexpr const char* StartScene = "1. StartScene";  // title, loader, main buttons
  static constexpr const char* MainScene = "2. MainScene";    // the drawing screen
  static constexpr const char* ShareScene = "3. ShareScene";
  static constexpr const char* MyWorks = "4. MyWorks";                  // the gallery
  static constexpr const char* FullScreenScene = "4. FullScreenScene";  // one work full screen
  static constexpr const char* Demo = "Demo";  // the engine demo, not part of the drawing app
};

}  // namespace shell
