// The drawing screen controller as a user meets it: drawing blocked under panels and given back
// half a second after they close, the back key, the pointing hand's schedule on a first entry,
// continuing a saved work, and the save hand-over.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <utility>

#include "engine/render/Texture2D.h"
#include "engine/storage/DataFolder.h"
#include "shell/CustomEvents.h"
#include "shell/PrefsConversions.h"
#include "tests/screen/DrawingScreenFixture.h"
#include "tests/screen/HudScreenFixture.h"

using fixture::DrawingScreen;

TEST(HudControlsTest, EnableDrawingShowsTheHeaderAtOnceAndLiftsTheBlockHalfASecondLater) {
  DrawingScreen s;
  s.Frames(1);
  s.hud->BlockDrawing();
  EXPECT_TRUE(s.blocker->IsActiveSelf());
  EXPECT_TRUE(s.anim->headerIsHiden);
  shell::CustomEvents::enableDrawingEvent.Raise();
  EXPECT_FALSE(s.anim->headerIsHiden);
  s.Seconds(0.3);
  // A second raise restarts the wait: 0.5 s from now, not from the first raise.
  shell::CustomEvents::enableDrawingEvent.Raise();
  s.Seconds(0.35);
  EXPECT_TRUE(s.blocker->IsActiveSelf());
  s.Seconds(0.2);
  EXPECT_FALSE(s.blocker->IsActiveSelf());
}

TEST(HudControlsTest, ABlockDuringThePendingEnableDoesNotStopIt) {
  DrawingScreen s;
  s.Frames(1);
  s.hud->BlockDrawing();
  shell::CustomEvents::enableDrawingEvent.Raise();
  s.Seconds(0.2);
  s.hud->BlockDrawing();
  s.Seconds(0.35);
  EXPECT_FALSE(s.blocker->IsActiveSelf());
  EXPECT_TRUE(s.anim->headerIsHiden) << "the header stays as the block left it";
}

TEST(HudControlsTest, ADisabledControllerDoesNotListen) {
  DrawingScreen s;
  s.Frames(1);
  s.hud->BlockDrawing();
  s.hud->SetEnabled(false);
  shell::CustomEvents::enableDrawingEvent.Raise();
  s.Seconds(1.0);
  EXPECT_TRUE(s.blocker->IsActiveSelf());
  s.hud->SetEnabled(true);
  shell::CustomEvents::enableDrawingEvent.Raise();
  s.Seconds(0.55);
  EXPECT_FALSE(s.blocker->IsActiveSelf());
}

TEST(HudControlsTest, FooterButtonsTurnInteractableTogether) {
  DrawingScreen s;
  s.hud->DisableFooterButtons();
  for (auto* tab : s.tabs) EXPECT_FALSE(tab->interactable);
  s.hud->EnableFooterButtons();
  for (auto* tab : s.tabs) EXPECT_TRUE(tab->interactable);
}

// ---- The completed controller, on the small drawing screen of HudScreenFixture.h ----

namespace {

using hudfixture::HudScreen;
using engine::KeyCode;

// The times (seconds of app time from the screen's start) at which the hand appeared and
// disappeared, over `seconds`, with an optional tap on the canvas at tapAt.
struct HandLog {
  std::vector<double> shown, hidden;
};
HandLog WatchHand(HudScreen& s, double seconds, double tapAt = -1.0) {
  HandLog log;
  bool was = s.hand->IsActiveSelf();
  const int frames = static_cast<int>(seconds / hudfixture::kDt + 0.5);
  const int tapFrame = tapAt < 0 ? -1 : static_cast<int>(tapAt / hudfixture::kDt + 0.5);
  for (int f = 1; f <= frames; ++f) {
    if (f == tapFrame) engine::Input::QueueMouseButton(0, true, {540, 900});
    if (f == tapFrame + 1) engine::Input::QueueMouseButton(0, false, {540, 900});
    s.Frames(1);
    const bool now = s.hand->IsActiveSelf();
    if (now != was) (now ? log.shown : log.hidden).push_back(f * hudfixture::kDt);
    was = now;
  }
  return log;
}

TEST(HudControlsTest, PointingHandScheduleOnTheFirstEntry) {
  struct Case {
    const char* what;
    double tapAt;                 // negative: no tap
    std::vector<double> shownAt;  // seconds
    std::vector<double> hiddenAt;
  };
  const Case cases[] = {
      {"no tap: five times, a second each", -1.0, {3, 12, 21, 30, 39}, {4, 13, 22, 31, 40}},
      {"a tap before the first check that sees it", 1.5, {}, {}},
      // The check a second before misses it, but hiding the hand after the tap stops every
      // hand task by name, the pending one too.
      {"a tap during the last second", 2.5, {}, {}},
      {"a tap while the hand shows hides it at once", 3.5, {3}, {3.5}},
      {"a tap while waiting for the second showing", 5.5, {3}, {4}},
  };
  for (const Case& c : cases) {
    hudfixture::ResetRunState();
    HudScreen s;
    const HandLog log = WatchHand(s, 45.0, c.tapAt);
    ASSERT_EQ(log.shown.size(), c.shownAt.size()) << c.what;
    ASSERT_EQ(log.hidden.size(), c.hiddenAt.size()) << c.what;
    for (size_t i = 0; i < c.shownAt.size(); ++i) {
      EXPECT_NEAR(log.shown[i], c.shownAt[i], 0.1) << c.what << " showing " << i;
      EXPECT_NEAR(log.hidden[i], c.hiddenAt[i], 0.1) << c.what << " hiding " << i;
    }
  }
}

TEST(HudControlsTest, PointingHandNeverShowsAfterTheFirstEntry) {
  hudfixture::ResetRunState();
  { HudScreen first; }  // the first entry stores "enteredFirstTimeInApp" as false
  EXPECT_TRUE(engine::PreferenceStore::HasKey("enteredFirstTimeInApp"));
  EXPECT_EQ(engine::PreferenceStore::GetInt("enteredFirstTimeInApp"), 0);
  HudScreen second;
  EXPECT_TRUE(WatchHand(second, 45.0).shown.empty());
}

TEST(HudControlsTest, ScreenImpressionIsLoggedOnlyDuringTheFirstRun) {
  struct Case {
    int entries;  // -1: the counter is absent
    bool logged;
  };
  for (const Case c : {Case{-1, true}, Case{1, true}, Case{2, false}}) {
    hudfixture::ResetRunState();
    if (c.entries >= 0) engine::PreferenceStore::SetInt("NumberOfEntryes", c.entries);
    HudScreen s;
    EXPECT_EQ(shell::PrefsConversions::GetBool("screenImpresionLogged"), c.logged) << c.entries;
  }
}

TEST(HudControlsTest, AnOpenPanelBlocksDrawingUntilHalfASecondAfterItCloses) {
  hudfixture::ResetRunState();
  HudScreen s;
  s.Frames(2);
  s.footer->ShowBrushes();  // as the Brushes tab does; the scene shows the close area with it
  s.closeArea->SetActive(true);
  ASSERT_TRUE(s.blocker->IsActiveSelf());
  // The press lands on the close area, not the canvas: no stroke; its release closes the panel.
  s.Stroke();
  EXPECT_EQ(s.StrokeCount(), 0u);
  EXPECT_FALSE(s.brushPanel->IsActiveSelf());
  EXPECT_FALSE(s.closeArea->IsActiveSelf());
  EXPECT_FALSE(s.anim->headerIsHiden);
  s.Stroke();
  EXPECT_EQ(s.StrokeCount(), 0u) << "drawing is still blocked right after closing";
  s.Seconds(0.5);
  s.Stroke();
  EXPECT_EQ(s.StrokeCount(), 1u);
}

TEST(HudControlsTest, ClosingPanelsGivesDrawingBack) {
  struct Case {
    const char* what;
    bool closeArea;  // the scene shows the close area with the panel
    void (*close)(HudScreen&);
  };
  const Case cases[] = {
      {"back key", false, [](HudScreen& s) { s.Key(KeyCode::Escape); }},
      {"close area", true, [](HudScreen& s) { s.Tap({540, 900}); }},
      {"the button behind the panels", false, [](HudScreen& s) { s.hud->BlockDrawingButton->Click(); }},
  };
  for (const Case& c : cases) {
    hudfixture::ResetRunState();
    HudScreen s;
    s.Frames(2);
    s.footer->ShowBrushes();
    s.closeArea->SetActive(c.closeArea);
    s.otherDialog->SetActive(true);
    c.close(s);
    EXPECT_FALSE(s.brushPanel->IsActiveSelf()) << c.what;
    EXPECT_FALSE(s.otherDialog->IsActiveSelf()) << c.what;
    EXPECT_FALSE(s.quitDialog->IsActiveSelf()) << c.what;
    s.Seconds(0.55);
    EXPECT_FALSE(s.blocker->IsActiveSelf()) << c.what;
    EXPECT_FALSE(engine::Application::quitRequested) << c.what << ": the app stays on the screen";
    s.Stroke();
    EXPECT_EQ(s.StrokeCount(), 1u) << c.what;
  }
}

TEST(HudControlsTest, ATapOnTheCloseAreaWithNoPanelOpenOnlyHidesIt) {
  hudfixture::ResetRunState();
  HudScreen s;
  s.Frames(2);
  s.otherDialog->SetActive(true);  // a dialog is not a footer panel
  s.closeArea->SetActive(true);
  s.Tap({540, 900});
  EXPECT_FALSE(s.closeArea->IsActiveSelf());
  EXPECT_TRUE(s.otherDialog->IsActiveSelf());
}

TEST(HudControlsTest, BackKeyWithNothingOpen) {
  struct Case {
    const char* what;
    bool stroke;
    int neverAskQuit;  // -1: absent
    bool startSceneExists;
    bool dialog;  // else the app leaves the drawing screen
  };
  const Case cases[] = {
      {"empty canvas", false, -1, true, false},
      {"a stroke, never-ask absent", true, -1, true, true},
      {"a stroke, never-ask false", true, 0, true, true},
      {"a stroke, never-ask true", true, 1, true, false},
      {"empty canvas, no start scene yet: the app quits", false, -1, false, false},
  };
  for (const Case& c : cases) {
    hudfixture::ResetRunState();
    screen::HudControls::continueEditing = true;
    if (c.neverAskQuit >= 0) engine::PreferenceStore::SetInt("NeverAskMeAgainQuit", c.neverAskQuit);
    HudScreen s;
    if (c.startSceneExists)
      s.engine.Scenes().Register("1. StartScene", [](engine::Engine&) { engine::Node::Create("StartMarker"); });
    s.Frames(2);
    if (c.stroke) s.Stroke();
    // Leaving loads the start scene, which destroys the screen's nodes: hold handles.
    const engine::Ref<engine::Node> quit = s.quitDialog;
    const engine::Ref<engine::Node> blocker = s.blocker;
    s.Key(KeyCode::Escape);
    EXPECT_EQ(quit && quit->IsActiveSelf(), c.dialog) << c.what;
    if (c.dialog) {
      // The quit dialog keeps the canvas blocked beneath it.
      s.Seconds(1.0);
      EXPECT_TRUE(blocker->IsActiveSelf()) << c.what;
      EXPECT_TRUE(screen::HudControls::continueEditing) << c.what;
      continue;
    }
    EXPECT_FALSE(screen::HudControls::continueEditing) << c.what;
    if (c.startSceneExists) {
      EXPECT_EQ(s.engine.Scenes().ActiveSceneName(), "1. StartScene") << c.what;
      EXPECT_NE(s.engine.Find("StartMarker"), nullptr) << c.what;
    } else {
      EXPECT_TRUE(engine::Application::quitRequested) << c.what;
    }
  }
  engine::Application::quitRequested = false;
}

TEST(HudControlsTest, ContinueEditingLoadsTheSavedWorkWhenItExists) {
  const std::string dir = ::testing::TempDir() + "hud_continue_" + std::to_string(::getpid());
  std::string error;
  ASSERT_TRUE(engine::DataFolder::CreateDirectory(dir + "/SavedWorks", error)) << error;
  const std::string saved = engine::Application::persistentDataPath;
  engine::Application::persistentDataPath = dir;
  engine::Texture2D picture(8, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 8; ++x) picture.SetPixel(x, y, {1.0f, 0.0f, 0.0f, 1.0f});
  ASSERT_TRUE(engine::DataFolder::WriteFileAtomically(dir + "/SavedWorks/SavedWork07.png",
                                                      picture.EncodeToPNG(), error));
  std::string garbage;
  ASSERT_TRUE(engine::DataFolder::ReadFile(std::string(MANDALIGHT_TEST_DATA) + "/png/truncated.png", garbage));
  ASSERT_TRUE(engine::DataFolder::WriteFileAtomically(dir + "/SavedWorks/SavedWork08.png", garbage, error));

  struct Case {
    const char* what;
    bool continueEditing;
    int work;
    bool holderActiveBefore;
    bool loaded;
    bool holderActiveAfter;
  };
  const Case cases[] = {
      {"an existing work", true, 7, false, true, true},
      {"a missing work, holder inactive", true, 3, false, false, false},
      {"a missing work, holder active", true, 3, true, false, true},
      {"a file that is not a PNG", true, 8, false, false, false},
      {"not continuing hides the holder", false, 7, true, false, false},
  };
  for (const Case& c : cases) {
    hudfixture::ResetRunState();
    screen::HudControls::continueEditing = c.continueEditing;
    screen::HudControls::imageIndexForFullScreen = screen::HudControls::WorkTag(c.work);
    HudScreen s(c.holderActiveBefore);
    EXPECT_EQ(s.imageHolder->IsActiveSelf(), c.holderActiveAfter) << c.what;
    const engine::Material* m = s.imageHolder->GetComponent<engine::MeshRenderer>()->GetSharedMaterial();
    const engine::Texture2D* tex = m ? m->mainTexture.Get() : nullptr;
    ASSERT_EQ(tex != nullptr, c.loaded) << c.what;
    if (tex) {
      EXPECT_EQ(tex->Width(), 8) << c.what;
      EXPECT_EQ(tex->Height(), 4) << c.what;
      EXPECT_EQ(tex->GetPixel(5, 2), (engine::Color{1.0f, 0.0f, 0.0f, 1.0f})) << c.what;
    }
    for (const std::string& line : engine::Log::Lines())
      EXPECT_TRUE(line.rfind("warning:", 0) == 0 || line.rfind("error:", 0) == 0)
          << c.what << ": only the engine's own diagnosis, got " << line;
  }
  screen::HudControls::continueEditing = false;
  engine::Application::persistentDataPath = saved;
  std::filesystem::remove_all(dir);
}

TEST(HudControlsTest, WorkTagPutsOneZeroBeforeSingleDigits) {
  const std::pair<int, const char*> cases[] = {{0, "00"}, {7, "07"}, {9, "09"}, {10, "10"}, {99, "99"}, {123, "123"}};
  for (const auto& [number, tag] : cases) EXPECT_EQ(screen::HudControls::WorkTag(number), tag);
}

TEST(HudControlsTest, SaveHandOverHidesTheBarsAndStartsTheCaptureNodes) {
  hudfixture::ResetRunState();
  HudScreen s;
  s.Frames(1);
  shell::CustomEvents::saveTextureEvent.Raise();
  EXPECT_FALSE(s.header->IsActiveSelf());
  EXPECT_FALSE(s.footerBar->IsActiveSelf());
  EXPECT_TRUE(s.saveImageCamera->IsActiveSelf());
  EXPECT_TRUE(s.saveImage->IsActiveSelf());
}

}  // namespace
