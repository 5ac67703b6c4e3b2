// FirstSceneButtonsController: the start scene's main buttons; see the header.
#include "shell/FirstSceneButtonsController.h"

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "shell/CustomEvents.h"
#include "shell/SceneNames.h"
#include "shell/ScreenControler.h"

namespace shell {

namespace {
// Turns clicks on the start scene's buttons into a scene load or an event, so this code holds no
// pointer to the panels it opens. Enabling announces the buttons, and ShowButtons reveals them
// when the answer comes. Without a ScreenControler the click sound is skipped and the action still
// runs.
void PlayClick() {
  if (ScreenControler* screen = ScreenControler::instance.Get()) screen->PlayButtonSound();
}
}  // namespace

void FirstSceneButtonsController::OnEnable() {
  CustomEvents::showMainScreenButtonsEvent.Subscribe(this,
                                                     &FirstSceneButtonsController::ShowButtons);
  // Raised after subscribing, because the answer can come inside this call and would otherwise be
  // missed.
  CustomEvents::mainScreenButtonsLoadedEvent.Raise();
}

void FirstSceneButtonsController::OnDisable() {
  CustomEvents::showMainScreenButtonsEvent.Unsubscribe(this,
                                                       &FirstSceneButtonsController::ShowButtons);
}

void FirstSceneButtonsController::Start() {
  // The button callbacks hold this reference rather than a bare this, so a click after the
  // controller is destroyed does nothing.
  engine::Ref<FirstSceneButtonsController> self(this);
  const auto wire = [&self](engine::ui::Button* button, void (FirstSceneButtonsController::*m)()) {
    if (!button) return;
    button->AddListener([self, m] {
      if (FirstSceneButtonsController* c = self.Get()) (c->*m)();
    });
  };
  wire(StartButton.Get(), &FirstSceneButtonsController::StartDrawing);
  wire(MyWorksButton.Get(), &FirstSceneButtonsController::OpenMyWorks);
  wire(SettingsButton.Get(), &FirstSceneButtonsController::OpenSettings);
}

void FirstSceneButtonsController::ShowButtons() {
  if (engine::Node* wrapper = ButtonWrapper.Get()) wrapper->SetActive(true);
}

void FirstSceneButtonsController::StartDrawing() {
  PlayClick();
  // With no current engine the click still sounds but no scene is loaded.
  if (engine::Engine* engine = engine::Engine::Current())
    engine->Scenes().LoadScene(SceneNames::MainScene);
}

void FirstSceneButtonsController::OpenMyWorks() {
  PlayClick();
  CustomEvents::showMyWorksEvent.Raise();
}

void FirstSceneButtonsController::OpenSettings() { CustomEvents::showSettingsEvent.Raise(); }

}  // namespace shell
