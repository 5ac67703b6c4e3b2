// LoaderScript: the start scene's splash, the visit counter and the works folders; see the header.
#include "shell/LoaderScript.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "platform/CommunicationController.h"
#include "shell/CustomEvents.h"
#include "shell/PrefsKeys.h"
#include "works/SavedWorks.h"

namespace shell {

using platform::CommunicationController;

void LoaderScript::CreateWorksFolders() {
  // Without a data folder (a bare test engine) there is nowhere to put them.
  if (engine::Application::persistentDataPath.empty()) return;
  // Each folder that is missing, not only when the works folder is: the bridge makes the works
  // folder alone when a run begins on another scene, and the gallery and the capture need the
  // thumbnail folder under it.
  for (const std::string& folder :
       {works::SavedWorks::WorksFolder(), works::SavedWorks::ThumbsFolder(),
        works::SavedWorks::ShareFolder()}) {
    if (engine::DataFolder::DirectoryExists(folder)) continue;
    std::string error;
    if (!engine::DataFolder::CreateDirectory(folder, error)) {
      engine::Log::Error(error);
      return;
    }
  }
}

void LoaderScript::OnEnable() {
  CreateWorksFolders();
  CustomEvents::setLoadingPercentageEvent.Subscribe(this, &LoaderScript::SetPercentage);
  CustomEvents::loadingCompletedEvent.Subscribe(this, &LoaderScript::SetLoadingElements);
  CustomEvents::closeSplashScreenEvent.Subscribe(this, &LoaderScript::CloseSplash);
}

void LoaderScript::OnDisable() {
  CustomEvents::setLoadingPercentageEvent.Unsubscribe(this, &LoaderScript::SetPercentage);
  CustomEvents::loadingCompletedEvent.Unsubscribe(this, &LoaderScript::SetLoadingElements);
  CustomEvents::closeSplashScreenEvent.Unsubscribe(this, &LoaderScript::CloseSplash);
}

void LoaderScript::Start() {
  engine::Ref<LoaderScript> self(this);
  if (engine::ui::Button* b = ContinueButton.Get())
    b->AddListener([self] {
      if (LoaderScript* s = self.Get()) s->ClickOnContinueButton();
    });
  if (engine::ui::Button* b = BackgroundButton.Get())
    b->AddListener([self] {
      if (LoaderScript* s = self.Get()) s->ClickOnBackgroundButton();
    });
  SetNumberOfEntries();
  CommunicationController* bridge = CommunicationController::instance.Get();
  if (bridge && bridge->IsOnline()) {
    StartTask(WaitForBridge());
    // The loader and the user decide from here. On a later visit of the run there is no
    // loader to wait for: the app is entered at once (the gallery is built only if no visit
    // has had it built yet, as when the run began on another scene).
    if (!bridge->showLoader) EnterTheGame();
    return;
  }
  BuildGalleryOnce();
  CloseSplash();
}

engine::Task LoaderScript::WaitForBridge() {
  while (!CommunicationController::instance) co_await engine::NextFrame{};
  if (engine::Node* loader = Loader.Get())
    loader->SetActive(CommunicationController::instance->showLoader);
}

void LoaderScript::BuildGalleryOnce() {
  CommunicationController* bridge = CommunicationController::instance.Get();
  if (bridge) {
    if (bridge->myWorksAllreadyCreated) return;
    bridge->myWorksAllreadyCreated = true;
  }
  CustomEvents::createMyWorksOnStart.Raise();
}

void LoaderScript::SetNumberOfEntries() {
  const std::string& key = PrefsKeys::NumberOfEntryesPrefsKey;
  engine::PreferenceStore::SetInt(
      key, engine::PreferenceStore::HasKey(key) ? engine::PreferenceStore::GetInt(key) + 1 : 1);
  engine::PreferenceStore::Save();
}

void LoaderScript::SetPercentage(const std::string& text) {
  if (engine::ui::Label* label = PercentageText.Get()) label->text = text;
}

void LoaderScript::SetLoadingElements() {
  if (engine::ui::Label* label = PercentageText.Get()) label->GetNode()->SetActive(false);
  if (engine::Node* loader = Loader.Get()) loader->SetActive(false);
  if (engine::ui::Button* button = ContinueButton.Get()) button->GetNode()->SetActive(true);
  if (engine::ui::Button* button = BackgroundButton.Get()) button->interactable = true;
}

void LoaderScript::CloseSplash() {
  CustomEvents::showMainScreenButtonsEvent.Raise();
  GetNode()->SetActive(false);
}

void LoaderScript::EnterTheGame() {
  BuildGalleryOnce();
  CloseSplash();
}

void LoaderScript::ClickOnContinueButton() { EnterTheGame(); }
void LoaderScript::ClickOnBackgroundButton() { EnterTheGame(); }

}  // namespace shell
