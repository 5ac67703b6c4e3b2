// The settings and credits panels: each on a node of its own that survives scene loads, with a
// canvas drawn over every scene. Every scene that can open settings calls BuildSettingsPanels;
// the first call builds them and later calls answer the panels already built.
#pragma once

#include "engine/core/Object.h"

namespace engine {
class Node;
}
namespace shell {
class CreditsController;
class SettingsControllerFirstScene;
}  // namespace shell

namespace scenes {

using engine::Ref;

struct SettingsParts {
  Ref<engine::Node> settingsRoot;     // "Settings": its canvas and controller
  Ref<engine::Node> settingsWrapper;  // "SettingsWrapper": the panel, inactive
  Ref<engine::Node> closeButton;      // "CloseSettings"
  Ref<engine::Node> languageButton;   // "LanguageButton": the flag and the native name
  Ref<engine::Node> musicButton;      // "MusicButton": the icon, the switch and its status text
  Ref<engine::Node> musicIcon;        // "MusicIcon"
  Ref<engine::Node> musicKnob;        // "ToogleMusic": at (0, 0) on, (-72, 0) off
  Ref<engine::Node> musicStatus;      // "MusicStatus": entry 11 while on, 10 while off
  Ref<engine::Node> aboutButton;      // "AboutAppButton"
  Ref<shell::SettingsControllerFirstScene> settings;

  Ref<engine::Node> creditsRoot;      // "Credits": its canvas and controller
  Ref<engine::Node> creditsWrapper;   // "CreditsWrapper": the panel, inactive
  Ref<engine::Node> creditsClose;     // "CloseCreditsButton"
  Ref<shell::CreditsController> credits;
};

// Builds both panels in the engine being built, unless the run has them already.
SettingsParts BuildSettingsPanels();

// The knob's anchored positions on the music switch.
constexpr float kMusicKnobOffX = -72.0f;

}  // namespace scenes
