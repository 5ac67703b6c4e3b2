// The scenes of the app, by name.
#include "scenes/Scenes.h"

#include "engine/core/Engine.h"
#include "scenes/DemoScene.h"
#include "scenes/MainScene.h"
#include "scenes/ShareScene.h"
#include "shell/SceneNames.h"

namespace scenes {
void RegisterAll(engine::Engine& engine) {
  engine.Scenes().Register(shell::SceneNames::Demo, DemoScene::Build);
  engine.Scenes().Register(shell::SceneNames::MainScene, BuildMainScene);
  engine.Scenes().Register(shell::SceneNames::ShareScene, BuildShareScene);
}
}  // namespace scenes
