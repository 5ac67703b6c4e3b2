// MusicController: the look of the music switch (icon, toggle picture with its knob position
// and the status text) for the stored state, refreshed when enabled and on the two look
// channels. It only shows the state: SoundController plays and stores it.
#pragma once

#include "engine/core/Component.h"
#include "engine/render/Sprite.h"

namespace engine::ui {
class Image;
class Label;
}  // namespace engine::ui
namespace localization {
class xmlParser;
}

namespace shell {

class MusicController : public engine::Component {
 public:
  ENGINE_COMPONENT(MusicController)

  static constexpr int kOnTextEntry = 11;     // status text entry while sound is on
  static constexpr int kOffTextEntry = 10;    // status text entry while sound is off
  static constexpr float kOffKnobX = -72.0f;  // canvas units; the knob rests at 0 when on

  engine::Ref<engine::Sprite> musicOn;         // scene: the icon while on
  engine::Ref<engine::Sprite> musicOff;        // scene: the icon while off
  engine::Ref<engine::Sprite> toogleMusicOn;   // scene: the toggle while on
  engine::Ref<engine::Sprite> toogleMusicOff;  // scene: the toggle while off
  engine::Ref<engine::ui::Image> Icon;         // shows musicOn or musicOff
  engine::Ref<engine::ui::Image> ToogleMusic;  // its node's anchored position is the knob's
  engine::Ref<engine::ui::Label> musicStatus;  // entry 11 while on, 10 while off
  // The table the status texts come from when set; else the one the settings panel keeps
  // (SettingsControllerFirstScene::instance, set before the panel is shown); else the table
  // holder on the scene's "Localization" node.
  engine::Ref<localization::xmlParser> xmlParserController;

  void OnEnable() override;   // listens to the look channels, then SetMusicIcon
  void OnDisable() override;  // stops listening

  // Shows the stored state: on when "MusicStatus" is absent or reads true as a bool preference.
  void SetMusicIcon();
  void PlayBackgroundMusic();  // the look of on
  void StopBackgroundMusic();  // the look of off

 private:
  void ShowLook(bool on);
};

}  // namespace shell
