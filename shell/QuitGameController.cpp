// QuitGameController: Yes and No of the start scene's quit dialog; see the header.
#include "shell/QuitGameController.h"

#include "engine/core/Application.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "shell/ScreenControler.h"

namespace shell {

namespace {
// The sound goes through the start scene's ScreenControler; without one the click is silent and
// the button still does its work.
void PlayClick() {
  if (ScreenControler* screen = ScreenControler::instance.Get()) screen->PlayButtonSound();
}
}  // namespace

void QuitGameController::Start() {
  // The listeners hold a reference and look it up at each tap, so a tap that finds no controller
  // does nothing.
  engine::Ref<QuitGameController> self(this);
  if (engine::ui::Button* b = QuitYesButton.Get())
    b->AddListener([self] {
      if (QuitGameController* q = self.Get()) q->QuitYes();
    });
  if (engine::ui::Button* b = QuitNoButton.Get())
    b->AddListener([self] {
      if (QuitGameController* q = self.Get()) q->QuitNo();
    });
}

void QuitGameController::QuitYes() {
  PlayClick();
  engine::Application::Quit();
}

// ScreenControler opens the dialog only while this same node is inactive, so hiding it here lets a
// later back key show it again.
void QuitGameController::QuitNo() {
  PlayClick();
  if (engine::Node* dialog = DialogWrapper.Get()) dialog->SetActive(false);
}

}  // namespace shell
