// SoundController on a bare engine, built by the scene builder the app uses, with the clips the
// build synthesises (silent here: tests never open a device, so a sound is observed through its
// source's play state, which follows app time). The stored switch "MusicStatus" decides: absent
// or 1 is on, anything else off, for the music and for every effect, checked at each call.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PreferenceStore.h"
#include "scenes/SoundBuilder.h"
#include "shell/CustomEvents.h"
#include "shell/SoundController.h"
#include "tests/engine/storage/TempFolder.h"
#include "tests/scenes/DrawingScreenBed.h"

namespace {

using engine::Node;
using shell::CustomEvents;
using shell::SoundController;

constexpr double kFrame = 1.0 / 60.0;
const std::string kKey = "MusicStatus";

// One run of the app: an engine whose first scene builds the sound controller, over the
// preferences stored in the data folder.
struct AppRun {
  explicit AppRun(const std::string& dataFolder, std::optional<int> stored = std::nullopt) {
    engine::Application::headless = true;
    if (engine::Application::assetPath.empty())
      engine::Application::assetPath = MANDALIGHT_BUILD_ASSET_DIR;
    engine::PreferenceStore::Reset();
    engine::PreferenceStore::Open(dataFolder);
    if (stored) engine::PreferenceStore::SetInt(kKey, *stored);
    e.Scenes().Register("First", [](engine::Engine&) { scenes::BuildSoundController(); });
    e.Scenes().Register("Second", [](engine::Engine&) {
      scenes::BuildSoundController();
      Node::Create("SecondScene");
    });
    e.LoadSceneNow("First");
    Frames(1);
    sound = SoundController::instance.Get();
  }
  ~AppRun() {
    engine::PreferenceStore::Reset();
    engine::Application::headless = false;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) e.Frame(kFrame);
  }
  void Seconds(double s) { Frames(static_cast<int>(s / kFrame + 0.5)); }
  bool MusicPlays() const { return sound->BackgroundMusicSource->IsPlaying(); }
  bool ClickPlays() const { return sound->ButtonSource->IsPlaying(); }
  bool UndoPlays() const { return sound->UndoButtonSource->IsPlaying(); }
  bool DonePlays() const { return sound->FinishButtonSource->IsPlaying(); }
  // Plays the three effects and says which were heard.
  std::string Effects() {
    Seconds(2.0);  // whatever played before has ended
    sound->PlayButtonSound();
    sound->PlayUndoSound();
    sound->PlayDoneSound();
    return std::string(ClickPlays() ? "click " : "") + (UndoPlays() ? "undo " : "") +
           (DonePlays() ? "done" : "");
  }

  engine::Engine e;
  SoundController* sound = nullptr;
};

// The value of "MusicStatus" in the prefs.json on disk, or null.
nlohmann::json StoredOnDisk(const enginetest::TempFolder& folder) {
  std::string text;
  if (!engine::DataFolder::ReadFile(folder / "prefs.json", text)) return nullptr;
  const nlohmann::json prefs = nlohmann::json::parse(text, nullptr, false);
  return prefs.is_object() && prefs.contains(kKey) ? prefs[kKey] : nlohmann::json();
}

// First start, switching off, a restart and switching on again: the whole life of the switch.
TEST(SoundControllerTest, FirstStartPlaysThenTheSwitchIsStoredAndKeptAcrossARestart) {
  enginetest::TempFolder folder;
  {
    AppRun run(folder.Path());
    ASSERT_NE(run.sound, nullptr);
    ASSERT_TRUE(run.sound->MusicBackgroundClip);
    EXPECT_TRUE(run.sound->BackgroundMusicSource->loop);
    EXPECT_TRUE(run.MusicPlays());
    EXPECT_FALSE(engine::PreferenceStore::HasKey(kKey));  // written only when the user switches
    EXPECT_EQ(run.Effects(), "click undo done");

    CustomEvents::stopBackgroundMusicEvent.Raise();
    EXPECT_FALSE(run.MusicPlays());
    EXPECT_EQ(engine::PreferenceStore::GetInt(kKey, -1), 0);
    EXPECT_EQ(StoredOnDisk(folder), 0);  // flushed at once, not at quit
    EXPECT_EQ(run.Effects(), "");
    run.Seconds(90.0);
    EXPECT_FALSE(run.MusicPlays());
  }
  {
    AppRun restart(folder.Path());
    EXPECT_FALSE(restart.MusicPlays());
    EXPECT_EQ(restart.Effects(), "");
    EXPECT_EQ(engine::PreferenceStore::GetInt(kKey, -1), 0);

    CustomEvents::playBackgroundMusicEvent.Raise();
    EXPECT_TRUE(restart.MusicPlays());
    EXPECT_EQ(StoredOnDisk(folder), 1);
    EXPECT_EQ(restart.Effects(), "click undo done");
  }
}

// Only absent or exactly 1 counts as on; the controller stores nothing when it starts.
TEST(SoundControllerTest, OnlyAnAbsentOrStoredOneCountsAsOn) {
  struct Case {
    std::optional<int> stored;
    bool on;
  };
  const Case cases[] = {{std::nullopt, true}, {1, true}, {0, false}, {2, false}, {-1, false}};
  for (const Case& c : cases) {
    enginetest::TempFolder folder;
    AppRun run(folder.Path(), c.stored);
    const std::string label = c.stored ? std::to_string(*c.stored) : "absent";
    EXPECT_EQ(SoundController::IsSoundOn(), c.on) << label;
    EXPECT_EQ(run.MusicPlays(), c.on) << label;
    EXPECT_EQ(run.Effects(), c.on ? "click undo done" : "") << label;
    EXPECT_EQ(engine::PreferenceStore::HasKey(kKey), c.stored.has_value()) << label;
    if (c.stored) {
      EXPECT_EQ(engine::PreferenceStore::GetInt(kKey), *c.stored) << label;
    }
  }
}

// The controller lives for the whole run: a later scene that builds it again gets the same one,
// with the music still playing, and a copy made by hand removes itself without listening.
TEST(SoundControllerTest, OneControllerSurvivesSceneLoadsAndCopiesRemoveThemselves) {
  enginetest::TempFolder folder;
  AppRun run(folder.Path());
  engine::AudioSource* music = run.sound->BackgroundMusicSource.Get();
  EXPECT_TRUE(run.sound->GetNode()->SurvivesLoads());
  EXPECT_EQ(CustomEvents::stopBackgroundMusicEvent.ListenerCount(), 1u);

  run.e.Scenes().LoadScene("Second");
  run.Frames(2);
  ASSERT_NE(run.e.Find("SecondScene"), nullptr);
  EXPECT_EQ(SoundController::instance.Get(), run.sound);
  EXPECT_EQ(run.sound->BackgroundMusicSource.Get(), music);
  EXPECT_TRUE(music->IsPlaying());
  EXPECT_EQ(scenes::BuildSoundController().Get(), run.sound);

  run.e.BeginBuild();
  Node* copy = Node::Create("SoundController");
  copy->AddComponent<SoundController>();
  run.e.EndBuild();
  run.Frames(1);
  EXPECT_EQ(SoundController::instance.Get(), run.sound);
  EXPECT_EQ(CustomEvents::stopBackgroundMusicEvent.ListenerCount(), 1u);
  EXPECT_EQ(CustomEvents::playBackgroundMusicEvent.ListenerCount(), 1u);
  CustomEvents::stopBackgroundMusicEvent.Raise();
  EXPECT_FALSE(music->IsPlaying());
}

// The drawing screen's buttons play their sounds through the one controller: undo plays the undo
// click, the settings button the click, and nothing sounds while the switch is off.
TEST(SoundControllerTest, TheDrawingScreenButtonsPlayTheirSounds) {
  struct Case {
    std::optional<int> stored;
    bool heard;
  };
  for (const Case& c : {Case{std::nullopt, true}, Case{2, false}}) {
    bed::Options options;
    options.beforeBuild = [&] {
      engine::Application::headless = true;
      if (c.stored) engine::PreferenceStore::SetInt(kKey, *c.stored);
    };
    options.beforeStart = [](scenes::DrawingScreenParts&) { scenes::BuildSoundController(); };
    bed::DrawingScreen screen(options);
    screen.Frames(2);
    SoundController* sound = SoundController::instance.Get();
    ASSERT_NE(sound, nullptr);
    const scenes::HeaderParts& header = screen.parts.header;
    screen.TapNode(header.undoButton);
    EXPECT_EQ(sound->UndoButtonSource->IsPlaying(), c.heard);
    EXPECT_FALSE(sound->ButtonSource->IsPlaying());
    screen.Seconds(1.0);
    screen.TapNode(header.settingsButton);
    EXPECT_EQ(sound->ButtonSource->IsPlaying(), c.heard);
    engine::Application::headless = false;
  }
}

}  // namespace
