// The scenes of the app, by name.
#include "scenes/Scenes.h"

#include "engine/core/Engine.h"
#include "scenes/DemoScene.h"
#include "scenes/MainScene.h"

namespace scenes {
void RegisterAll(engine::Engine& engine) {
  engine.Scenes().Register(DemoScene::kSceneName, DemoScene::Build);
  engine.Scenes().Register("2. MainScene", BuildMainScene);
}
}  // namespace scenes
