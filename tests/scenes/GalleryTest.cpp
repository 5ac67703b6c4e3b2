// The My Works gallery in the real app, opened over the start scene: which works it lists and in
// which order, files it must skip, taps that open a work, the hold that enters mass-select mode
// (finger and mouse), ticking and deleting several works, Back in both modes, a build asked for
// twice, a work appended by the share screen, and a data folder that goes wrong under it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "shell/CustomEvents.h"
#include "tests/scenes/GalleryBed.h"
#include "works/SavedWorks.h"

using gallerybed::GalleryRun;
using gallerybed::WriteRaw;
using gallerybed::WriteWorks;
using shell::SceneNames;

namespace {

using Names = std::vector<std::string>;

// Which works the gallery lists, in which order, and what it says about the rest: files whose
// names are not a saved work's, thumbnails without a work, and pictures that do not decode are
// skipped, each with one log line, and the works after them are listed all the same.
TEST(GalleryTest, ListsTheWorksInNumberOrderAndSkipsWhatIsNotOne) {
  struct Case {
    const char* what;
    std::function<void(const std::string&)> prepare;
    Names elements;
    Names withPicture;  // elements whose thumbnail shows
    bool noWorksText;
    Names logged;  // each once in the log
  };
  const std::string png1x1 = [] {
    const std::vector<uint8_t> b = engine::Png::Encode({engine::Color32{1, 2, 3, 255}}, 1, 1);
    return std::string(b.begin(), b.end());
  }();
  // A PNG header that claims a picture too large to be a thumbnail, with nothing behind it.
  const std::string enormous = [&] {
    std::string b = png1x1.substr(0, 33);
    b[16] = b[20] = 0;
    b[17] = b[21] = 0;
    b[18] = b[22] = 0x20;  // 8192
    b[19] = b[23] = 0;
    return b;
  }();
  const Case cases[] = {
      {"no works at all", [](const std::string&) {}, {}, {}, true, {}},
      {"works 00, 02, 05",
       [](const std::string& d) {
         WriteWorks(d, {"05", "00", "02"});
       },
       {"MyWork00", "MyWork02", "MyWork05"},
       {"MyWork00", "MyWork02", "MyWork05"},
       false,
       {}},
      {"numbers compared as numbers",
       [](const std::string& d) {
         WriteWorks(d, {"100", "99", "07"});
       },
       {"MyWork07", "MyWork99", "MyWork100"},
       {"MyWork07", "MyWork99", "MyWork100"},
       false,
       {}},
      {"stray files in both folders",
       [&](const std::string& d) {
         WriteWorks(d, {"01", "03"});
         WriteRaw(d + "/SavedWorks/notes.txt", "hello");
         WriteRaw(d + "/SavedWorks/SavedWork.png", png1x1);
         WriteRaw(d + "/SavedWorks/thumbs/thumbABC.png", png1x1);
         WriteRaw(d + "/SavedWorks/thumbs/thumb7.png", png1x1);
       },
       {"MyWork01", "MyWork03"},
       {"MyWork01", "MyWork03"},
       false,
       {"notes.txt", "SavedWork.png", "thumbABC.png", "thumb7.png"}},
      {"a thumbnail without its work",
       [](const std::string& d) {
         WriteWorks(d, {"01", "02", "03"});
         std::filesystem::remove(d + "/SavedWorks/SavedWork02.png");
       },
       {"MyWork01", "MyWork03"},
       {"MyWork01", "MyWork03"},
       false,
       {"thumb02.png"}},
      {"thumbnails that do not decode",
       [&](const std::string& d) {
         WriteWorks(d, {"01", "02", "03", "04", "05"});
         WriteRaw(d + "/SavedWorks/thumbs/thumb02.png", "not a picture at all");
         const std::vector<uint8_t> good = engine::Png::Encode(
             std::vector<engine::Color32>(256 * 256, engine::Color32{9, 9, 9, 255}), 256, 256);
         WriteRaw(d + "/SavedWorks/thumbs/thumb03.png",
                  std::string(good.begin(), good.begin() + static_cast<long>(good.size() / 2)));
         WriteRaw(d + "/SavedWorks/thumbs/thumb04.png", enormous);
       },
       {"MyWork01", "MyWork02", "MyWork03", "MyWork04", "MyWork05"},
       {"MyWork01", "MyWork05"},
       false,
       {"picture of 02", "picture of 03", "picture of 04"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GalleryRun r(c.prepare);
    ASSERT_TRUE(r.h.IsStarted());
    r.Open();
    EXPECT_EQ(r.Elements(), c.elements);
    EXPECT_EQ(r.ListNames(), c.elements) << "position k of the list is the k-th element";
    EXPECT_EQ(r.Active("NoWorksYet"), c.noWorksText);
    for (const std::string& name : c.elements) {
      engine::Node* view = r.h.Find(name)->GetChild(1);
      const auto* image = view->GetComponent<engine::ui::Image>();
      const bool expected =
          std::find(c.withPicture.begin(), c.withPicture.end(), name) != c.withPicture.end();
      EXPECT_EQ(image->sprite.Get() != nullptr, expected) << name;
    }
    for (const std::string& text : c.logged) EXPECT_EQ(r.LogLines(text), 1) << text;
    EXPECT_EQ(r.LogLines("MyWorksControler"), static_cast<int>(c.logged.size()));
  }
}

// The gallery's texts come from the language table of the scene it is shown over; the hint to
// hold a drawing shows only while there are drawings.
TEST(GalleryTest, ItsTextsAreTheLanguagesEntries) {
  for (bool withWorks : {false, true}) {
    SCOPED_TRACE(withWorks ? "with works" : "without works");
    GalleryRun r([&](const std::string& d) {
      if (withWorks) WriteWorks(d, {"00"});
    });
    r.Open();
    auto text = [&](const std::string& name) {
      return r.h.Find(name)->GetComponent<engine::ui::Label>()->text;
    };
    EXPECT_EQ(text("MyWorksWrapper/Title"), "My works");
    EXPECT_EQ(text("Hint"), "Hold a drawing to select several.");
    EXPECT_EQ(r.Active("Hint"), withWorks);
    EXPECT_EQ(r.Active("NoWorksYet"), !withWorks);
    if (!withWorks) {
      EXPECT_EQ(text("NoWorksYet"), "No works yet. Draw something beautiful!");
    }
  }
}

// A tap on an element opens its work in the viewer, from the very first tap (no scroll needed
// first), whatever the number of digits of its tag.
TEST(GalleryTest, ATapOpensThatWorkInTheViewer) {
  for (const char* tag : {"02", "100"}) {
    SCOPED_TRACE(tag);
    GalleryRun r([](const std::string& d) { WriteWorks(d, {"00", "02", "05", "100"}); });
    r.Open();
    ASSERT_TRUE(r.h.TapNode(std::string("MyWork") + tag));
    r.h.Frames(2);
    EXPECT_EQ(r.Scene(), SceneNames::FullScreenScene);
    EXPECT_EQ(works::MyWorksControler::imageIndexForFullScreen, tag);
    EXPECT_FALSE(r.Shown()) << "the gallery hides itself over the viewer";
    EXPECT_EQ(r.Elements().size(), 4u) << "its elements stay, hidden, on its surviving node";
  }
}

// The element under a tap is found from the grid's arithmetic: every column, the rows below,
// a list scrolled down, on a tall and on a wide screen (seven columns there).
TEST(GalleryTest, ATapFindsTheElementUnderItOnEveryScreenShape) {
  struct Case {
    int width, height;
    bool scrollFirst;
    std::vector<int> works;  // tapped one after the other, each from the gallery again
  };
  const Case cases[] = {
      {720, 1280, false, {0, 1, 2, 3, 5, 11}},
      {1600, 900, false, {0, 6, 7, 13, 16}},
      {720, 1280, true, {24, 26, 30}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) +
                 (c.scrollFirst ? " scrolled" : ""));
    GalleryRun r(
        [](const std::string& d) {
          std::vector<std::string> tags;
          for (int i = 0; i < 40; ++i) tags.push_back(works::SavedWorks::WorkTag(i));
          WriteWorks(d, tags);
        },
        {c.width, c.height, false});
    r.Open();
    for (int work : c.works) {
      const std::string tag = works::SavedWorks::WorkTag(work);
      if (c.scrollFirst) {
        r.Gallery()->scroll->ScrollBy({0, 1400});
        r.h.Frames(2);
      }
      ASSERT_TRUE(r.h.TapNode("MyWork" + tag));
      r.h.Frames(2);
      EXPECT_EQ(works::MyWorksControler::imageIndexForFullScreen, tag);
      ASSERT_EQ(r.Scene(), SceneNames::FullScreenScene);
      // Back to the gallery over the viewer, its elements shown again.
      ASSERT_TRUE(r.h.TapNode("BackButton"));
      r.h.Wait(0.5);
      ASSERT_TRUE(r.Shown());
    }
  }
}

// A press that drags the list is a scroll, not a tap, even when it ends on an element.
TEST(GalleryTest, ADragOfTheListOpensNothing) {
  GalleryRun r([](const std::string& d) {
    std::vector<std::string> tags;
    for (int i = 0; i < 30; ++i) tags.push_back(works::SavedWorks::WorkTag(i));
    WriteWorks(d, tags);
  });
  r.Open();
  // Downwards from the top: the list stays where it is, but the press was a drag all the same.
  r.h.Drag(360, 500, 360, 1100, 20);
  r.h.Frames(2);
  EXPECT_EQ(r.Scene(), SceneNames::StartScene);
  EXPECT_TRUE(r.Shown());
  EXPECT_FALSE(r.Gallery()->massSelect);
  ASSERT_TRUE(r.h.TapNode("MyWork00")) << "after the drag, taps open works again";
  r.h.Frames(2);
  EXPECT_EQ(r.Scene(), SceneNames::FullScreenScene);
}

// Holding a finger, or the mouse button, still for three seconds enters mass-select mode; the
// release ticks the work held. Less than that is a plain tap.
TEST(GalleryTest, AThreeSecondHoldEntersMassSelectAndTicksTheWorkHeld) {
  for (bool touch : {false, true}) {
    SCOPED_TRACE(touch ? "touch" : "mouse");
    GalleryRun r(
        [](const std::string& d) {
          WriteWorks(d, {"00", "02", "05"});
        },
        {720, 1280, touch});
    r.Open();
    r.HoldOn("MyWork02", 3.1);
    r.h.Frames(1);
    EXPECT_EQ(r.Scene(), SceneNames::StartScene);
    EXPECT_TRUE(r.Gallery()->massSelect);
    EXPECT_TRUE(r.Active("DeleteButton"));
    EXPECT_EQ(r.Ticked(), Names{"02"});
    for (const char* e : {"MyWork00", "MyWork02", "MyWork05"})
      EXPECT_TRUE(r.ChildShown(e, 2)) << e << ": its check box";
    EXPECT_TRUE(r.ChildShown("MyWork02", 3));
    EXPECT_FALSE(r.ChildShown("MyWork05", 3));
    // In mass-select mode a tap ticks and unticks, and the list still scrolls.
    ASSERT_TRUE(r.h.TapNode("MyWork05"));
    r.h.Frames(1);
    EXPECT_EQ(r.Ticked(), (Names{"02", "05"}));
    ASSERT_TRUE(r.h.TapNode("MyWork02"));
    r.h.Frames(1);
    EXPECT_EQ(r.Ticked(), Names{"05"});
    EXPECT_TRUE(r.Gallery()->scroll->IsEnabled());
  }
  GalleryRun r([](const std::string& d) { WriteWorks(d, {"00", "02"}); });
  r.Open();
  r.HoldOn("MyWork02", 2.5);
  r.h.Frames(2);
  EXPECT_EQ(r.Scene(), SceneNames::FullScreenScene) << "a shorter hold is a tap";
}

TEST(GalleryTest, DeletingTickedWorksRemovesTheirFilesAndElementsAndToastsOnce) {
  GalleryRun r([](const std::string& d) { WriteWorks(d, {"00", "02", "03", "05", "08"}); });
  r.Open();
  r.HoldOn("MyWork02", 3.1);
  ASSERT_TRUE(r.h.TapNode("MyWork05"));
  r.h.Frames(1);
  ASSERT_EQ(r.Ticked(), (Names{"02", "05"}));
  ASSERT_TRUE(r.h.TapNode("DeleteButton"));
  r.h.Frames(2);
  for (const char* f : {"SavedWorks/SavedWork02.png", "SavedWorks/SavedWork05.png",
                        "SavedWorks/thumbs/thumb02.png", "SavedWorks/thumbs/thumb05.png"})
    EXPECT_FALSE(r.Exists(f)) << f;
  for (const char* f : {"SavedWorks/SavedWork03.png", "SavedWorks/thumbs/thumb08.png"})
    EXPECT_TRUE(r.Exists(f)) << f;
  EXPECT_EQ(r.Elements(), (Names{"MyWork00", "MyWork03", "MyWork08"}));
  EXPECT_EQ(r.ListNames(), r.Elements());
  EXPECT_EQ(r.Toasts(), 1u);
  EXPECT_FALSE(r.Gallery()->massSelect);
  EXPECT_FALSE(r.Active("DeleteButton"));
  // What was at positions 3 and 4 is still ticked and deleted by position.
  r.HoldOn("MyWork08", 3.1);
  ASSERT_TRUE(r.h.TapNode("DeleteButton"));
  r.h.Frames(2);
  EXPECT_EQ(r.Elements(), (Names{"MyWork00", "MyWork03"}));
  EXPECT_FALSE(r.Exists("SavedWorks/SavedWork08.png"));
  EXPECT_TRUE(r.Exists("SavedWorks/SavedWork03.png"));
  EXPECT_EQ(r.Toasts(), 2u);
}

TEST(GalleryTest, DeleteWithNothingTickedOnlyLeavesMassSelect) {
  GalleryRun r([](const std::string& d) { WriteWorks(d, {"00", "02"}); });
  r.Open();
  r.HoldOn("MyWork02", 3.1);
  ASSERT_TRUE(r.h.TapNode("MyWork02"));  // unticks it again
  r.h.Frames(1);
  ASSERT_TRUE(r.Ticked().empty());
  ASSERT_TRUE(r.h.TapNode("DeleteButton"));
  r.h.Frames(2);
  EXPECT_EQ(r.Toasts(), 0u);
  EXPECT_FALSE(r.Gallery()->massSelect);
  EXPECT_FALSE(r.Active("DeleteButton"));
  EXPECT_EQ(r.Elements(), (Names{"MyWork00", "MyWork02"}));
  EXPECT_TRUE(r.Exists("SavedWorks/SavedWork02.png"));
}

// Back (the button, and the back key over the viewer) in mass-select mode unticks everything and
// stays; the next Back leaves the gallery.
TEST(GalleryTest, BackInMassSelectStaysAndASecondBackLeaves) {
  GalleryRun r([](const std::string& d) { WriteWorks(d, {"00", "02"}); });
  r.Open();
  r.HoldOn("MyWork02", 3.1);
  ASSERT_EQ(r.Ticked(), Names{"02"});
  ASSERT_TRUE(r.h.TapNode("BackButton"));
  r.h.Frames(1);
  EXPECT_TRUE(r.Shown());
  EXPECT_FALSE(r.Gallery()->massSelect);
  EXPECT_TRUE(r.Ticked().empty());
  EXPECT_FALSE(r.ChildShown("MyWork02", 2));
  EXPECT_FALSE(r.ChildShown("MyWork02", 3));
  ASSERT_TRUE(r.h.TapNode("BackButton"));
  r.h.Frames(1);
  EXPECT_FALSE(r.Shown());
  EXPECT_EQ(r.Scene(), SceneNames::StartScene);
}

// The elements are built once per run, however often the build is asked for (a later visit of
// the start scene offline asks again).
TEST(GalleryTest, ASecondBuildAddsNothing) {
  GalleryRun r([](const std::string& d) { WriteWorks(d, {"00", "02"}); });
  shell::CustomEvents::createMyWorksOnStart.Raise();
  shell::CustomEvents::createMyWorksOnStart.Raise();
  r.h.GetEngine().Scenes().LoadScene(SceneNames::MainScene);
  r.h.Frames(2);
  r.h.GetEngine().Scenes().LoadScene(SceneNames::StartScene);
  r.h.Frames(2);
  r.Open();
  EXPECT_EQ(r.Elements(), (Names{"MyWork00", "MyWork02"}));
  // Over the whole tree, surviving nodes included: one gallery, one element per work.
  std::function<int(const nlohmann::json&, const std::string&)> count =
      [&](const nlohmann::json& node, const std::string& name) {
        int n = node.value("name", "") == name ? 1 : 0;
        for (const auto& child : node.value("children", nlohmann::json::array()))
          n += count(child, name);
        return n;
      };
  int galleries = 0, elements = 0;
  const nlohmann::json dump = r.h.Dump();
  for (const auto& root : dump["roots"]) {
    galleries += count(root, "MyWorksWrapper");
    elements += count(root, "MyWork00");
  }
  EXPECT_EQ(galleries, 1);
  EXPECT_EQ(elements, 1);
}

// The share screen appends the work just saved to the gallery built earlier in the run, last.
TEST(GalleryTest, TheShareScreenAppendsTheNewWork) {
  GalleryRun r([](const std::string& d) { WriteWorks(d, {"00", "02"}); });
  ASSERT_EQ(r.Elements(), (Names{"MyWork00", "MyWork02"}));
  gallerybed::WriteWork(r.dir.Path(), "03");
  r.h.GetEngine().Scenes().LoadScene(SceneNames::ShareScene);
  r.h.Frames(3);
  EXPECT_EQ(r.Elements(), (Names{"MyWork00", "MyWork02", "MyWork03"}));
  EXPECT_EQ(r.ListNames(), r.Elements());
  r.h.GetEngine().Scenes().LoadScene(SceneNames::ShareScene);
  r.h.Frames(3);
  EXPECT_EQ(r.Elements().size(), 3u) << "the same work is not appended twice";
}

// Deleting in the viewer takes the element away; the list follows, so the positions of the
// works after it still tick and delete the right files.
TEST(GalleryTest, AfterADeletionInTheViewerTheListStaysInStep) {
  GalleryRun r([](const std::string& d) { WriteWorks(d, {"00", "02", "05", "07"}); });
  r.Open();
  ASSERT_TRUE(r.h.TapNode("MyWork02"));
  r.h.Frames(3);
  ASSERT_EQ(r.Scene(), SceneNames::FullScreenScene);
  ASSERT_TRUE(r.h.TapNode("DeleteButton"));  // the viewer's
  r.h.Frames(1);
  ASSERT_TRUE(r.h.TapNode("DeleteButtonYes"));
  r.h.Frames(1);
  r.h.Wait(0.5);
  EXPECT_TRUE(r.Shown()) << "the viewer returns to the gallery";
  EXPECT_FALSE(r.Exists("SavedWorks/SavedWork02.png"));
  EXPECT_EQ(r.Elements(), (Names{"MyWork00", "MyWork05", "MyWork07"}));
  EXPECT_EQ(r.ListNames(), r.Elements());
  r.HoldOn("MyWork07", 3.1);
  ASSERT_TRUE(r.h.TapNode("DeleteButton"));
  r.h.Frames(2);
  EXPECT_FALSE(r.Exists("SavedWorks/SavedWork07.png"));
  EXPECT_TRUE(r.Exists("SavedWorks/SavedWork05.png"));
  EXPECT_EQ(r.Elements(), (Names{"MyWork00", "MyWork05"}));
}

// The viewer's No changes nothing; continuing a work shows it behind the strokes of the drawing
// screen, through the gallery's tag.
TEST(GalleryTest, TheViewerOpenedFromTheGalleryCancelsAndContinues) {
  GalleryRun r([](const std::string& d) { WriteWorks(d, {"00", "02"}); });
  r.Open();
  ASSERT_TRUE(r.h.TapNode("MyWork02"));
  r.h.Frames(3);
  ASSERT_TRUE(r.h.TapNode("DeleteButton"));
  r.h.Frames(1);
  ASSERT_TRUE(r.h.TapNode("DeleteButtonNo"));
  r.h.Frames(1);
  EXPECT_TRUE(r.Exists("SavedWorks/SavedWork02.png"));
  EXPECT_EQ(r.Elements(), (Names{"MyWork00", "MyWork02"}));
  EXPECT_EQ(r.Scene(), SceneNames::FullScreenScene);
  ASSERT_TRUE(r.h.TapNode("ContinueEditingButton"));
  r.h.Frames(3);
  ASSERT_EQ(r.Scene(), SceneNames::MainScene);
  engine::Node* holder = r.h.Find("imageHolder");
  ASSERT_NE(holder, nullptr);
  EXPECT_TRUE(holder->IsActiveInHierarchy());
  EXPECT_FALSE(r.Shown());
}

// A data folder that goes wrong under the gallery: never a crash, a line in the log, and the
// rest of the gallery goes on working.
TEST(GalleryTest, AFolderThatGoesWrongUnderItNeverStopsIt) {
  {
    SCOPED_TRACE("the works folder is a file");
    GalleryRun r([](const std::string& d) { WriteRaw(d + "/SavedWorks", "not a folder"); });
    r.Open();
    EXPECT_TRUE(r.Elements().empty());
    EXPECT_TRUE(r.Active("NoWorksYet"));
    EXPECT_GE(r.LogLines("MyWorksControler"), 1);
    ASSERT_TRUE(r.h.TapNode("BackButton"));
    r.h.Frames(1);
    EXPECT_FALSE(r.Shown());
  }
  {
    SCOPED_TRACE("a work deleted behind its back, then tapped");
    GalleryRun r([](const std::string& d) { WriteWorks(d, {"00", "02", "05"}); });
    r.Open();
    std::filesystem::remove(r.dir / "SavedWorks/SavedWork02.png");
    engine::Log::ClearLines();
    ASSERT_TRUE(r.h.TapNode("MyWork02"));
    r.h.Frames(2);
    EXPECT_EQ(r.Scene(), SceneNames::StartScene) << "nothing to open";
    EXPECT_EQ(r.Elements(), (Names{"MyWork00", "MyWork05"}));
    EXPECT_EQ(r.LogLines("SavedWork02"), 1);
    ASSERT_TRUE(r.h.TapNode("MyWork05"));
    r.h.Frames(2);
    EXPECT_EQ(r.Scene(), SceneNames::FullScreenScene);
  }
  {
    SCOPED_TRACE("the whole folder vanishes while works are ticked");
    GalleryRun r([](const std::string& d) { WriteWorks(d, {"00", "02"}); });
    r.Open();
    r.HoldOn("MyWork02", 3.1);
    std::filesystem::remove_all(r.dir / "SavedWorks");
    ASSERT_TRUE(r.h.TapNode("DeleteButton"));
    r.h.Frames(2);
    ASSERT_TRUE(r.h.TapNode("BackButton"));
    r.h.Frames(2);
    EXPECT_FALSE(r.Shown());
  }
  if (::geteuid() != 0) {
    SCOPED_TRACE("an unreadable thumbnail folder");
    GalleryRun r([](const std::string& d) {
      WriteWorks(d, {"00"});
      std::filesystem::permissions(d + "/SavedWorks/thumbs", std::filesystem::perms::none);
    });
    r.Open();
    EXPECT_TRUE(r.Elements().empty());
  }
}

// Resuming the app leaves mass-select mode with nothing ticked.
TEST(GalleryTest, ResumingLeavesMassSelect) {
  GalleryRun r([](const std::string& d) { WriteWorks(d, {"00", "02"}); });
  r.Open();
  r.HoldOn("MyWork02", 3.1);
  ASSERT_TRUE(r.Gallery()->massSelect);
  r.h.GetEngine().SetPaused(true);
  r.h.GetEngine().SetPaused(false);
  r.h.Frames(1);
  EXPECT_FALSE(r.Gallery()->massSelect);
  EXPECT_TRUE(r.Ticked().empty());
  EXPECT_FALSE(r.Active("DeleteButton"));
}

}  // namespace
