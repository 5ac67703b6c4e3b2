// LoadingScript: with the gallery's flag set (and never cleared), the gallery's own scene is
// asked for once, never again from inside it, and never over a load that is already coming.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "shell/LoadingScript.h"
#include "shell/SceneNames.h"

namespace shell {
namespace {

TEST(LoadingScriptTest, TheGallerysSceneIsLoadedOnceAndNeverReloadedFromInsideIt) {
  struct Case {
    const char* what;
    const char* firstScene;
    const char* otherLoad;  // asked for in the same frame before the script runs, or null
    const char* endScene;
    int myWorksBuilds;
  };
  const Case cases[] = {
      {"from the gallery's own scene", SceneNames::MyWorks, nullptr, SceneNames::MyWorks, 1},
      {"from another scene", "Other", nullptr, SceneNames::MyWorks, 1},
      {"while another load is coming", "Other", SceneNames::MainScene, SceneNames::MainScene, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    struct Flag {
      ~Flag() { LoadingScript::showMyWorksScreen = false; }
    } resetFlag;
    engine::Engine engine;
    std::map<std::string, int> builds;
    const auto scene = [&builds](const std::string& name, bool withScript) {
      return [&builds, name, withScript](engine::Engine&) {
        ++builds[name];
        engine::Node* node = engine::Node::Create("Loader");
        if (withScript) node->AddComponent<LoadingScript>();
      };
    };
    engine.Scenes().Register(SceneNames::MyWorks, scene(SceneNames::MyWorks, true));
    engine.Scenes().Register("Other", scene("Other", true));
    engine.Scenes().Register(SceneNames::MainScene, scene(SceneNames::MainScene, false));
    engine.LoadSceneNow(c.firstScene);
    LoadingScript::showMyWorksScreen = true;
    if (c.otherLoad) engine.Scenes().LoadScene(c.otherLoad);
    for (int frame = 0; frame < 10; ++frame) engine.Frame(1.0 / 60.0);
    EXPECT_EQ(engine.Scenes().ActiveSceneName(), c.endScene);
    EXPECT_EQ(builds[SceneNames::MyWorks], c.myWorksBuilds);
  }
}

}  // namespace
}  // namespace shell
