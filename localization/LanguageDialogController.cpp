// LanguageDialogController: the language dialog; see the header.
#include "localization/LanguageDialogController.h"

#include "engine/core/Node.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "shell/CustomEvents.h"
#include "shell/OverlayPanel.h"
#include "shell/PrefsKeys.h"

namespace localization {

using shell::CustomEvents;

// The callbacks below test IsInstance() first, so a copy that is going away neither subscribes nor
// wires buttons.
void LanguageDialogController::Awake() { RegisterInstance(true); }

void LanguageDialogController::OnEnable() {
  if (!IsInstance()) return;
  // Never removed: the dialog answers the channels for the whole run, also while its node is
  // inactive between scenes. Subscribing once keeps one answer per raise.
  if (!listening_) {
    CustomEvents::showLanguageDialogEvent.Subscribe(
        this, &LanguageDialogController::ShowLanguageDialogWrapper);
    CustomEvents::hideLanguageDialogEvent.Subscribe(
        this, &LanguageDialogController::HideLanguageDialogWrapper);
    listening_ = true;
  }
  // Stands outside the listening_ guard, so each enable of the instance raises the language events
  // and sets the marks again, while the subscriptions stay single.
  SetLanguageOnStart();
}

void LanguageDialogController::Start() {
  if (!IsInstance()) return;
  if (engine::ui::Button* b = CloseLanguageDialogButton.Get())
    b->AddListener([this] { CloseLanguageDialog(); });
  // Button i and languageArray[i] are paired by index alone, so LanguageButtons(), languageArray
  // and the scene's flags must keep one order; index 6, for example, is ArabicButton and "Arabic".
  const auto buttons = LanguageButtons();
  for (size_t i = 0; i < buttons.size(); ++i) {
    // An unset button is skipped without shifting the index, so the remaining buttons keep their
    // own languages.
    if (!buttons[i]) continue;
    // The handler captures this string by value because it runs long after the loop variable is
    // gone.
    const std::string language = languageArray[i];
    buttons[i]->AddListener([this, language] { ChangeLanguage(language); });
  }
}

std::array<engine::ui::Button*, Languages::kCount> LanguageDialogController::LanguageButtons()
    const {
  return {EnglishButton.Get(),    FrenchButton.Get(),     SpanishButton.Get(), RussianButton.Get(),
          PortugueseButton.Get(), GermanButton.Get(),     ArabicButton.Get(),  ItalianButton.Get(),
          ThaiButton.Get(),       VietnameseButton.Get(), PolishButton.Get(),  TurkishButton.Get(),
          SerbianButton.Get(),    CroatianButton.Get(),   ChineseButton.Get(), KoreanButton.Get()};
}

void LanguageDialogController::ShowLanguageDialogWrapper() {
  // The dialog's canvas stands before whatever camera the current scene draws with.
  if (engine::ui::Canvas* canvas = GetNode()->GetComponentInParent<engine::ui::Canvas>())
    shell::FaceMainCamera(*canvas->GetNode());
  if (engine::Node* dialog = DialogWrapper.Get()) dialog->SetActive(true);
  SetLanguageOnStart();
}

void LanguageDialogController::HideLanguageDialogWrapper() {
  // Goes out even when no dialog node is set; only the hiding depends on DialogWrapper.
  CustomEvents::enableDrawingEvent.Raise();
  if (engine::Node* dialog = DialogWrapper.Get()) dialog->SetActive(false);
}

void LanguageDialogController::SetLanguageOnStart() {
  const std::string language =
      engine::PreferenceStore::GetString(shell::PrefsKeys::CurrentLanguagePrefsKey, "");
  // Both events are raised before the flags are looked at, so listeners hear them even when
  // FlagsHolder is unset and the marking ends early.
  CustomEvents::changeLanguageEvent.Raise();
  CustomEvents::changeLanguageFlagInSettingsEvent.Raise(language);
  engine::Node* flags = FlagsHolder.Get();
  if (!flags) return;
  // Bounded by both counts, so a holder with fewer flags than languages, or with extra children,
  // is never indexed out of range.
  for (size_t i = 0; i < languageArray.size() && i < flags->GetChildCount(); ++i) {
    engine::Node* flag = flags->GetChild(i);
    // A flag without a second child has no mark to switch.
    if (flag->GetChildCount() < 2) continue;
    engine::Node* mark = flag->GetChild(1);
    // Clearing every mark before setting the match leaves no old selection behind: with "French"
    // stored, child 1 ends marked and the others off.
    mark->SetActive(false);
    if (language == languageArray[i]) mark->SetActive(true);
  }
}

void LanguageDialogController::ChangeLanguage(const std::string& language) {
  // Written before the events because changeLanguageEvent carries no argument: a listener that
  // reads the stored language must already find the new one.
  engine::PreferenceStore::SetString(shell::PrefsKeys::CurrentLanguagePrefsKey, language);
  engine::PreferenceStore::Save();
  CustomEvents::changeLanguageEvent.Raise();
  CustomEvents::changeLanguageFlagInSettingsEvent.Raise(language);
  CustomEvents::enableDrawingEvent.Raise();
  HideLanguageDialogWrapper();
}

void LanguageDialogController::CloseLanguageDialog() { HideLanguageDialogWrapper(); }

}  // namespace localization
