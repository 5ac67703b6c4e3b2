// LoadingScript: the gallery's own scene, asked for once; see the header.
#include "shell/LoadingScript.h"

#include "engine/core/Engine.h"
#include "shell/SceneNames.h"

namespace shell {

void LoadingScript::Update() {
  if (!showMyWorksScreen) return;
  engine::Engine* engine = engine::Engine::Current();
  if (!engine) return;
  engine::SceneManager& scenes = engine->Scenes();
  // Asking for the active scene again would rebuild it every frame, and a load that is already
  // coming (the drawing screen, the viewer) is the user's choice and must not be replaced.
  if (scenes.ActiveSceneName() == SceneNames::MyWorks || scenes.HasPendingLoad()) return;
  if (scenes.HasScene(SceneNames::MyWorks)) scenes.LoadScene(SceneNames::MyWorks);
}

}  // namespace shell
