// MyWorksWrapperController: the gallery's single instance, its two event channels and the way the
// gallery is shown again.
#include "works/MyWorksWrapperController.h"

#include "shell/CustomEvents.h"
#include "works/MyWorksControler.h"

namespace works {

void MyWorksWrapperController::Awake() {
  // The gallery's node is made to survive scene loads by its builder, not here.
  RegisterInstance(false);
}

void MyWorksWrapperController::OnEnable() {
  if (!IsInstance()) return;
  shell::CustomEvents::showMyWorksEvent.Subscribe(this,
                                                  &MyWorksWrapperController::SetupMyWorksSettings);
  shell::CustomEvents::createMyWorksOnStart.Subscribe(
      this, &MyWorksWrapperController::CreateWorksOnStart);
}

void MyWorksWrapperController::OnDisable() {
  shell::CustomEvents::showMyWorksEvent.Unsubscribe(
      this, &MyWorksWrapperController::SetupMyWorksSettings);
  shell::CustomEvents::createMyWorksOnStart.Unsubscribe(
      this, &MyWorksWrapperController::CreateWorksOnStart);
}

void MyWorksWrapperController::OnDestroy() {
  if (IsInstance()) instance = nullptr;
}

void MyWorksWrapperController::SetupMyWorksSettings() {
  if (engine::Node* node = MyWorksWrapper.Get()) node->SetActive(true);
  if (MyWorksControler* gallery = myWorksController.Get()) {
    gallery->AssignCamera();
    gallery->EnableMyWorksElements(true);
  }
}

void MyWorksWrapperController::CreateWorksOnStart() {
  if (MyWorksControler* gallery = myWorksController.Get()) gallery->CreateOnStart();
}

bool MyWorksWrapperController::IsMyWorksActive() const {
  const engine::Node* node = MyWorksWrapper.Get();
  return node && node->IsActiveInHierarchy();
}

}  // namespace works
