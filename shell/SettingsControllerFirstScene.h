// SettingsControllerFirstScene: the settings panel, one for the whole run on a node that
// survives scene loads, opened from the start scene and from the drawing screen through
// showSettingsEvent. It shows the current language (flag and native name) and opens the
// language dialog, switches music and every sound on or off through the sound channels (it
// stores nothing itself), and opens the credits. It also keeps the table holder of the scene
// where it was last opened, which the panel's labels and the music switch read.
#pragma once

#include <string>
#include <vector>

#include "shell/SingleInstance.h"

namespace engine {
class Node;
class Sprite;
namespace ui {
class Button;
class Image;
class Label;
}  // namespace ui
}  // namespace engine
namespace localization {
class xmlParser;
}

namespace shell {

class SettingsControllerFirstScene : public SingleInstance<SettingsControllerFirstScene> {
 public:
  ENGINE_COMPONENT(SettingsControllerFirstScene)
  engine::Ref<engine::Node> SettingsWrapper;         // scene: the panel, active while shown
  engine::Ref<engine::ui::Button> CloseSettings;     // scene
  engine::Ref<engine::ui::Button> LanguageButton;    // scene: opens the language dialog
  engine::Ref<engine::ui::Button> MusicButton;       // scene: the music switch
  engine::Ref<engine::ui::Button> AboutAppButton;    // scene: opens the credits
  engine::Ref<engine::ui::Label> currentLanguageText;  // scene: the current language's native name
  // scene: the sixteen flags in the order of the languages (localization::Languages)
  std::vector<engine::Ref<engine::Sprite>> flagsArray;
  engine::Ref<engine::ui::Image> selectedLanguageFlag;  // scene: the current language's flag
  // The table holder of the scene where the panel was last shown; empty once that scene is gone.
  engine::Ref<localization::xmlParser> xmlParserController;

  void Awake() override;      // becomes the instance (surviving loads); a copy removes its node
  void OnEnable() override;   // listens; shows the stored language; raises localizationLoadedEvent
  void OnDisable() override;  // stops listening
  void Start() override;      // wires the four buttons

  // showSettingsEvent: takes the table holder of the scene's node "Localization", shows the panel.
  void ShowSettingsWrapper();
  void HideSettingsWrapper();  // hideSettingsEvent
  // Shows the flag of the language with that English name and answers its native name; "English"
  // and flag 0 for "English", "" and any other value.
  std::string SetLanguageButtonText(const std::string& currentLanguage);
  // changeLanguageFlagInSettingsEvent: the flag and the name of the language just chosen (the
  // name follows too, so the panel never shows one language's name beside another's flag).
  void SetLanguageFlag(const std::string& currentLanguage);
  void CloseSettingsDialog();  // raises enableDrawingEvent, then hideSettingsEvent
  void OpenLanguageDialog();   // raises showLanguageDialogEvent, then hideSettingsEvent
  // The music switch: "MusicStatus" (1 when absent) 1 raises the stop events, else the play ones.
  void SetMusic();
  void OpenAboutDialog();  // raises showCreditsEvent(true), then CloseSettingsDialog
};

}  // namespace shell
