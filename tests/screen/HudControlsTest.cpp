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
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "tests/scenes/DrawingScreenBed.h"
#include "works/MyWorksControler.h"
#include "works/SavedWorks.h"

using bed::DrawingScreen;
using engine::KeyCode;
using engine::Node;

// Checks the two halves of enabling drawing separately: the header flag flips during the raise,
// before a frame runs, while the blocker waits for a timer that a later raise restarts.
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
  // By now 0.65 s have passed since the first raise but only 0.35 s since the second, so a timer
  // that was not restarted would already have lifted the block. The next 0.2 s bring the second
  // wait to 0.55 s.
  s.Seconds(0.35);
  EXPECT_TRUE(s.blocker->IsActiveSelf());
  s.Seconds(0.2);
  EXPECT_FALSE(s.blocker->IsActiveSelf());
}

TEST(HudControlsTest, ABlockDuringThePendingEnableCancelsIt) {
  DrawingScreen s;
  s.Frames(1);
  s.hud->BlockDrawing();
  shell::CustomEvents::enableDrawingEvent.Raise();
  s.Seconds(0.2);
  s.hud->BlockDrawing();  // a panel or dialog opens before the lift
  // The total is 1.2 s after the raise, well past the delay, so a block still in place means that
  // the pending lift was cancelled and not merely late.
  s.Seconds(1.0);
  EXPECT_TRUE(s.blocker->IsActiveSelf()) << "the canvas stays blocked under what just opened";
  EXPECT_TRUE(s.anim->headerIsHiden);
}

// The raise while disabled must start no timer at all. After enabling again a new raise works,
// which shows that the controller subscribes again and that the first half did not pass because
// the event was broken.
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
  // Disabling is checked first, so the second loop cannot pass just because the tabs started out
  // interactable.
  s.hud->DisableFooterButtons();
  for (auto* tab : s.tabs) EXPECT_FALSE(tab->interactable);
  s.hud->EnableFooterButtons();
  for (auto* tab : s.tabs) EXPECT_TRUE(tab->interactable);
}

namespace {

// The times (seconds of app time from the screen's start) at which the hand appeared and
// disappeared, over `seconds`, with an optional tap on the canvas at tapAt.
struct HandLog {
  std::vector<double> shown, hidden;
};
// Advances one frame at a time and records the moments at which the hand's active state differs
// from the frame before. A hand that stays as it is adds nothing to the log.
HandLog WatchHand(DrawingScreen& s, double seconds, double tapAt = -1.0) {
  HandLog log;
  Node* hand = s.parts.header.helperHand.Get();
  bool was = hand->IsActiveSelf();
  // Adding 0.5 before the cast rounds to the nearest frame, so a quotient that lands just under a
  // whole number does not lose one.
  const int frames = static_cast<int>(seconds / bed::kDt + 0.5);
  // Without a tap this is -1. The loop starts at 1, so neither -1 nor the release frame, -1 + 1 =
  // 0, is ever reached and no input is queued.
  const int tapFrame = tapAt < 0 ? -1 : static_cast<int>(tapAt / bed::kDt + 0.5);
  for (int f = 1; f <= frames; ++f) {
    // The press is queued before the frame that is to read it and the release one frame later, so
    // the screen sees a tap of one frame.
    if (f == tapFrame) engine::Input::QueueMouseButton(0, true, {540, 900});
    if (f == tapFrame + 1) engine::Input::QueueMouseButton(0, false, {540, 900});
    s.Frames(1);
    const bool now = hand->IsActiveSelf();
    // The new state picks the list: active now means it has just appeared, inactive that it has
    // just disappeared. The time is the end of frame f.
    if (now != was) (now ? log.shown : log.hidden).push_back(f * bed::kDt);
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
  // Untouched, the hand shows for 1 s and then rests for 8 s, so showings are 9 s apart: 3, 12, 21
  // and so on. A tap at 3.5 s cuts the first showing short, from 4 to 3.5. A tap at 5.5 s falls in
  // the rest after it, so the showing due at 12 never comes.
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
    DrawingScreen s;
    const HandLog log = WatchHand(s, 45.0, c.tapAt);
    // The sizes are asserted before the loop indexes the logs by the expected count; a shorter log
    // would otherwise be read past its end.
    ASSERT_EQ(log.shown.size(), c.shownAt.size()) << c.what;
    ASSERT_EQ(log.hidden.size(), c.hiddenAt.size()) << c.what;
    for (size_t i = 0; i < c.shownAt.size(); ++i) {
      // The tolerance of 0.1 s absorbs the rounding to frames and still tells neighbouring
      // schedule steps apart.
      EXPECT_NEAR(log.shown[i], c.shownAt[i], 0.1) << c.what << " showing " << i;
      EXPECT_NEAR(log.hidden[i], c.hiddenAt[i], 0.1) << c.what << " hiding " << i;
    }
  }
}

TEST(HudControlsTest, PointingHandNeverShowsAfterTheFirstEntry) {
  bool entered = false;
  int enteredValue = -1;
  {
    // The results are copied out while this screen exists and compared after the scope ends.
    // HasKey is read as well as the value, so that a 0 is known to be stored and not just the
    // answer for an absent key.
    DrawingScreen first;  // the first entry stores "enteredFirstTimeInApp" as false
    entered = engine::PreferenceStore::HasKey("enteredFirstTimeInApp");
    enteredValue = engine::PreferenceStore::GetInt("enteredFirstTimeInApp");
  }
  EXPECT_TRUE(entered);
  EXPECT_EQ(enteredValue, 0);
  bed::Options o;
  // The stored value is false and still suppresses the hand, so it is the presence of the key that
  // marks a later entry.
  o.beforeBuild = [] { engine::PreferenceStore::SetInt("enteredFirstTimeInApp", 0); };
  DrawingScreen second(o);
  // Watches the same 45 s in which a first entry would have shown the hand five times.
  EXPECT_TRUE(WatchHand(second, 45.0).shown.empty());
}

TEST(HudControlsTest, ScreenImpressionIsLoggedOnlyDuringTheFirstRun) {
  struct Case {
    int entries;  // -1: the counter is absent
    bool logged;
  };
  // An absent counter is treated like 1, the first run. The flag is read right after the screen is
  // built, without running a frame, so the logging has to happen during start-up.
  for (const Case c : {Case{-1, true}, Case{1, true}, Case{2, false}}) {
    bed::Options o;
    o.beforeBuild = [&] {
      if (c.entries >= 0) engine::PreferenceStore::SetInt("NumberOfEntryes", c.entries);
    };
    DrawingScreen s(o);
    EXPECT_EQ(shell::PrefsConversions::GetBool("screenImpresionLogged"), c.logged) << c.entries;
  }
}

TEST(HudControlsTest, AnOpenPanelBlocksDrawingUntilHalfASecondAfterItCloses) {
  DrawingScreen s;
  s.Frames(2);
  Node* closeArea = s.parts.hud.closeArea.Get();
  s.TapTab(1);
  ASSERT_TRUE(s.brushPanel->IsActiveSelf());
  ASSERT_TRUE(closeArea->IsActiveSelf());
  ASSERT_TRUE(s.IsBlocked());
  // The press lands on the close area, not the canvas: no stroke; its release closes the panel.
  s.Stroke();
  EXPECT_EQ(s.StepCount(), 0u);
  EXPECT_FALSE(s.brushPanel->IsActiveSelf());
  EXPECT_FALSE(closeArea->IsActiveSelf());
  EXPECT_FALSE(s.anim->headerIsHiden);
  // This stroke reaches no panel or close area, since both are gone. Only the blocker can stop it,
  // which separates the delay from the panel's own cover.
  s.Stroke();
  EXPECT_EQ(s.StepCount(), 0u) << "drawing is still blocked right after closing";
  s.Seconds(0.5);
  s.Stroke();
  EXPECT_EQ(s.StepCount(), 1u);
}

TEST(HudControlsTest, ClosingPanelsGivesDrawingBack) {
  struct Case {
    const char* what;
    void (*close)(DrawingScreen&);
  };
  // The three ways out share the checks below. The lambdas capture nothing, which is what lets
  // them be stored as plain function pointers.
  const Case cases[] = {
      {"back key", [](DrawingScreen& s) { s.Key(KeyCode::Escape); }},
      {"close area", [](DrawingScreen& s) { s.Tap(s.Centre()); }},
      {"the button behind the panels", [](DrawingScreen& s) { s.hud->BlockDrawingButton->Click(); }},
  };
  for (const Case& c : cases) {
    bed::Options o;
    // The screen has no button behind its panels; a plain one shows what the controller does
    // with it.
    o.beforeStart = [](scenes::DrawingScreenParts& p) {
      // The button is assigned before the controller starts, so that it is in place when the
      // controller sets itself up.
      p.hud.hud->BlockDrawingButton =
          engine::Node::Create("BlockDrawingButton")->AddComponent<engine::ui::Button>();
    };
    DrawingScreen s(o);
    s.Frames(2);
    s.TapTab(1);
    ASSERT_TRUE(s.brushPanel->IsActiveSelf()) << c.what;
    c.close(s);
    EXPECT_FALSE(s.brushPanel->IsActiveSelf()) << c.what;
    // With a panel open the back key is used up by closing it and must not go on to the quit
    // dialog.
    EXPECT_FALSE(s.parts.header.quitDialog->IsActiveSelf()) << c.what;
    s.Seconds(0.55);
    EXPECT_FALSE(s.IsBlocked()) << c.what;
    EXPECT_FALSE(engine::Application::quitRequested) << c.what << ": the app stays on the screen";
    s.Stroke();
    EXPECT_EQ(s.StepCount(), 1u) << c.what;
  }
}

TEST(HudControlsTest, ATapOnTheCloseAreaWithNoPanelOpenOnlyHidesIt) {
  DrawingScreen s;
  s.Frames(2);
  Node* closeArea = s.parts.hud.closeArea.Get();
  // Shown by hand to get a state in which the close area is active with no panel to close; the tap
  // must still hide it.
  closeArea->SetActive(true);
  s.Tap(s.Centre());
  EXPECT_FALSE(closeArea->IsActiveSelf());
  EXPECT_EQ(s.StepCount(), 0u) << "the tap was the close area's";
}

TEST(HudControlsTest, BackKeyWithNothingOpen) {
  struct Case {
    const char* what;
    bool stroke;
    int neverAskQuit;  // -1: absent
    bool startSceneExists;
    bool dialog;  // else the app leaves the drawing screen
  };
  // The dialog appears only with a stroke and a never-ask flag that is absent or false. In the
  // other cases the key leaves the screen, and where no start scene is registered leaving turns
  // into a quit request.
  const Case cases[] = {
      {"empty canvas", false, -1, true, false},
      {"a stroke, never-ask absent", true, -1, true, true},
      {"a stroke, never-ask false", true, 0, true, true},
      {"a stroke, never-ask true", true, 1, true, false},
      {"empty canvas, no start scene yet: the app quits", false, -1, false, false},
  };
  for (const Case& c : cases) {
    bed::Options o;
    o.beforeBuild = [&] {
      // This static flag outlives the screen. It is set to true so that the test can tell leaving,
      // which clears it, from opening the dialog, which must keep it.
      screen::HudControls::continueEditing = true;
      if (c.neverAskQuit >= 0)
        engine::PreferenceStore::SetInt("NeverAskMeAgainQuit", c.neverAskQuit);
    };
    DrawingScreen s(o);
    if (c.startSceneExists)
      s.engine.Scenes().Register("1. StartScene", [](engine::Engine&) { engine::Node::Create("StartMarker"); });
    s.Frames(2);
    if (c.stroke) s.Stroke();
    // Leaving loads the start scene, which destroys the screen's nodes: hold handles.
    const engine::Ref<engine::Node> quit = s.parts.header.quitDialog;
    const engine::Ref<engine::Node> blocker = s.parts.hud.blocker;
    s.Key(KeyCode::Escape);
    // After leaving, the node is destroyed and the handle tests false, so the expression yields
    // false without touching the dead node.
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
      // The marker is created by the scene's build function, so finding it proves that the scene
      // was really built and not only named as active.
      EXPECT_NE(s.engine.Find("StartMarker"), nullptr) << c.what;
    } else {
      EXPECT_TRUE(engine::Application::quitRequested) << c.what;
    }
  }
  // The request is a static that outlives this test, so it is put back for the tests that follow.
  engine::Application::quitRequested = false;
}

TEST(HudControlsTest, ContinueEditingLoadsTheSavedWorkWhenItExists) {
  // The process id in the name keeps test processes running at the same time from sharing and
  // deleting one another's folder.
  const std::string dir = ::testing::TempDir() + "hud_continue_" + std::to_string(::getpid());
  std::string error;
  ASSERT_TRUE(engine::DataFolder::CreateDirectory(dir + "/SavedWorks", error)) << error;
  const std::string saved = engine::Application::persistentDataPath;
  engine::Application::persistentDataPath = dir;
  // Width and height differ, so swapping them while loading would fail the size checks.
  engine::Texture2D picture(8, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 8; ++x) picture.SetPixel(x, y, {1.0f, 0.0f, 0.0f, 1.0f});
  ASSERT_TRUE(engine::DataFolder::WriteFileAtomically(dir + "/SavedWorks/SavedWork07.png",
                                                      picture.EncodeToPNG(), error));
  std::string garbage;
  // A PNG that is cut short becomes work 8: the file exists and can be read, but it cannot be
  // decoded to a picture.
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
  // A successful load turns the holder on, and a failed one leaves it as it was, which is why the
  // missing work appears with both starting states. Not continuing hides the holder even though
  // work 7 exists.
  const Case cases[] = {
      {"an existing work", true, 7, false, true, true},
      {"a missing work, holder inactive", true, 3, false, false, false},
      {"a missing work, holder active", true, 3, true, false, true},
      {"a file that is not a PNG", true, 8, false, false, false},
      {"not continuing hides the holder", false, 7, true, false, false},
  };
  for (const Case& c : cases) {
    bed::Options o;
    o.beforeBuild = [&] {
      // Both statics are set before the screen is built, because the controller acts on them while
      // it starts and the checks follow without running a frame.
      screen::HudControls::continueEditing = c.continueEditing;
      works::MyWorksControler::imageIndexForFullScreen = works::SavedWorks::WorkTag(c.work);
    };
    o.beforeStart = [&](scenes::DrawingScreenParts& p) {
      p.hud.imageHolder->SetActive(c.holderActiveBefore);
    };
    DrawingScreen s(o);
    Node* imageHolder = s.parts.hud.imageHolder.Get();
    EXPECT_EQ(imageHolder->IsActiveSelf(), c.holderActiveAfter) << c.what;
    const engine::Material* m = imageHolder->GetComponent<engine::MeshRenderer>()->GetSharedMaterial();
    // The material itself may be absent when nothing was loaded, so a null material counts as no
    // texture.
    const engine::Texture2D* tex = m ? m->mainTexture.Get() : nullptr;
    ASSERT_EQ(tex != nullptr, c.loaded) << c.what;
    if (tex) {
      EXPECT_EQ(tex->Width(), 8) << c.what;
      EXPECT_EQ(tex->Height(), 4) << c.what;
      EXPECT_EQ(tex->GetPixel(5, 2), (engine::Color{1.0f, 0.0f, 0.0f, 1.0f})) << c.what;
    }
    // Calling rfind with position 0 tests for a prefix. Warnings and errors are allowed because
    // the missing and the truncated file may be reported; another kind of line fails the case.
    for (const std::string& line : engine::Log::Lines())
      EXPECT_TRUE(line.rfind("warning:", 0) == 0 || line.rfind("error:", 0) == 0 ||
                  line.rfind("Default localization --->", 0) == 0)
          << c.what << ": only the engine's own diagnosis and the language choice, got " << line;
  }
  // The flag and the data path are shared by the whole process, so they are restored before the
  // folder they pointed to is removed.
  screen::HudControls::continueEditing = false;
  engine::Application::persistentDataPath = saved;
  std::filesystem::remove_all(dir);
}

TEST(HudControlsTest, SaveHandOverHidesTheBarsAndStartsTheCaptureNodes) {
  DrawingScreen s;
  s.Frames(1);
  // Raises the event directly, without the finish button, and checks before a frame runs, so the
  // hand-over must be complete when the raise returns.
  shell::CustomEvents::saveTextureEvent.Raise();
  EXPECT_FALSE(s.header->IsActiveSelf());
  EXPECT_FALSE(s.parts.footer.footer->IsActiveSelf());
  EXPECT_TRUE(s.parts.hud.saveImageCamera->IsActiveSelf());
  EXPECT_TRUE(s.parts.hud.saveImage->IsActiveSelf());
}

}  // namespace

// The modal dialogs lie over the footer: while one is open a tap on a tab is the dialog's.
TEST(HudControlsTest, AnOpenModalDialogTakesTheTapsOnTheFooter) {
  for (bool reset : {false, true}) {
    DrawingScreen s;
    s.Frames(2);
    // The back key asks only when there is a stroke; on an empty canvas it would leave the screen
    // and there would be no dialog to test.
    s.Stroke();
    if (reset) {
      s.TapNode(s.parts.header.newButton);
    } else {
      s.Key(engine::KeyCode::Escape);
    }
    Node* dialog = (reset ? s.parts.header.resetDialog : s.parts.header.quitDialog).Get();
    ASSERT_TRUE(dialog->IsActiveSelf()) << reset;
    // All four tab positions are tapped. The dialog must stay open and no panel may open beneath
    // it, so a tap may neither dismiss the dialog nor fall through to the footer.
    for (int tab = 0; tab < 4; ++tab) s.TapTab(tab);
    EXPECT_TRUE(dialog->IsActiveSelf()) << reset;
    EXPECT_FALSE(s.backgroundPanel->IsActiveSelf()) << reset;
    EXPECT_FALSE(s.brushPanel->IsActiveSelf()) << reset;
    EXPECT_FALSE(s.patternPanel->IsActiveSelf()) << reset;
    EXPECT_FALSE(s.colorDialog->IsActiveSelf()) << reset;
  }
}
