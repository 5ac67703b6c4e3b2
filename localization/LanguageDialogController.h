// LanguageDialogController: the language dialog, one for the whole run on a node that survives
// scene loads. showLanguageDialogEvent shows it with the stored language's flag marked; a flag's
// button stores that language under "currentLanguage" (flushed) and tells the scene's table
// holder (changeLanguageEvent) and the settings panel (changeLanguageFlagInSettingsEvent); the
// close button and hideLanguageDialogEvent hide it without a change. It lays nothing out: the
// dialog's nodes come from its builder (scenes/language/).
#pragma once

#include <array>
#include <string>

#include "localization/Languages.h"
#include "shell/SingleInstance.h"

namespace engine {
class Node;
namespace ui {
class Button;
}
}  // namespace engine

namespace localization {

class LanguageDialogController : public shell::SingleInstance<LanguageDialogController> {
 public:
  ENGINE_COMPONENT(LanguageDialogController)
  engine::Ref<engine::Node> DialogWrapper;  // scene: the dialog, active while shown
  // scene: one button per language, in the order of the languages (localization::Languages)
  engine::Ref<engine::ui::Button> EnglishButton, FrenchButton, SpanishButton, RussianButton,
      PortugueseButton, GermanButton, ArabicButton, ItalianButton, ThaiButton, VietnameseButton,
      PolishButton, TurkishButton, SerbianButton, CroatianButton, ChineseButton, KoreanButton;
  engine::Ref<engine::ui::Button> CloseLanguageDialogButton;  // scene: hides without a change
  // scene: child i is the flag of language i; child 1 of each flag is its selection mark
  engine::Ref<engine::Node> FlagsHolder;
  std::array<std::string, Languages::kCount> languageArray = {
      "English", "French",     "Spanish", "Russian", "Portuguese", "German",   "Arabic",  "Italian",
      "Thai",    "Vietnamese", "Polish",  "Turkish", "Serbian",    "Croatian", "Chinese", "Korean"};

  void Awake() override;  // becomes the instance (surviving loads); a copy removes its node
  // Listens to showLanguageDialogEvent and hideLanguageDialogEvent for the rest of the run (once,
  // however often it is enabled), then SetLanguageOnStart.
  void OnEnable() override;
  void Start() override;  // wires the close button and the sixteen language buttons
  bool WantsUpdate() const override { return false; }

  // showLanguageDialogEvent: shows the dialog in front of the scene's camera, then
  // SetLanguageOnStart.
  void ShowLanguageDialogWrapper();
  // hideLanguageDialogEvent: raises enableDrawingEvent, then hides the dialog.
  void HideLanguageDialogWrapper();
  // Raises changeLanguageEvent and changeLanguageFlagInSettingsEvent with the stored language
  // ("" when none), and marks that language's flag alone (none for "" or an unknown value).
  void SetLanguageOnStart();
  // Stores language (an English name) and flushes, raises changeLanguageEvent,
  // changeLanguageFlagInSettingsEvent with it and enableDrawingEvent, then hides the dialog
  // (which raises enableDrawingEvent again). The marks are set anew when the dialog next shows.
  void ChangeLanguage(const std::string& language);
  void CloseLanguageDialog();  // HideLanguageDialogWrapper

  // The sixteen language buttons in the order of the languages.
  std::array<engine::ui::Button*, Languages::kCount> LanguageButtons() const;

 private:
  bool listening_ = false;
};

}  // namespace localization
