// "4. MyWorks", the gallery as a scene of its own: it shows the works from its first frames,
// the loading script asks for it once and never again from inside it, and Back leaves it for the
// start scene (there is nothing under the gallery to go back to).
#include <gtest/gtest.h>

#include "shell/LoadingScript.h"
#include "tests/scenes/GalleryBed.h"

namespace {

TEST(MyWorksSceneTest, ShowsTheWorksAndBackLeadsToTheStartScene) {
  gallerybed::RunStatics statics;
  enginetest::TempFolder dir;
  gallerybed::WriteWorks(dir.Path(), {"00", "02"});
  app::HarnessOptions o;
  o.width = 720;
  o.height = 1280;
  o.dataDir = dir.Path();
  o.network = app::Network::Offline;
  o.scene = shell::SceneNames::MyWorks;
  app::Harness h(o);
  ASSERT_TRUE(h.IsStarted()) << h.StartError();
  h.Frames(3);
  works::MyWorksWrapperController* wrapper = works::MyWorksWrapperController::instance.Get();
  ASSERT_NE(wrapper, nullptr);
  EXPECT_TRUE(wrapper->MyWorksWrapper->IsActiveInHierarchy()) << "shown from the start";
  EXPECT_NE(h.Find("MyWork00"), nullptr);
  EXPECT_NE(h.Find("MyWork02"), nullptr);
  // The gallery has listed its thumbnails, which sets the loading script's flag: a script in
  // this scene must not load it again.
  ASSERT_TRUE(shell::LoadingScript::showMyWorksScreen);
  engine::Node::Create("Loading")->AddComponent<shell::LoadingScript>();
  h.Frames(3);
  EXPECT_EQ(h.GetEngine().Scenes().ActiveSceneName(), shell::SceneNames::MyWorks);
  ASSERT_TRUE(h.Key("Back"));
  h.Frames(2);
  EXPECT_EQ(h.GetEngine().Scenes().ActiveSceneName(), shell::SceneNames::StartScene);
}

}  // namespace
