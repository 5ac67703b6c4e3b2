// The reset dialog as a user meets it, through the real pointer: OK clears the strokes, the
// stroke in progress and the background, Cancel keeps everything, the never-ask-again toggle
// is stored and flushed, and the close event clears only while the dialog is open.
#include "screen/ResetDialogController.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/storage/DataFolder.h"
#include "shell/CustomEvents.h"
#include "shell/PrefsConversions.h"
#include "tests/screen/HudScreenFixture.h"

namespace screen {
namespace {

using hudfixture::HudScreen;

// A screen with two finished strokes, a continued work shown, and the reset dialog opened by
// the new button.
void OpenWithTwoStrokes(HudScreen& s) {
  s.Frames(1);
  s.Stroke();
  s.Stroke();
  s.imageHolder->SetActive(true);
  s.TapNode("NewButton");
  ASSERT_TRUE(s.resetDialog->IsActiveSelf());
}

TEST(ResetDialogControllerTest, OkClearsEverythingAndGivesDrawingBack) {
  hudfixture::ResetRunState();
  HudScreen s;
  OpenWithTwoStrokes(s);
  HudControls::continueEditing = true;
  // A stroke in progress under the dialog's blocker cannot start, so leave one piece by hand.
  engine::Node::Create("pivot", s.runtime);
  s.TapNode("OkButton");
  EXPECT_EQ(s.StrokeCount(), 0u);
  EXPECT_EQ(s.runtime->GetChildCount(), 0u);
  EXPECT_FALSE(s.imageHolder->IsActiveSelf());
  EXPECT_EQ(s.BackgroundColor(), (engine::Color{0.0f, 0.0f, 0.0f, 1.0f})) << "background colour 0";
  EXPECT_FALSE(HudControls::continueEditing);
  EXPECT_FALSE(s.resetDialog->IsActiveSelf());
  EXPECT_TRUE(HudScreen::LogHas("POZVAO ResetBackgroundImage"));
  EXPECT_TRUE(HudScreen::LogHas("POZVAO CloseDialog"));
  EXPECT_FALSE(s.anim->headerIsHiden);
  s.Seconds(0.55);
  EXPECT_FALSE(s.blocker->IsActiveSelf());
  s.Stroke();
  EXPECT_EQ(s.StrokeCount(), 1u);
}

TEST(ResetDialogControllerTest, CancelKeepsStrokesAndBackground) {
  hudfixture::ResetRunState();
  HudScreen s;
  OpenWithTwoStrokes(s);
  HudControls::continueEditing = true;
  s.TapNode("CancelButton");
  s.Frames(1);
  EXPECT_EQ(s.StrokeCount(), 2u);
  EXPECT_TRUE(s.imageHolder->IsActiveSelf());
  EXPECT_EQ(s.BackgroundColor(), (engine::Color{0.5f, 0.6f, 0.7f, 1.0f}));
  EXPECT_TRUE(HudControls::continueEditing);
  EXPECT_FALSE(s.resetDialog->IsActiveSelf());
  EXPECT_FALSE(HudScreen::LogHas("POZVAO ResetBackgroundImage"));
  s.Seconds(0.55);
  EXPECT_FALSE(s.blocker->IsActiveSelf());
}

TEST(ResetDialogControllerTest, NeverAskToggleIsStoredFlushedAndThenSkipsTheDialog) {
  hudfixture::ResetRunState();
  const std::string dir = ::testing::TempDir() + "reset_prefs_" + std::to_string(::getpid());
  std::filesystem::remove_all(dir);
  std::string error;
  ASSERT_TRUE(engine::DataFolder::CreateDirectory(dir, error)) << error;
  ASSERT_TRUE(engine::PreferenceStore::Open(dir));
  // What the file on disk holds under the key: -1 when it is missing.
  auto stored = [&] {
    std::ifstream in(dir + "/prefs.json");
    const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    return doc.is_object() && doc.contains("NeverAskMeAgain") ? doc["NeverAskMeAgain"].get<int>() : -1;
  };
  {
    HudScreen s;
    OpenWithTwoStrokes(s);
    for (const bool ticked : {true, false, true}) {
      s.TapNode("NeverAskMeAgainBUtton");
      EXPECT_EQ(s.tick->IsActiveSelf(), ticked);
      EXPECT_EQ(shell::PrefsConversions::GetBool("NeverAskMeAgain"), ticked);
      EXPECT_EQ(stored(), ticked ? 1 : 0) << "flushed at once";
    }
    s.TapNode("CancelButton");
    s.Seconds(0.55);
    EXPECT_EQ(s.StrokeCount(), 2u);
    // Now the new button clears at once.
    s.TapNode("NewButton");
    EXPECT_FALSE(s.resetDialog->IsActiveSelf());
    EXPECT_EQ(s.StrokeCount(), 0u);
  }
  engine::PreferenceStore::Reset();
  std::filesystem::remove_all(dir);
}

TEST(ResetDialogControllerTest, CloseEventClearsOnlyWhileTheDialogIsOpen) {
  hudfixture::ResetRunState();
  HudScreen s;
  s.Frames(1);
  s.Stroke();
  shell::CustomEvents::closeResetDialogEvent.Raise();
  s.Frames(1);
  EXPECT_EQ(s.StrokeCount(), 1u) << "closed: not listening";
  s.TapNode("NewButton");
  shell::CustomEvents::closeResetDialogEvent.Raise();
  s.Frames(1);
  EXPECT_EQ(s.StrokeCount(), 0u);
  EXPECT_FALSE(s.resetDialog->IsActiveSelf());
}

TEST(ResetDialogControllerTest, ExitDialogWaitsForTheBlockToLift) {
  hudfixture::ResetRunState();
  HudScreen s;
  s.Frames(1);
  s.TapNode("NewButton");
  ASSERT_TRUE(s.blocker->IsActiveSelf());
  s.reset->StartTask(s.reset->ExitDialog());
  s.Seconds(1.0);
  EXPECT_TRUE(s.resetDialog->IsActiveSelf());
  shell::CustomEvents::enableDrawingEvent.Raise();
  s.Seconds(1.1);
  EXPECT_FALSE(s.resetDialog->IsActiveSelf());
}

}  // namespace
}  // namespace screen
