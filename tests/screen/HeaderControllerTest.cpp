// The header bar as a user meets it, through the real pointer on its world buttons: undo with
// the icon's colours, the back button's quit request, the new button with and without asking,
// settings and finish.
#include "screen/HeaderController.h"

#include <gtest/gtest.h>

#include "shell/CustomEvents.h"
#include "shell/PrefsConversions.h"
#include "tests/screen/HudScreenFixture.h"

namespace screen {
namespace {

using hudfixture::Hex;
using hudfixture::HudScreen;

// Counts raises of showSettingsEvent while enabled.
class SettingsListener : public engine::Component {
 public:
  ENGINE_COMPONENT(SettingsListener)
  int raised = 0;
  void OnEnable() override { shell::CustomEvents::showSettingsEvent.Subscribe(this, &SettingsListener::Show); }
  void OnDisable() override { shell::CustomEvents::showSettingsEvent.Unsubscribe(this, &SettingsListener::Show); }
  void Show() { ++raised; }
};

TEST(HeaderControllerTest, TwoStrokesTwoUndosWithTheIconsColours) {
  hudfixture::ResetRunState();
  HudScreen s;
  s.Frames(1);
  EXPECT_EQ(s.UndoIcon(), Hex("676767FF")) << "grey on an empty canvas";
  s.Stroke();
  s.Seconds(0.2);  // the release on the canvas re-checks the icon 0.1 s later
  EXPECT_EQ(s.UndoIcon(), Hex("FFFFFFFF"));
  s.Stroke();
  s.Seconds(0.2);
  ASSERT_EQ(s.StrokeCount(), 2u);

  s.TapNode("UndoButton");
  EXPECT_EQ(s.StrokeCount(), 1u);
  EXPECT_EQ(s.UndoIcon(), Hex("FFFFFFFF"));
  s.Seconds(0.2);
  EXPECT_EQ(s.UndoIcon(), Hex("FFFFFFFF")) << "one stroke is left";

  s.TapNode("UndoButton");
  EXPECT_EQ(s.StrokeCount(), 0u);
  EXPECT_EQ(s.UndoIcon(), Hex("FFFFFFFF")) << "white at once after each undo";
  s.Seconds(0.15);
  EXPECT_EQ(s.UndoIcon(), Hex("676767FF")) << "grey about 0.1 s after the last undo";

  // Undo on an empty canvas changes nothing and leaves the icon grey after its check.
  s.TapNode("UndoButton");
  s.Seconds(0.15);
  EXPECT_EQ(s.StrokeCount(), 0u);
  EXPECT_EQ(s.UndoIcon(), Hex("676767FF"));
}

TEST(HeaderControllerTest, UndoIconIsGreyWhenEveryStrokeIsInactive) {
  hudfixture::ResetRunState();
  HudScreen s;
  s.Frames(1);
  s.Stroke();
  s.Stroke();
  s.Steps()->GetChild(0)->SetActive(false);
  s.headerController->StartTask(s.headerController->SetUndoButtonStatus());
  s.Seconds(0.15);
  EXPECT_EQ(s.UndoIcon(), Hex("FFFFFFFF")) << "one of two is still active";
  s.Steps()->GetChild(1)->SetActive(false);
  s.headerController->StartTask(s.headerController->SetUndoButtonStatus());
  s.Seconds(0.15);
  EXPECT_EQ(s.UndoIcon(), Hex("676767FF"));
  s.headerController->SetUndoButtonSpriteElements(true);
  EXPECT_EQ(s.UndoIcon(), Hex("FF0000FF"));
}

TEST(HeaderControllerTest, BackButtonAsksOnlyWithStrokesAndWithoutNeverAsk) {
  struct Case {
    const char* what;
    bool stroke;
    int neverAskQuit;  // -1: absent
    bool dialog;
  };
  const Case cases[] = {{"empty canvas", false, -1, false},
                        {"one stroke", true, -1, true},
                        {"one stroke, never ask", true, 1, false},
                        {"one stroke, never ask stored as 2 reads false", true, 2, true}};
  for (const Case& c : cases) {
    hudfixture::ResetRunState();
    if (c.neverAskQuit >= 0) engine::PreferenceStore::SetInt("NeverAskMeAgainQuit", c.neverAskQuit);
    HudScreen s;
    s.engine.Scenes().Register("1. StartScene", [](engine::Engine&) {});
    s.Frames(1);
    s.headerController->setResetText = true;
    if (c.stroke) s.Stroke();
    // Leaving loads the start scene, which destroys the screen's nodes: hold handles.
    const engine::Ref<HeaderController> header = s.headerController;
    const engine::Ref<engine::Node> quit = s.quitDialog;
    const engine::Ref<engine::Node> blocker = s.blocker;
    s.TapNode("BackButton");
    EXPECT_EQ(s.engine.Scenes().ActiveSceneName() == "1. StartScene", !c.dialog) << c.what;
    if (!c.dialog) {
      EXPECT_TRUE(header.IsEmpty()) << c.what;
      continue;
    }
    EXPECT_FALSE(header->setResetText) << c.what;
    EXPECT_TRUE(quit->IsActiveSelf()) << c.what;
    EXPECT_TRUE(blocker->IsActiveSelf()) << c.what << ": the open dialog blocks drawing";
  }
}

TEST(HeaderControllerTest, BackButtonWithStrokesAndNoQuitDialogKeepsTheDrawing) {
  hudfixture::ResetRunState();
  HudScreen s;
  s.engine.Scenes().Register("1. StartScene", [](engine::Engine&) {});
  s.headerController->QuitDialog = nullptr;
  s.Frames(1);
  s.Stroke();
  s.TapNode("BackButton");
  s.Frames(1);
  EXPECT_NE(s.engine.Scenes().ActiveSceneName(), "1. StartScene");
  EXPECT_FALSE(engine::Application::quitRequested);
  EXPECT_EQ(s.StrokeCount(), 1u);
}

TEST(HeaderControllerTest, NewButtonAsksUnlessNeverAskIsTicked) {
  for (const bool neverAsk : {false, true}) {
    hudfixture::ResetRunState();
    if (neverAsk) shell::PrefsConversions::SetBool("NeverAskMeAgain", true);
    HudScreen s;
    s.Frames(1);
    s.Stroke();
    s.Stroke();
    s.imageHolder->SetActive(true);
    s.TapNode("NewButton");
    EXPECT_EQ(s.resetDialog->IsActiveSelf(), !neverAsk) << neverAsk;
    if (neverAsk) {
      EXPECT_EQ(s.StrokeCount(), 0u);
      EXPECT_FALSE(s.imageHolder->IsActiveSelf());
      EXPECT_EQ(s.BackgroundColor(), (engine::Color{0.0f, 0.0f, 0.0f, 1.0f}));
      EXPECT_TRUE(HudScreen::LogHas("POZVAO ResetBackgroundImage"));
      EXPECT_FALSE(s.blocker->IsActiveSelf()) << "clearing without asking does not block";
    } else {
      EXPECT_EQ(s.resetTitle->text, ResetDialogController::kNewDrawingTitle);
      EXPECT_EQ(s.StrokeCount(), 2u);
      EXPECT_TRUE(s.blocker->IsActiveSelf());
    }
  }
}

TEST(HeaderControllerTest, RKeyAndTheStartNewEventAskWithTheOtherTitle) {
  for (const bool byEvent : {false, true}) {
    hudfixture::ResetRunState();
    HudScreen s;
    s.Frames(1);
    s.Stroke();
    if (byEvent) {
      shell::CustomEvents::startNewDrawingEvent.Raise();
      s.Frames(1);
    } else {
      s.Key(engine::KeyCode::R);
    }
    EXPECT_TRUE(s.resetDialog->IsActiveSelf()) << byEvent;
    EXPECT_EQ(s.resetTitle->text, ResetDialogController::kClearCanvasTitle) << byEvent;
    EXPECT_EQ(s.StrokeCount(), 1u) << byEvent;
  }
}

TEST(HeaderControllerTest, SettingsBlocksDrawingAndRaisesShowSettings) {
  hudfixture::ResetRunState();
  HudScreen s;
  auto* listener = engine::Node::Create("Settings")->AddComponent<SettingsListener>();
  s.Frames(1);
  s.TapNode("SettingsButton");
  EXPECT_EQ(listener->raised, 1);
  EXPECT_TRUE(s.blocker->IsActiveSelf());
  EXPECT_TRUE(s.anim->headerIsHiden);
}

TEST(HeaderControllerTest, FinishShowsTheLoadingScreenAndHandsOverTheCanvas) {
  hudfixture::ResetRunState();
  HudScreen s;
  s.Frames(1);
  s.Stroke();
  s.TapNode("ShareButton");
  EXPECT_TRUE(s.loadingScreen->IsActiveSelf());
  EXPECT_FALSE(s.header->IsActiveSelf());
  EXPECT_FALSE(s.footerBar->IsActiveSelf());
  EXPECT_TRUE(s.saveImageCamera->IsActiveSelf());
  EXPECT_TRUE(s.saveImage->IsActiveSelf());
  EXPECT_TRUE(s.blocker->IsActiveSelf());
  EXPECT_EQ(s.StrokeCount(), 1u);
}

}  // namespace
}  // namespace screen
