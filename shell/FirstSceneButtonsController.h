// FirstSceneButtonsController: the start scene's three main buttons: Draw opens the drawing
// screen, My works opens the gallery over the start scene, Settings asks for the settings panel.
// The buttons stay hidden until they are told to show (showMainScreenButtonsEvent), which the
// start scene does at once when there is no loader and after it otherwise.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class Node;
namespace ui {
class Button;
}
}  // namespace engine

namespace shell {

class FirstSceneButtonsController : public engine::Component {
 public:
  ENGINE_COMPONENT(FirstSceneButtonsController)
  engine::Ref<engine::Node> ButtonWrapper;         // scene: holds the three buttons
  engine::Ref<engine::ui::Button> StartButton;     // scene
  engine::Ref<engine::ui::Button> MyWorksButton;   // scene
  engine::Ref<engine::ui::Button> SettingsButton;  // scene

  // Listens to showMainScreenButtonsEvent, then raises mainScreenButtonsLoadedEvent (a listening
  // ScreenControler answers at once and the buttons show before this returns).
  void OnEnable() override;
  void OnDisable() override;  // stops listening
  void Start() override;      // wires the three buttons

  void ShowButtons();   // ButtonWrapper becomes active
  void StartDrawing();  // the click, then "2. MainScene"
  void OpenMyWorks();   // the click, then showMyWorksEvent
  void OpenSettings();  // showSettingsEvent, without a click
};

}  // namespace shell
