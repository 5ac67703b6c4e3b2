// The first version of the drawing screen controller: blocking drawing and giving it back half
// a second after enableDrawingEvent, restarting on every new raise.
#include <gtest/gtest.h>

#include "shell/CustomEvents.h"
#include "tests/screen/DrawingScreenFixture.h"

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
