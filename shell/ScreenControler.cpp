// ScreenControler: the start scene's loader overlay, button sound and back key; see the header.
#include "shell/ScreenControler.h"

#include "engine/input/Input.h"
#include "platform/CommunicationController.h"
#include "shell/CustomEvents.h"
#include "shell/QuitGameController.h"
#include "shell/SoundController.h"
#include "works/MyWorksWrapperController.h"

namespace shell {

namespace {
engine::Node* GalleryOverlay() {
  works::MyWorksWrapperController* wrapper = works::MyWorksWrapperController::instance.Get();
  return wrapper ? wrapper->MyWorksWrapper.Get() : nullptr;
}
}  // namespace

void ScreenControler::Awake() { RegisterInstance(false); }

void ScreenControler::OnEnable() {
  if (!IsInstance()) return;
  CustomEvents::mainScreenButtonsLoadedEvent.Subscribe(this, &ScreenControler::ShowMainButtons);
  StartTask(WaitForBridge());
  galleryOpenLastFrame = IsGalleryOpen();
}

void ScreenControler::OnDisable() {
  CustomEvents::mainScreenButtonsLoadedEvent.Unsubscribe(this, &ScreenControler::ShowMainButtons);
}

engine::Task ScreenControler::WaitForBridge() {
  while (!platform::CommunicationController::instance) co_await engine::NextFrame{};
  if (engine::Node* wrapper = LoaderWrapper.Get())
    wrapper->SetActive(platform::CommunicationController::instance->showLoader);
}

void ScreenControler::Update() {
  if (!IsInstance()) return;
  if (engine::Input::GetKeyUp(engine::KeyCode::Escape)) Back();
  galleryOpenLastFrame = IsGalleryOpen();
}

bool ScreenControler::IsGalleryOpen() const {
  const engine::Node* overlay = GalleryOverlay();
  return overlay && overlay->IsActiveSelf();
}

void ScreenControler::Back() {
  CustomEvents::hideSettingsEvent.Raise();
  CustomEvents::showCreditsEvent.Raise(false);
  CustomEvents::hideLanguageDialogEvent.Raise();
  // The gallery takes this back key when it is open (its own back leaves mass select first,
  // then closes it), or was open a frame ago and has just closed itself on the same key: the
  // quit dialog comes only with the next one.
  if (IsGalleryOpen() || galleryOpenLastFrame) return;
  QuitGameController* quit = quitGameController.Get();
  engine::Node* dialog = quit ? quit->DialogWrapper.Get() : nullptr;
  if (dialog && !dialog->IsActiveSelf()) dialog->SetActive(true);
}

void ScreenControler::ShowMainButtons() { CustomEvents::showMainScreenButtonsEvent.Raise(); }

void ScreenControler::PlayButtonSound() {
  if (shell::SoundController* sound = shell::SoundController::instance.Get())
    sound->PlayButtonSound();
}

bool ScreenControler::IsLoadeActive() const {
  const engine::Node* wrapper = LoaderWrapper.Get();
  return wrapper && wrapper->IsActiveSelf();
}

}  // namespace shell
