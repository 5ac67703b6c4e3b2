// The scenes of the app, by name.
#include "scenes/Scenes.h"

#include "engine/core/Engine.h"
#include "scenes/DemoScene.h"
#include "scenes/FullScreenScene.h"
#include "scenes/MainScene.h"
#include "scenes/MyWorksScene.h"
#include "scenes/ShareScene.h"
#include "scenes/StartScene.h"
#include "shell/SceneNames.h"

namespace scenes {
// Pairs each scene name with the function that builds it in the engine's scene manager; the
// builders are passed, not called, so registering makes no nodes.
void RegisterAll(engine::Engine& engine) {
  engine.Scenes().Register(shell::SceneNames::Demo, DemoScene::Build);
  engine.Scenes().Register(shell::SceneNames::StartScene, BuildStartScene);
  engine.Scenes().Register(shell::SceneNames::MainScene, BuildMainScene);
  // This builder ignores its engine argument; the parameter stays so its signature matches
  // BuildStartScene's.
  engine.Scenes().Register(shell::SceneNames::ShareScene, BuildShareScene);
  engine.Scenes().Register(shell::SceneNames::FullScreenScene, BuildFullScreenScene);
  engine.Scenes().Register(shell::SceneNames::MyWorks, BuildMyWorksScene);
}
}  // namespace scenes
