// MusicController: the two looks of the music switch.
#include "shell/MusicController.h"

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "localization/xmlParser.h"
#include "shell/CustomEvents.h"
#include "shell/PrefsConversions.h"
#include "shell/PrefsKeys.h"
#include "shell/SettingsControllerFirstScene.h"

namespace shell {

// The look channels reach this component only while it is enabled, so the stored state is read
// again at each enabling; a switch made in the meantime would otherwise leave the old look.
void MusicController::OnEnable() {
  CustomEvents::setBackgroundMusicPlayElementsEvent.Subscribe(
      this, &MusicController::PlayBackgroundMusic);
  CustomEvents::setBackgroundMusicStopElementsEvent.Subscribe(
      this, &MusicController::StopBackgroundMusic);
  SetMusicIcon();
}

void MusicController::OnDisable() {
  CustomEvents::setBackgroundMusicPlayElementsEvent.Unsubscribe(
      this, &MusicController::PlayBackgroundMusic);
  CustomEvents::setBackgroundMusicStopElementsEvent.Unsubscribe(
      this, &MusicController::StopBackgroundMusic);
}

// The one-argument GetBool reads an absent key as false, so HasKey is asked first: with nothing
// stored yet the switch must show on.
void MusicController::SetMusicIcon() {
  const std::string& key = PrefsKeys::MusicStatusPrefsKey;
  ShowLook(!engine::PreferenceStore::HasKey(key) || PrefsConversions::GetBool(key));
}

// The look comes from the channel that was raised and not from the store, so it does not matter
// whether the new state has been stored by then.
void MusicController::PlayBackgroundMusic() { ShowLook(true); }

void MusicController::StopBackgroundMusic() { ShowLook(false); }

// Icon, toggle and label are each optional, and a missing one is passed over. The label comes last
// because only it needs a text table.
void MusicController::ShowLook(bool on) {
  if (engine::ui::Image* icon = Icon.Get()) icon->sprite = on ? musicOn : musicOff;
  if (engine::ui::Image* toggle = ToogleMusic.Get()) {
    toggle->sprite = on ? toogleMusicOn : toogleMusicOff;
    if (engine::Node* node = toggle->GetNode())
      if (auto* rect = node->GetComponent<engine::ui::RectTransform>())
        rect->anchoredPosition = {on ? 0.0f : kOffKnobX, 0.0f};
  }
  engine::ui::Label* label = musicStatus.Get();
  if (!label) return;
  // The settings panel keeps the table it was last opened with; before it exists, the scene's.
  localization::xmlParser* table = xmlParserController.Get();
  // The panel's own reference may be empty too, in which case the search goes on to the scene's
  // node. The table found is not kept, so the next call searches afresh.
  if (!table)
    if (const SettingsControllerFirstScene* settings = SettingsControllerFirstScene::instance.Get())
      table = settings->xmlParserController.Get();
  if (!table)
    if (engine::Engine* engine = engine::Engine::Current())
      if (engine::Node* node = engine->Find("Localization"))
        table = node->GetComponent<localization::xmlParser>();
  // Without a table the label keeps the text it had.
  if (table) label->text = table->VratiMiTekst(on ? kOnTextEntry : kOffTextEntry);
}

}  // namespace shell
