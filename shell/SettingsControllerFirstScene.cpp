// SettingsControllerFirstScene: the settings panel; see the header.
#include "shell/SettingsControllerFirstScene.h"

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/render/Sprite.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "localization/ArabicShaper.h"
#include "localization/Languages.h"
#include "localization/xmlParser.h"
#include "shell/CustomEvents.h"
#include "shell/OverlayPanel.h"
#include "shell/PrefsKeys.h"

namespace shell {

// The argument true asks for an instance that survives scene loads, where ScreenControler passes
// false.
void SettingsControllerFirstScene::Awake() { RegisterInstance(true); }

void SettingsControllerFirstScene::OnEnable() {
  // A second copy must not subscribe, or one event would be handled by two panels.
  if (!IsInstance()) return;
  CustomEvents::showSettingsEvent.Subscribe(this, &SettingsControllerFirstScene::ShowSettingsWrapper);
  CustomEvents::hideSettingsEvent.Subscribe(this, &SettingsControllerFirstScene::HideSettingsWrapper);
  CustomEvents::changeLanguageFlagInSettingsEvent.Subscribe(this, &SettingsControllerFirstScene::SetLanguageFlag);
  const std::string stored = engine::PreferenceStore::GetString(PrefsKeys::CurrentLanguagePrefsKey);
  const std::string name = SetLanguageButtonText(stored);
  if (engine::ui::Label* label = currentLanguageText.Get()) label->text = name;
  // Raised last, once the flag and the language name are in place.
  CustomEvents::localizationLoadedEvent.Raise();
}

void SettingsControllerFirstScene::OnDisable() {
  CustomEvents::showSettingsEvent.Unsubscribe(this, &SettingsControllerFirstScene::ShowSettingsWrapper);
  CustomEvents::hideSettingsEvent.Unsubscribe(this, &SettingsControllerFirstScene::HideSettingsWrapper);
  CustomEvents::changeLanguageFlagInSettingsEvent.Unsubscribe(this, &SettingsControllerFirstScene::SetLanguageFlag);
}

void SettingsControllerFirstScene::Start() {
  if (engine::ui::Button* b = CloseSettings.Get()) b->AddListener([this] { CloseSettingsDialog(); });
  if (engine::ui::Button* b = LanguageButton.Get()) b->AddListener([this] { OpenLanguageDialog(); });
  if (engine::ui::Button* b = MusicButton.Get()) b->AddListener([this] { SetMusic(); });
  if (engine::ui::Button* b = AboutAppButton.Get()) b->AddListener([this] { OpenAboutDialog(); });
}

// The panel outlives scenes, so the camera and the text table are taken afresh at each opening.
// The panel is activated last, when everything it shows is ready.
void SettingsControllerFirstScene::ShowSettingsWrapper() {
  FaceMainCamera(*GetNode());
  engine::Engine* engine = engine::Engine::Current();
  engine::Node* holder = engine ? engine->Find("Localization") : nullptr;
  // Set before the panel is activated, because MusicController falls back on this table for its
  // status text. With no "Localization" node it becomes null and does not keep an earlier scene's
  // table.
  xmlParserController = holder ? holder->GetComponent<localization::xmlParser>() : nullptr;
  // The stored language may be newer than the panel: a first start stores the device's once the
  // panel exists.
  SetLanguageFlag(engine::PreferenceStore::GetString(PrefsKeys::CurrentLanguagePrefsKey));
  if (engine::Node* panel = SettingsWrapper.Get()) panel->SetActive(true);
}

void SettingsControllerFirstScene::HideSettingsWrapper() {
  if (engine::Node* panel = SettingsWrapper.Get()) panel->SetActive(false);
}

// Sets the flag itself but only returns the name; the callers write it to the label. The position
// indexes both flagsArray and the language table, so the flags must stand in the order of
// Languages::All().
std::string SettingsControllerFirstScene::SetLanguageButtonText(const std::string& currentLanguage) {
  int position = localization::Languages::IndexOf(currentLanguage);
  // IndexOf results below 1 all become entry 0, so the index into the language table below is not
  // negative.
  if (position < 1) position = 0;  // English, nothing stored, or a value that is no language
  if (engine::ui::Image* flag = selectedLanguageFlag.Get()) {
    const size_t at = static_cast<size_t>(position);
    // The flags are filled in by the scene and may be fewer than the languages: with 5 flags,
    // position 5 gets no sprite and the image is disabled. A later language that has a flag
    // enables it again.
    flag->sprite = at < flagsArray.size() ? flagsArray[at] : nullptr;
    // A missing flag leaves a gap rather than a blank white box.
    flag->SetEnabled(static_cast<bool>(flag->sprite));
  }
  const char* native = localization::Languages::All()[static_cast<size_t>(position)].nativeName;
  // Arabic is shown joined and in display order, as every Arabic text of the app.
  return localization::ArabicShaper::Shape(native, false, false);
}

void SettingsControllerFirstScene::SetLanguageFlag(const std::string& currentLanguage) {
  const std::string name = SetLanguageButtonText(currentLanguage);
  if (engine::ui::Label* label = currentLanguageText.Get()) label->text = name;
}

// Drawing is enabled again here, and so also on the way to the credits, which closes through this
// method. OpenLanguageDialog hides the panel without raising enableDrawingEvent.
void SettingsControllerFirstScene::CloseSettingsDialog() {
  CustomEvents::enableDrawingEvent.Raise();
  // Hiding goes through the channel, as it does for the back key, so HideSettingsWrapper is
  // reached the same way on either road.
  CustomEvents::hideSettingsEvent.Raise();
}

void SettingsControllerFirstScene::OpenLanguageDialog() {
  CustomEvents::showLanguageDialogEvent.Raise();
  CustomEvents::hideSettingsEvent.Raise();
}

// An absent key reads as 1, matching MusicController, so the first tap turns the music off. Each
// branch raises two channels, one for the sound and one for the look of the switch. Nothing is
// stored here: the next tap goes the other way only because the listener on the sound side stores
// the new state.
void SettingsControllerFirstScene::SetMusic() {
  if (engine::PreferenceStore::GetInt(PrefsKeys::MusicStatusPrefsKey, 1) == 1) {
    CustomEvents::stopBackgroundMusicEvent.Raise();
    CustomEvents::setBackgroundMusicStopElementsEvent.Raise();
  } else {
    CustomEvents::playBackgroundMusicEvent.Raise();
    CustomEvents::setBackgroundMusicPlayElementsEvent.Raise();
  }
}

// The payload true opens the credits; the back key raises the same channel with false to close
// them.
void SettingsControllerFirstScene::OpenAboutDialog() {
  CustomEvents::showCreditsEvent.Raise(true);
  CloseSettingsDialog();
}

}  // namespace shell
