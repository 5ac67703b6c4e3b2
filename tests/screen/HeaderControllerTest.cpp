// The header bar as a user meets it on the drawing screen as the app builds it, through the real
// pointer on its buttons: undo with the icon's colours, the back button's quit request, the new
// button with and without asking, the R key, and what settings and finish do.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "screen/HeaderController.h"
#include "screen/ResetDialogController.h"
#include "shell/CustomEvents.h"
#include "shell/PrefsConversions.h"
#include "shell/SceneNames.h"
#include "tests/scenes/DrawingScreenBed.h"
#include "tools/SetBackgroundElements.h"

namespace screen {
namespace {

using bed::DrawingScreen;
using bed::Hex;

// Counts raises of showSettingsEvent while enabled.
class SettingsListener : public engine::Component {
 public:
  ENGINE_COMPONENT(SettingsListener)
  int raised = 0;
  // Subscribing here and unsubscribing in OnDisable keeps the event from calling a listener that
  // is disabled.
  void OnEnable() override {
    shell::CustomEvents::showSettingsEvent.Subscribe(this, &SettingsListener::Show);
  }
  void OnDisable() override {
    shell::CustomEvents::showSettingsEvent.Unsubscribe(this, &SettingsListener::Show);
  }
  void Show() { ++raised; }
};

// Returns a reference to the text held by the label, so use it only while the screen exists.
const std::string& ResetTitle(const DrawingScreen& s) {
  return s.parts.header.resetTitle->GetComponent<engine::ui::Label>()->text;
}

// The settings and finish buttons take taps; the tests that use them make sure of it.
void MakeSettingsAndFinishAvailable(scenes::DrawingScreenParts& parts) {
  for (const engine::Ref<engine::Node>& b : {parts.header.settingsButton, parts.header.shareButton})
    b->GetComponent<engine::ui::Button>()->interactable = true;
}

TEST(HeaderControllerTest, TwoStrokesTwoUndosWithTheIconsColours) {
  DrawingScreen s;
  s.Frames(1);
  EXPECT_EQ(s.UndoIcon(), Hex("676767FF")) << "grey on an empty canvas";
  s.Stroke();
  s.Seconds(0.2);  // the release on the canvas re-checks the icon 0.1 s later
  EXPECT_EQ(s.UndoIcon(), Hex("FFFFFFFF"));
  s.Stroke();
  s.Seconds(0.2);
  ASSERT_EQ(s.StepCount(), 2u);

  // The step count must drop within the tap, while the icon follows in two stages: white at the
  // undo, then the colour that the delayed check finds right.
  s.TapNode(s.parts.header.undoButton);
  EXPECT_EQ(s.StepCount(), 1u);
  EXPECT_EQ(s.UndoIcon(), Hex("FFFFFFFF"));
  // This wait passes the delayed check, so white now means that a remaining stroke was found and
  // not merely that the undo painted the icon.
  s.Seconds(0.2);
  EXPECT_EQ(s.UndoIcon(), Hex("FFFFFFFF")) << "one stroke is left";

  s.TapNode(s.parts.header.undoButton);
  EXPECT_EQ(s.StepCount(), 0u);
  EXPECT_EQ(s.UndoIcon(), Hex("FFFFFFFF")) << "white at once after each undo";
  s.Seconds(0.15);
  EXPECT_EQ(s.UndoIcon(), Hex("676767FF")) << "grey about 0.1 s after the last undo";

  // Undo on an empty canvas changes nothing and leaves the icon grey after its check.
  s.TapNode(s.parts.header.undoButton);
  s.Seconds(0.15);
  EXPECT_EQ(s.StepCount(), 0u);
  EXPECT_EQ(s.UndoIcon(), Hex("676767FF"));
}

// Both strokes stay in the step container and are only deactivated, so a check that merely counted
// children would keep the icon white at the end.
TEST(HeaderControllerTest, UndoIconIsGreyWhenEveryStrokeIsInactive) {
  DrawingScreen s;
  HeaderController* header = s.parts.header.headerController.Get();
  s.Frames(1);
  s.Stroke();
  s.Stroke();
  ASSERT_EQ(s.StepCount(), 2u);
  s.Steps()->GetChild(0)->SetActive(false);
  // SetUndoButtonStatus gives a task that must be started to have an effect. Deactivating a stroke
  // by hand is no canvas release or undo, so the test starts the check itself and waits 0.15 s for
  // its result.
  header->StartTask(header->SetUndoButtonStatus());
  s.Seconds(0.15);
  EXPECT_EQ(s.UndoIcon(), Hex("FFFFFFFF")) << "one of two is still active";
  s.Steps()->GetChild(1)->SetActive(false);
  header->StartTask(header->SetUndoButtonStatus());
  s.Seconds(0.15);
  EXPECT_EQ(s.UndoIcon(), Hex("676767FF"));
  // This call colours the icon at once, without a task or a wait, and true selects red.
  header->SetUndoButtonSpriteElements(true);
  EXPECT_EQ(s.UndoIcon(), Hex("FF0000FF"));
}

TEST(HeaderControllerTest, BackButtonAsksOnlyWithStrokesAndWithoutNeverAsk) {
  struct Case {
    const char* what;
    bool stroke;
    int neverAskQuit;  // -1: absent
    bool dialog;
  };
  // The dialog is expected only when there is a stroke and the stored flag does not read as true.
  // Only 1 counts as true: a stored 2 still brings up the dialog.
  const Case cases[] = {{"empty canvas", false, -1, false},
                        {"one stroke", true, -1, true},
                        {"one stroke, never ask", true, 1, false},
                        {"one stroke, never ask stored as 2 reads false", true, 2, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    bed::Options o;
    o.beforeBuild = [&c] {
      if (c.neverAskQuit >= 0)
        engine::PreferenceStore::SetInt("NeverAskMeAgainQuit", c.neverAskQuit);
    };
    DrawingScreen s(o);
    // An empty start scene gives the back button somewhere to go, and the active scene name then
    // tells whether it left.
    s.engine.Scenes().Register(shell::SceneNames::StartScene, [](engine::Engine&) {});
    s.Frames(1);
    // Set to true beforehand, so that finding it false after the tap proves the back button's path
    // cleared it.
    s.parts.header.headerController->setResetText = true;
    if (c.stroke) s.Stroke();
    // Leaving loads the start scene, which destroys the screen's nodes: the parts hold handles.
    const scenes::HeaderParts& h = s.parts.header;
    s.TapNode(h.backButton);
    EXPECT_EQ(s.engine.Scenes().ActiveSceneName() == shell::SceneNames::StartScene, !c.dialog);
    if (!c.dialog) {
      // The header controller was destroyed with its scene and its handle reads empty. The checks
      // after this block dereference that handle, so the case has to end here.
      EXPECT_TRUE(h.headerController.IsEmpty());
      continue;
    }
    EXPECT_FALSE(h.headerController->setResetText);
    EXPECT_TRUE(h.quitDialog->IsActiveSelf());
    EXPECT_TRUE(s.IsBlocked()) << "the open dialog blocks drawing";
  }
}

TEST(HeaderControllerTest, BackButtonWithStrokesAndNoQuitDialogKeepsTheDrawing) {
  bed::Options o;
  o.beforeStart = [](scenes::DrawingScreenParts& parts) {
    // Without a dialog to show, the controller must neither leave nor quit, since either would
    // drop the stroke without asking.
    parts.header.headerController->QuitDialog = nullptr;
  };
  DrawingScreen s(o);
  s.engine.Scenes().Register(shell::SceneNames::StartScene, [](engine::Engine&) {});
  s.Frames(1);
  s.Stroke();
  s.TapNode(s.parts.header.backButton);
  // Gives a scene change that was wrongly requested one more frame to show itself before the name
  // is checked.
  s.Frames(1);
  EXPECT_NE(s.engine.Scenes().ActiveSceneName(), shell::SceneNames::StartScene);
  EXPECT_FALSE(engine::Application::quitRequested);
  EXPECT_EQ(s.StepCount(), 1u);
}

TEST(HeaderControllerTest, NewButtonAsksUnlessNeverAskIsTicked) {
  for (const bool neverAsk : {false, true}) {
    SCOPED_TRACE(neverAsk ? "never ask" : "ask");
    bed::Options o;
    o.beforeBuild = [neverAsk] {
      if (neverAsk) shell::PrefsConversions::SetBool("NeverAskMeAgain", true);
    };
    DrawingScreen s(o);
    s.Frames(1);
    // Starts from a colour other than black, so the 000000 expected after the clearing cannot be
    // just the starting colour.
    s.parts.footer.backgrounds->SetBackgroundColor(3);
    s.Seconds(0.55);
    ASSERT_EQ(s.BackgroundColor(), Hex("280202"));
    s.Stroke();
    s.Stroke();
    s.parts.hud.imageHolder->SetActive(true);  // a continued work shows behind the strokes
    s.TapNode(s.parts.header.newButton);
    EXPECT_EQ(s.parts.header.resetDialog->IsActiveSelf(), !neverAsk);
    if (neverAsk) {
      EXPECT_EQ(s.StepCount(), 0u);
      EXPECT_FALSE(s.parts.hud.imageHolder->IsActiveSelf());
      EXPECT_EQ(s.BackgroundColor(), Hex("000000")) << "background colour 0";
      // The background image reset is observed through the line it logs.
      EXPECT_TRUE(DrawingScreen::LogHas("POZVAO ResetBackgroundImage"));
      EXPECT_FALSE(s.IsBlocked()) << "clearing without asking does not block";
    } else {
      // While the dialog is open nothing may be cleared yet: both strokes and the continued
      // picture have to survive until the user answers.
      EXPECT_EQ(ResetTitle(s), "Start a new drawing?") << "entry 75";
      EXPECT_EQ(s.StepCount(), 2u);
      EXPECT_TRUE(s.parts.hud.imageHolder->IsActiveSelf());
      EXPECT_TRUE(s.IsBlocked());
    }
  }
}

// Both triggers open the same dialog as the new button, so the title is what tells the two paths
// apart: entry 67 here, entry 75 there. The stroke count shows that asking alone clears nothing.
TEST(HeaderControllerTest, RKeyAndTheStartNewEventAskWithTheOtherTitle) {
  for (const bool byEvent : {false, true}) {
    SCOPED_TRACE(byEvent ? "startNewDrawingEvent" : "R key");
    DrawingScreen s;
    s.Frames(1);
    s.Stroke();
    if (byEvent) {
      shell::CustomEvents::startNewDrawingEvent.Raise();
      s.Frames(1);
    } else {
      s.Key(engine::KeyCode::R);
    }
    EXPECT_TRUE(s.parts.header.resetDialog->IsActiveSelf());
    EXPECT_EQ(ResetTitle(s), "Clear the canvas?") << "entry 67";
    EXPECT_EQ(s.StepCount(), 1u);
  }
}

TEST(HeaderControllerTest, SettingsBlocksDrawingAndRaisesShowSettings) {
  SettingsListener* listener = nullptr;
  bed::Options o;
  o.beforeStart = [&listener](scenes::DrawingScreenParts& parts) {
    MakeSettingsAndFinishAvailable(parts);
    // The listener is created before the screen starts, so it is already subscribed when the
    // button is tapped. Exactly one raise is expected for one tap.
    listener = engine::Node::Create("Settings")->AddComponent<SettingsListener>();
  };
  DrawingScreen s(o);
  s.Frames(1);
  s.TapNode(s.parts.header.settingsButton);
  EXPECT_EQ(listener->raised, 1);
  EXPECT_TRUE(s.IsBlocked());
  EXPECT_TRUE(s.anim->headerIsHiden);
}

TEST(HeaderControllerTest, FinishShowsTheLoadingScreenAndHandsOverTheCanvas) {
  bed::Options o;
  o.beforeStart = MakeSettingsAndFinishAvailable;
  DrawingScreen s(o);
  s.Frames(1);
  s.Stroke();
  s.TapNode(s.parts.header.shareButton);
  EXPECT_TRUE(s.parts.header.loadingScreen->IsActiveSelf());
  EXPECT_FALSE(s.header->IsActiveSelf());
  EXPECT_FALSE(s.parts.footer.footer->IsActiveSelf());
  EXPECT_TRUE(s.parts.hud.saveImageCamera->IsActiveSelf());
  EXPECT_TRUE(s.parts.hud.saveImage->IsActiveSelf());
  EXPECT_TRUE(s.IsBlocked());
  // The stroke must still exist after the bars are hidden, because it is part of the picture being
  // handed over for saving.
  EXPECT_EQ(s.StepCount(), 1u);
}

}  // namespace
}  // namespace screen
