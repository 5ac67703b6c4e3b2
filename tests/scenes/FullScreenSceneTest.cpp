// "4. FullScreenScene" in the real app: the work named by the gallery shown full screen after
// the loader (and the bad files that leave the loader on), its delete dialog with no and with
// yes, the wallpaper through the bridge, the way back to the gallery by the back arrow and the
// back key, continuing the work on the drawing screen, and where its parts sit on tall, wide and
// nearly square screens in every language.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "app/Harness.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Png.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/storage/DataFolder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "localization/Languages.h"
#include "localization/xmlParser.h"
#include "screen/HudControls.h"
#include "shell/SceneNames.h"
#include "tests/engine/storage/TempFolder.h"
#include "works/FullScreenController.h"
#include "works/MyWorksControler.h"
#include "works/MyWorksWrapperController.h"
#include "works/SavedWorks.h"

namespace scenes {
namespace {

using engine::Node;
using shell::SceneNames;

constexpr int kSide = 1024;

// The colour of a work's pixel: each work its own hue, so a test can tell which one is shown.
engine::Color32 WorkPixel(int hue, int x, int y) {
  const float r = std::hypot(static_cast<float>(x - kSide / 2), static_cast<float>(y - kSide / 2));
  const uint8_t ring = static_cast<uint8_t>(std::fmod(r, 64.0f) < 8.0f ? 200 : 30);
  return {static_cast<uint8_t>(hue), ring, static_cast<uint8_t>(255 - hue), 255};
}

// A saved work and its thumbnail, as a capture writes them.
void WriteWork(const std::string& dataDir, const std::string& tag, int hue) {
  std::vector<engine::Color32> pixels(static_cast<size_t>(kSide) * kSide);
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x)
      pixels[static_cast<size_t>(y) * kSide + x] = WorkPixel(hue, x, y);
  std::filesystem::create_directories(dataDir + "/SavedWorks/thumbs");
  ASSERT_TRUE(engine::Png::EncodeFile(dataDir + "/SavedWorks/SavedWork" + tag + ".png", pixels,
                                      kSide, kSide));
  std::vector<engine::Color32> thumb(256 * 256,
                                     engine::Color32{static_cast<uint8_t>(hue), 0, 0, 255});
  ASSERT_TRUE(engine::Png::EncodeFile(dataDir + "/SavedWorks/thumbs/thumb" + tag + ".png", thumb,
                                      256, 256));
}

// The run-wide statics the viewer and the drawing screen read, as a test found them.
struct RunStatics {
  ~RunStatics() {
    works::MyWorksControler::imageIndexForFullScreen.clear();
    screen::HudControls::continueEditing = false;
  }
};

// The calls into the host written so far, one JSON object per line.
std::vector<nlohmann::json> HostCalls(const std::string& path, const std::string& method) {
  std::string log;
  std::vector<nlohmann::json> calls;
  if (!engine::DataFolder::ReadFile(path, log)) return calls;
  size_t start = 0;
  while (start < log.size()) {
    const size_t end = log.find('\n', start);
    const nlohmann::json line = nlohmann::json::parse(log.substr(start, end - start));
    if (line["method"] == method) calls.push_back(line);
    start = end == std::string::npos ? log.size() : end + 1;
  }
  return calls;
}

// The run's gallery, which the viewer's scene makes when the run starts there.
struct Gallery {
  engine::Ref<Node> wrapper;  // MyWorksWrapper: shown over the viewer
  engine::Ref<works::MyWorksControler> controler;
  engine::Ref<Node> holder;
  engine::Ref<engine::ui::ScrollView> scroller;
  // The work tags of the elements, in screen order (elements on their way out left out).
  std::vector<std::string> Elements() const {
    std::vector<std::string> tags;
    for (size_t i = 0; holder && i < holder->GetChildCount(); ++i)
      if (const Node* e = holder->GetChild(i); !e->IsQueuedForDestroy())
        tags.push_back(e->GetName().substr(6));
    return tags;
  }
  // The tags of the selection list's pairs, in list order.
  std::vector<std::string> Pairs() const {
    std::vector<std::string> tags;
    for (const auto& pair : controler->listOfSelectedImages)
      tags.push_back(works::SavedWorks::WorkTag(pair.First));
    return tags;
  }
};

Gallery TheGallery() {
  Gallery g;
  works::MyWorksWrapperController* wrapper = works::MyWorksWrapperController::instance.Get();
  EXPECT_NE(wrapper, nullptr);
  if (!wrapper) return g;
  g.wrapper = wrapper->MyWorksWrapper;
  g.controler = wrapper->myWorksController;
  g.holder = g.controler->myWorkElementHolder;
  g.scroller = g.controler->scrollRect;
  return g;
}

struct Viewer {
  RunStatics statics;
  enginetest::TempFolder dir;
  app::Harness h;
  // The viewer opened on work tag over a data folder that prepare fills first.
  Viewer(const std::string& tag, const std::function<void(const std::string&)>& prepare,
         int width = 720, int height = 1280, const std::string& lang = "")
      : h([&] {
          prepare(dir.Path());
          works::MyWorksControler::imageIndexForFullScreen = tag;
          engine::Log::ClearLines();
          app::HarnessOptions o;
          o.hostLogFile = dir / "host.jsonl";
          o.width = width;
          o.height = height;
          o.dataDir = dir.Path();
          o.lang = lang;
          o.scene = SceneNames::FullScreenScene;
          return o;
        }()) {
    EXPECT_TRUE(h.IsStarted()) << h.StartError();
    // The start scene, where the gallery's own back leads; empty here.
    h.GetEngine().Scenes().Register(SceneNames::StartScene, [](engine::Engine&) {});
  }
  bool Active(const std::string& name) {
    const Node* n = h.GetEngine().Find(name);
    return n && n->IsActiveInHierarchy();
  }
  // The texture of the picture the viewer shows, or null.
  const engine::Texture2D* Shown() {
    const Node* n = h.GetEngine().Find("imageHolder");
    const auto* image = n ? n->GetComponent<engine::ui::Image>() : nullptr;
    const engine::Sprite* sprite = image ? image->sprite.Get() : nullptr;
    return sprite ? sprite->texture.Get() : nullptr;
  }
  std::vector<nlohmann::json> Calls(const std::string& method) {
    return HostCalls(dir / "host.jsonl", method);
  }
  bool Exists(const std::string& file) { return std::filesystem::exists(dir / file); }
  // Loads the viewer again (a second tap in the gallery), for a gallery made after the start.
  void Reopen() {
    h.GetEngine().Scenes().LoadScene(SceneNames::FullScreenScene);
    h.Frames(1);
  }
};

void WithWorks(const std::string& dir, const std::vector<std::pair<std::string, int>>& works) {
  for (const auto& [tag, hue] : works) WriteWork(dir, tag, hue);
}

// The loader shows in the first frame; from the second the work's own pixels do, whatever its
// number (100 has three digits), with the loader gone.
TEST(FullScreenSceneTest, ShowsTheNamedWorkOnTheSecondFrameAfterTheLoader) {
  for (const auto& [tag, hue] : {std::pair{"07", 40}, std::pair{"100", 220}}) {
    SCOPED_TRACE(tag);
    Viewer v(tag, [](const std::string& d) {
      WithWorks(d, {{"05", 120}, {"07", 40}, {"100", 220}});
    });
    v.h.Frames(1);
    EXPECT_TRUE(v.Active("TempLoader"));
    EXPECT_FALSE(v.Active("imageHolder"));
    v.h.Frames(1);
    EXPECT_FALSE(v.Active("TempLoader"));
    ASSERT_TRUE(v.Active("imageHolder"));
    const engine::Texture2D* shown = v.Shown();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->name, std::string("SavedWork") + tag);
    EXPECT_EQ(shown->Width(), kSide);
    EXPECT_EQ(shown->Height(), kSide);
    const engine::Color32 expected = WorkPixel(hue, 300, 700);
    const engine::Color got = shown->GetPixel(300, 700);
    EXPECT_NEAR(got.r * 255.0f, expected.r, 0.5f);
    EXPECT_NEAR(got.b * 255.0f, expected.b, 0.5f);
  }
}

// Whatever is wrong with the work, the viewer stays up with its loader and without a picture,
// says so in one line of the log, and its buttons still work (Back below).
TEST(FullScreenSceneTest, AMissingOrBrokenWorkLeavesTheLoaderOnWithOneLogLine) {
  struct Case {
    const char* what;
    const char* tag;
    std::function<void(const std::string&)> prepare;
  };
  const auto copy = [](const char* fixture) {
    return [fixture](const std::string& d) {
      std::filesystem::create_directories(d + "/SavedWorks/thumbs");
      std::filesystem::copy_file(std::string(MANDALIGHT_TEST_DATA) + "/png/" + fixture,
                                 d + "/SavedWorks/SavedWork07.png");
    };
  };
  const Case cases[] = {
      {"no works folder", "07", [](const std::string&) {}},
      {"no such work", "07",
       [](const std::string& d) {
         WithWorks(d, {{"05", 1}});
       }},
      {"a truncated file", "07", copy("truncated.png")},
      {"enormous dimensions", "07", copy("huge_dimensions.png")},
      {"not a PNG", "07", copy("garbage.png")},
      {"an empty file", "07",
       [](const std::string& d) {
         std::filesystem::create_directories(d + "/SavedWorks");
         std::ofstream(d + "/SavedWorks/SavedWork07.png");
       }},
      {"a folder in its place", "07",
       [](const std::string& d) {
         std::filesystem::create_directories(d + "/SavedWorks/SavedWork07.png");
       }},
      {"a name that is not a work tag", "../SavedWorks/SavedWork05",
       [](const std::string& d) {
         WithWorks(d, {{"05", 1}});
       }},
      {"another spelling of a number", "5",
       [](const std::string& d) {
         WithWorks(d, {{"05", 1}});
       }},
      {"no tag at all", "",
       [](const std::string& d) {
         WithWorks(d, {{"05", 1}});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Viewer v(c.tag, c.prepare);
    v.h.Frames(4);
    EXPECT_TRUE(v.Active("TempLoader"));
    EXPECT_FALSE(v.Active("imageHolder"));
    EXPECT_EQ(v.Shown(), nullptr);
    std::vector<std::string> lines;
    for (const std::string& line : engine::Log::Lines())
      if (line.find("FullScreenController") != std::string::npos ||
          (line.find("SavedWork") != std::string::npos &&
           line.find("MyWorksControler") == std::string::npos))
        lines.push_back(line);  // the viewer's, not the gallery's
    EXPECT_EQ(lines.size(), 1u) << ::testing::PrintToString(lines);
    // The viewer is still up: its dialog opens and closes.
    ASSERT_TRUE(v.h.TapNode("DeleteButton"));
    EXPECT_TRUE(v.Active("DeleteDialog"));
    ASSERT_TRUE(v.h.TapNode("DeleteButtonNo"));
    EXPECT_FALSE(v.Active("DeleteDialog"));
  }
}

TEST(FullScreenSceneTest, NoInTheDeleteDialogClosesItAndChangesNothing) {
  Viewer v("07", [](const std::string& d) { WithWorks(d, {{"07", 40}}); });
  v.h.Frames(2);
  EXPECT_FALSE(v.Active("DeleteDialog"));
  ASSERT_TRUE(v.h.TapNode("DeleteButton"));
  EXPECT_TRUE(v.Active("DeleteDialog"));
  // The dialog takes the presses of the screen under it.
  ASSERT_TRUE(v.h.TapNode("ContinueEditingButton"));
  EXPECT_EQ(v.h.GetEngine().Scenes().ActiveSceneName(), SceneNames::FullScreenScene);
  ASSERT_TRUE(v.h.TapNode("DeleteButtonNo"));
  v.h.Frames(1);
  EXPECT_FALSE(v.Active("DeleteDialog"));
  EXPECT_TRUE(v.Exists("SavedWorks/SavedWork07.png"));
  EXPECT_TRUE(v.Exists("SavedWorks/thumbs/thumb07.png"));
  EXPECT_TRUE(v.Calls("Toastuj").empty());
  EXPECT_NE(v.Shown(), nullptr) << "the work is still shown";
}

// Yes removes both files of the work shown and no other, says so once, and goes back to the
// gallery, whose list and elements stay in step: with an element for the work, without one (the
// work came after the gallery was built), and for a work another program deleted while it was
// open.
TEST(FullScreenSceneTest, YesDeletesTheWorkToastsOnceAndReturnsToTheGallery) {
  struct Case {
    const char* what;
    bool inGallery;   // the gallery has an element for the work
    bool goneBefore;  // the large image was deleted behind the viewer's back
  };
  const Case cases[] = {
      {"an element in the gallery", true, false},
      {"no element in the gallery", false, false},
      {"deleted behind the viewer's back", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const bool inGallery = c.inGallery;
    Viewer v("07", [inGallery](const std::string& d) {
      WithWorks(d, {{"05", 1}, {"09", 90}});
      if (inGallery) WithWorks(d, {{"07", 40}});
    });
    v.h.Frames(2);
    const Gallery g = TheGallery();
    if (!c.inGallery) WithWorks(v.dir.Path(), {{"07", 40}});
    v.Reopen();
    v.h.Frames(2);
    ASSERT_EQ(g.Elements(), (c.inGallery ? std::vector<std::string>{"05", "07", "09"}
                                         : std::vector<std::string>{"05", "09"}));
    if (c.goneBefore) std::filesystem::remove(v.dir / "SavedWorks/SavedWork07.png");
    ASSERT_TRUE(v.h.TapNode("DeleteButton"));
    ASSERT_TRUE(v.h.TapNode("DeleteButtonYes"));
    v.h.Frames(1);
    EXPECT_FALSE(v.Exists("SavedWorks/SavedWork07.png"));
    EXPECT_FALSE(v.Exists("SavedWorks/thumbs/thumb07.png"));
    for (const char* kept : {"SavedWorks/SavedWork05.png", "SavedWorks/thumbs/thumb05.png",
                             "SavedWorks/SavedWork09.png", "SavedWorks/thumbs/thumb09.png"})
      EXPECT_TRUE(v.Exists(kept)) << kept;
    const std::vector<nlohmann::json> toasts = v.Calls("Toastuj");
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0]["args"][0], "The drawing is deleted.");
    EXPECT_TRUE(g.wrapper->IsActiveInHierarchy()) << "the gallery is shown again";
    EXPECT_TRUE(g.scroller->IsEnabled()) << "and its list scrolls";
    EXPECT_EQ(g.Elements(), (std::vector<std::string>{"05", "09"}));
    EXPECT_EQ(g.Pairs(), g.Elements()) << "position k of the list is the k-th element";
    EXPECT_FALSE(v.Active("DeleteDialog"));
    EXPECT_EQ(v.h.GetEngine().Scenes().ActiveSceneName(), SceneNames::FullScreenScene)
        << "the viewer stays loaded under the gallery";
    EXPECT_EQ(v.Shown(), nullptr) << "the picture of the deleted work is let go";
    v.h.Wait(0.5);
    EXPECT_EQ(v.Calls("Toastuj").size(), 1u);
  }
}

// The way a user meets it: the gallery over the viewer, a tap on a work opens that work (100 has
// three digits); Delete and Yes take it away and bring the gallery back, whose elements,
// hidden while the viewer was open, come back 0.3 s later.
TEST(FullScreenSceneTest, AWorkOpenedFromTheGalleryIsShownAndDeletedThere) {
  Viewer v("", [](const std::string& d) { WithWorks(d, {{"02", 1}, {"07", 40}, {"100", 220}}); });
  v.h.Frames(2);
  const Gallery g = TheGallery();
  ASSERT_TRUE(v.h.Key("Back"));
  v.h.Wait(0.5);
  ASSERT_TRUE(g.wrapper->IsActiveInHierarchy());
  ASSERT_EQ(g.Elements(), (std::vector<std::string>{"02", "07", "100"}));
  ASSERT_TRUE(v.h.TapNode("MyWork100"));
  v.h.Frames(2);
  ASSERT_FALSE(g.wrapper->IsActiveInHierarchy()) << "the gallery hides as the work opens";
  ASSERT_NE(v.Shown(), nullptr);
  EXPECT_EQ(v.Shown()->name, "SavedWork100");
  ASSERT_TRUE(v.h.TapNode("DeleteButton"));
  ASSERT_TRUE(v.h.TapNode("DeleteButtonYes"));
  EXPECT_TRUE(g.wrapper->IsActiveInHierarchy());
  EXPECT_FALSE(v.Exists("SavedWorks/SavedWork100.png"));
  EXPECT_EQ(g.Elements(), (std::vector<std::string>{"02", "07"}));
  EXPECT_EQ(g.Pairs(), g.Elements());
  EXPECT_EQ(v.Calls("Toastuj").size(), 1u);
  const Node* first = g.holder->GetChild(0);
  EXPECT_FALSE(first->IsActiveSelf()) << "the elements are still hidden";
  v.h.Wait(0.35);
  EXPECT_TRUE(first->IsActiveSelf()) << "0.3 s later they are back";
  // And the next tap opens the next work.
  ASSERT_TRUE(v.h.TapNode("MyWork07"));
  v.h.Frames(2);
  ASSERT_NE(v.Shown(), nullptr);
  EXPECT_EQ(v.Shown()->name, "SavedWork07");
}

TEST(FullScreenSceneTest, YesWithoutAGalleryStillDeletesAndToasts) {
  Viewer v("07", [](const std::string& d) { WithWorks(d, {{"07", 40}}); });
  v.h.Frames(2);
  ASSERT_TRUE(v.h.TapNode("DeleteButton"));
  ASSERT_TRUE(v.h.TapNode("DeleteButtonYes"));
  v.h.Frames(1);
  EXPECT_FALSE(v.Exists("SavedWorks/SavedWork07.png"));
  EXPECT_FALSE(v.Exists("SavedWorks/thumbs/thumb07.png"));
  EXPECT_EQ(v.Calls("Toastuj").size(), 1u);
  EXPECT_FALSE(v.Active("DeleteDialog"));
}

// The toast is in the user's language.
TEST(FullScreenSceneTest, TheDeletionToastFollowsTheLanguage) {
  Viewer v(
      "07",
      [](const std::string& d) {
        WithWorks(d, {{"07", 40}});
      },
      720, 1280, "fr");
  v.h.Frames(2);
  Node* holder = v.h.GetEngine().Find("Localization");
  auto* parser = holder ? holder->GetComponent<localization::xmlParser>() : nullptr;
  ASSERT_NE(parser, nullptr);
  ASSERT_TRUE(v.h.TapNode("DeleteButton"));
  ASSERT_TRUE(v.h.TapNode("DeleteButtonYes"));
  const std::vector<nlohmann::json> toasts = v.Calls("Toastuj");
  ASSERT_EQ(toasts.size(), 1u);
  EXPECT_EQ(toasts[0]["args"][0], parser->VratiMiTekst(60));
  EXPECT_NE(toasts[0]["args"][0], "The drawing is deleted.");
}

// The back arrow and the back key show the gallery again over the viewer, its list scrolling
// again; the loader shows again under it 0.3 s later. Under the gallery the viewer's buttons do
// nothing: their presses are the gallery's.
TEST(FullScreenSceneTest, BackArrowAndBackKeyShowTheGalleryOverTheViewer) {
  for (const char* way : {"BackButton", "Back"}) {
    SCOPED_TRACE(way);
    Viewer v("07", [](const std::string& d) { WithWorks(d, {{"07", 40}}); });
    v.h.Frames(2);
    const Gallery g = TheGallery();
    ASSERT_FALSE(g.wrapper->IsActiveInHierarchy());
    g.scroller->SetEnabled(false);  // as the tap that opened the work left it
    if (std::string(way) == "Back") {
      ASSERT_TRUE(v.h.Key("Back"));
    } else {
      ASSERT_TRUE(v.h.TapNode("FullScreenCanvas/BackButton"));
    }
    EXPECT_TRUE(g.wrapper->IsActiveInHierarchy());
    EXPECT_TRUE(g.scroller->IsEnabled());
    EXPECT_FALSE(v.Active("TempLoader"));
    v.h.Wait(0.35);
    EXPECT_TRUE(v.Active("TempLoader")) << "0.3 s later the loader shows under the gallery";
    EXPECT_EQ(v.h.GetEngine().Scenes().ActiveSceneName(), SceneNames::FullScreenScene);
    works::FullScreenController* viewer =
        v.h.GetEngine().Find("FullScreenController")->GetComponent<works::FullScreenController>();
    ASSERT_NE(viewer, nullptr);
    viewer->DeleteButton->Click();
    EXPECT_FALSE(v.Active("DeleteDialog"));
  }
}

// The back key twice: the first is the viewer's and shows the gallery; the second is the
// gallery's own Back, which leaves for the start scene with the gallery hidden, not left shown
// over the start scene.
TEST(FullScreenSceneTest, TheBackKeyUnderTheGalleryIsNotTheViewers) {
  Viewer v("07", [](const std::string& d) { WithWorks(d, {{"07", 40}}); });
  v.h.Frames(2);
  const Gallery g = TheGallery();
  ASSERT_TRUE(v.h.Key("Back"));
  ASSERT_TRUE(g.wrapper->IsActiveInHierarchy());
  v.h.Wait(0.5);
  ASSERT_TRUE(v.h.Key("Back"));
  v.h.Wait(0.5);
  EXPECT_EQ(v.h.GetEngine().Scenes().ActiveSceneName(), SceneNames::StartScene);
  EXPECT_FALSE(g.wrapper->IsActiveInHierarchy()) << "the gallery left over the start scene";
}

// The bridge is asked with the absolute path of the work shown; a work that is gone asks nothing.
TEST(FullScreenSceneTest, TheWallpaperButtonAsksTheHostForTheWorkShown) {
  for (const bool gone : {false, true}) {
    SCOPED_TRACE(gone ? "the work is gone" : "the work is there");
    Viewer v("07", [](const std::string& d) { WithWorks(d, {{"05", 1}, {"07", 40}}); });
    v.h.Frames(2);
    if (gone) std::filesystem::remove(v.dir / "SavedWorks/SavedWork07.png");
    ASSERT_TRUE(v.h.TapNode("SetAsWallpeperElements"));
    v.h.Frames(1);
    const std::vector<nlohmann::json> calls = v.Calls("SetImageAsWallpaper");
    if (gone) {
      EXPECT_TRUE(calls.empty());
      continue;
    }
    ASSERT_EQ(calls.size(), 1u);
    const std::string expected = v.dir.Path() + "/SavedWorks/SavedWork07.png";
    EXPECT_EQ(calls[0]["args"], nlohmann::json::array({expected}));
    EXPECT_TRUE(std::filesystem::path(expected).is_absolute());
  }
}

// Continuing a work leads to the drawing screen with the work behind the canvas, and a new stroke
// goes over it.
TEST(FullScreenSceneTest, ContinueEditingShowsTheWorkBehindNewStrokes) {
  Viewer v(
      "07",
      [](const std::string& d) {
        WithWorks(d, {{"05", 1}, {"07", 40}});
      },
      540, 960);
  v.h.Frames(2);
  ASSERT_TRUE(v.h.TapNode("ContinueEditingButton"));
  v.h.Frames(2);
  ASSERT_EQ(v.h.GetEngine().Scenes().ActiveSceneName(), SceneNames::MainScene);
  EXPECT_TRUE(screen::HudControls::continueEditing);
  Node* holder = v.h.GetEngine().Find("imageHolder");
  ASSERT_NE(holder, nullptr);
  ASSERT_TRUE(holder->IsActiveInHierarchy());
  const auto* mesh = holder->GetComponent<engine::MeshRenderer>();
  ASSERT_NE(mesh, nullptr);
  const engine::Material* material = mesh->GetSharedMaterial();
  const engine::Texture2D* texture = material ? material->mainTexture.Get() : nullptr;
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->name, "SavedWork07");
  v.h.Drag(200, 420, 330, 520, 6);
  v.h.Frames(2);
  const Node* steps = v.h.GetEngine().Find("HolderForStep(Clone)");
  ASSERT_NE(steps, nullptr);
  EXPECT_GT(steps->GetChildCount(), 0u) << "the new stroke is drawn";
  EXPECT_TRUE(holder->IsActiveInHierarchy()) << "and the work stays behind it";
}

// The gallery has parts of the same names ("HeaderObject", "DeleteButton"): the viewer's are
// found below its canvas (the inactive loader by its own name, which is the viewer's alone).
engine::Rect RectOf(app::Harness& h, const std::string& name) {
  const Node* n = h.GetEngine().FindActive("FullScreenCanvas/" + name);
  if (!n) n = h.GetEngine().Find(name);
  const auto* rect = n ? n->GetComponent<engine::ui::RectTransform>() : nullptr;
  EXPECT_NE(rect, nullptr) << name;
  return rect ? rect->ScreenRect() : engine::Rect{};
}

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

bool Inside(const engine::Rect& r, float width, float height) {
  constexpr float kSlack = 0.5f;  // a rectangle may reach past the edge by rounding only
  return r.x >= -kSlack && r.y >= -kSlack && r.x + r.width <= width + kSlack &&
         r.y + r.height <= height + kSlack;
}

// The work is square, large, whole and clear of the header and the buttons on every shape of
// screen; the buttons are whole and apart; the loader takes the work's place.
TEST(FullScreenSceneTest, ThePartsFitTallWideAndNearlySquareScreens) {
  const std::pair<int, int> sizes[] = {{1080, 1920}, {720, 1280}, {720, 1600}, {1280, 720},
                                       {2560, 1080}, {1000, 900}, {900, 1000}, {600, 600}};
  for (const auto& [w, hgt] : sizes) {
    const std::string where = std::to_string(w) + "x" + std::to_string(hgt);
    SCOPED_TRACE(where);
    Viewer v(
        "07",
        [](const std::string& d) {
          WithWorks(d, {{"07", 40}});
        },
        w, hgt);
    v.h.Frames(2);
    const float fw = static_cast<float>(w), fh = static_cast<float>(hgt);
    const engine::Rect work = RectOf(v.h, "WorkFrame");
    const engine::Rect image = RectOf(v.h, "imageHolder");
    const engine::Rect loader = RectOf(v.h, "TempLoader");
    EXPECT_NEAR(image.width, image.height, 1.0f) << "the work is square";
    EXPECT_GT(image.width, 0.4f * std::min(fw, fh)) << "the work is large";
    EXPECT_NEAR(loader.x, image.x, 1.0f);
    EXPECT_NEAR(loader.width, image.width, 1.0f);
    EXPECT_TRUE(Inside(work, fw, fh));
    const std::vector<std::string> others = {"HeaderObject", "ContinueEditingButton",
                                             "SetAsWallpeperElements", "DeleteButton"};
    for (size_t i = 0; i < others.size(); ++i) {
      const engine::Rect r = RectOf(v.h, others[i]);
      EXPECT_TRUE(Inside(r, fw, fh)) << others[i] << " is cut off";
      EXPECT_FALSE(Overlap(r, work)) << others[i] << " covers the work";
      for (size_t j = i + 1; j < others.size(); ++j)
        EXPECT_FALSE(Overlap(r, RectOf(v.h, others[j]))) << others[i] << " and " << others[j];
    }
    ASSERT_TRUE(v.h.TapNode("DeleteButton"));
    const engine::Rect panel = RectOf(v.h, "DeletePanel");
    EXPECT_TRUE(Inside(panel, fw, fh)) << "the dialog is whole";
    for (const char* b : {"DeleteButtonYes", "DeleteButtonNo", "DeleteQuestion"})
      EXPECT_TRUE(Inside(RectOf(v.h, b), fw, fh)) << b;
    EXPECT_FALSE(Overlap(RectOf(v.h, "DeleteButtonYes"), RectOf(v.h, "DeleteButtonNo")));
  }
}

TEST(FullScreenSceneTest, EveryTextFitsItsBoxInEveryLanguage) {
  for (const localization::Language& l : localization::Languages::All()) {
    for (const auto& [w, hgt] : {std::pair{1080, 1920}, std::pair{720, 1600}, std::pair{1280, 720},
                                 std::pair{1000, 900}, std::pair{600, 600}}) {
      Viewer v(
          "07",
          [](const std::string& d) {
            WithWorks(d, {{"07", 40}});
          },
          w, hgt, l.deviceCode);
      v.h.Frames(1);
      ASSERT_TRUE(v.h.TapNode("DeleteButton"));  // the dialog's texts are laid out too
      Node* holder = v.h.GetEngine().Find("Localization");
      auto* parser = holder ? holder->GetComponent<localization::xmlParser>() : nullptr;
      ASSERT_NE(parser, nullptr);
      ASSERT_EQ(parser->texts.size(), 8u);
      for (const localization::xmlParser::Texts& t : parser->texts) {
        const Node* node = t.textTransform.Get();
        ASSERT_NE(node, nullptr) << t.description;
        const auto* label = node->GetComponent<engine::ui::Label>();
        const auto* rect = node->GetComponent<engine::ui::RectTransform>();
        const auto* canvas = node->GetComponentInParent<engine::ui::Canvas>();
        ASSERT_TRUE(label && rect && canvas) << t.description;
        EXPECT_EQ(label->text, parser->VratiMiTekst(t.xmlIndex))
            << l.englishName << " " << t.description;
        const engine::Rect r = rect->ScreenRect();
        const engine::Vector2 size = label->LaidOutSize(r, canvas->ScaleFactor());
        EXPECT_TRUE(size.x <= r.width + 0.5f && size.y <= r.height + 0.5f)
            << l.englishName << " at " << w << "x" << hgt << ": " << t.description << " \""
            << label->text << "\" needs " << size.x << "x" << size.y << " in " << r.width << "x"
            << r.height;
      }
    }
  }
}

}  // namespace
}  // namespace scenes
