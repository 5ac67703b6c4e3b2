// HudControls: the drawing block and its delayed lift, the dispatch of taps by pick name, the
// back and R keys, the pointing hand for first-time users, the continued work behind the strokes
// and the save hand-over. The capture itself belongs to the capture node; nothing is saved here.
#include "screen/HudControls.h"
#include "shell/Picks.h"

#include <cstdint>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "localization/LanguageDialogController.h"
#include "screen/AnimationController.h"
#include "screen/EntryNumberChecker.h"
#include "screen/FooterController.h"
#include "screen/HeaderController.h"
#include "shell/CreditsController.h"
#include "shell/CustomEvents.h"
#include "shell/PrefsConversions.h"
#include "shell/PrefsKeys.h"
#include "shell/SettingsControllerFirstScene.h"
#include "tools/SetBrushComponent.h"
#include "works/MyWorksControler.h"
#include "works/SavedWorks.h"

using engine::Input;
using engine::KeyCode;
using engine::Node;

namespace screen {
namespace {

constexpr const char* kEnteredFirstTimeKey = "enteredFirstTimeInApp";
constexpr const char* kCheckIfClickedTask = "CheckIfClicked";
constexpr size_t kFirstFooterPanel = 8;  // dialogsAndElements: the dialogs come before this

}  // namespace

void HudControls::OnEnable() {
  shell::CustomEvents::saveTextureEvent.Subscribe(this, &HudControls::SaveTextureToFile);
  shell::CustomEvents::enableDrawingEvent.Subscribe(this, &HudControls::EnableDrawing);
  if (continueEditing) {
    LoadContinuedWork();
  } else if (Node* holder = imageHolder.Get()) {
    holder->SetActive(false);
  }
  if (EntryNumberChecker::IsFirstEntry() && !AlreadyLoggedScreenImpEvent()) {
    shell::PrefsConversions::SetBool(shell::PrefsKeys::ScreenImpEventKey, true);
    engine::PreferenceStore::Save();
  }
  if (CheckIsFirstTimeInApp()) {
    shell::PrefsConversions::SetBool(kEnteredFirstTimeKey, false);
    enteredFirstTimeInApp = shell::PrefsConversions::GetBool(kEnteredFirstTimeKey);
    StartTask(CheckIfClicked(3), kCheckIfClickedTask);
  }
}

void HudControls::OnDisable() {
  shell::CustomEvents::saveTextureEvent.Unsubscribe(this, &HudControls::SaveTextureToFile);
  shell::CustomEvents::enableDrawingEvent.Unsubscribe(this, &HudControls::EnableDrawing);
}

void HudControls::Start() {
  if (engine::ui::Button* b = BlockDrawingButton.Get()) b->AddListener([this] { CloseFooterElements(); });
}

void HudControls::Update() {
  if (const engine::PrimaryPointer& pointer = Input::Pointer(); pointer.released) {
    // "BackButton" is the back key's own name; a tap on a node of that name (the header's back
    // button) is a tap like any other and must not also close dialogs the button just opened.
    const std::string name = PickName(pointer.releasePosition);
    ClickOff(name == "BackButton" ? std::string("BackButtonTap") : name);
  }
  if (Input::GetKeyUp(KeyCode::Escape) && CloseSettingsPanels()) {
    // The settings, credits and language panels lie over the screen: the back key closes them
    // and gives drawing back, and nothing under them reacts.
    shell::CustomEvents::enableDrawingEvent.Raise();
  } else if (Input::GetKeyUp(KeyCode::Escape)) {
    ClickOff("BackButton");
    // The header comes back and the block lifts after the back key in every case but one: a
    // quit dialog that the key has just opened keeps the canvas blocked beneath it.
    HeaderController* header = headerController.Get();
    if (!header || !header->IsQuitDialogOpen()) shell::CustomEvents::enableDrawingEvent.Raise();
  }
  if (Input::GetKeyUp(KeyCode::R)) {
    if (HeaderController* header = headerController.Get()) header->StartNew();
  }
  if (isClickedAnywhere && !dontCheckAnimation) {
    dontCheckAnimation = true;
    HideHelperHandAnim();
  }
}

bool HudControls::CloseSettingsPanels() {
  auto isOpen = [](const engine::Ref<Node>& panel) { return panel && panel->IsActiveSelf(); };
  const shell::SettingsControllerFirstScene* settings = shell::SettingsControllerFirstScene::instance.Get();
  const shell::CreditsController* credits = shell::CreditsController::instance.Get();
  const localization::LanguageDialogController* language = localization::LanguageDialogController::instance.Get();
  const bool open = (settings && isOpen(settings->SettingsWrapper)) || (credits && isOpen(credits->CreditsWrapper)) ||
                    (language && isOpen(language->DialogWrapper));
  if (!open) return false;
  shell::CustomEvents::hideSettingsEvent.Raise();
  shell::CustomEvents::showCreditsEvent.Raise(false);
  shell::CustomEvents::hideLanguageDialogEvent.Raise();
  return true;
}

std::string HudControls::PickName(engine::Vector3 point) const {
  return shell::Picks::PickName(engine::Camera::Main(), point);
}

void HudControls::BlockDrawing() {
  // A lift still pending from a panel or dialog closed just before would otherwise free the
  // canvas under the one opening now.
  StopTask(enableDrawingCoorutine);
  if (AnimationController* anim = animController.Get()) anim->HideHeader();
  if (Node* blocker = GlobalBoxColider.Get()) blocker->SetActive(true);
}

void HudControls::EnableDrawing() {
  // Stopping a task that already ended is harmless.
  StopTask(enableDrawingCoorutine);
  enableDrawingCoorutine = StartTask(EnableDrawingCoorutine(), "EnableDrawingRoutine");
}

engine::Task HudControls::EnableDrawingCoorutine() {
  if (AnimationController* anim = animController.Get()) anim->ShowHeader();
  co_await engine::WaitForSeconds{0.5f};
  if (Node* blocker = GlobalBoxColider.Get()) blocker->SetActive(false);
}

void HudControls::ShowAnimation(bool showHeader) {
  AnimationController* anim = animController.Get();
  if (!anim) return;
  if (showHeader) {
    anim->ShowHeader();
  } else {
    anim->HideHeader();
  }
}

void HudControls::ResetAllDialogs() {
  for (const engine::Ref<Node>& n : dialogsAndElements)
    if (Node* node = n.Get()) node->SetActive(false);
  if (FooterController* footer = footerController.Get()) {
    footer->ResetAllFooterIcons();
    footer->ResetAllFooterContainers();
  }
}

void HudControls::SaveTextureToFile() {
  if (Node* n = HeaderObject.Get()) n->SetActive(false);
  if (Node* n = FooterObject.Get()) n->SetActive(false);
  if (Node* n = saveImageCamera.Get()) n->SetActive(true);
  if (Node* n = saveImage.Get()) n->SetActive(true);
}

void HudControls::EnableFooterButtons() { SetFooterButtonsInteractable(true); }

void HudControls::DisableFooterButtons() { SetFooterButtonsInteractable(false); }

void HudControls::SetFooterButtonsInteractable(bool interactable) {
  for (const engine::Ref<engine::ui::Button>& tab :
       {BackgroundButton, BrusshesButton, PatternsButton, ColorsButton})
    if (engine::ui::Button* button = tab.Get()) button->interactable = interactable;
  // The Patterns tab comes back only as far as the brush in use allows: a sticker brush keeps
  // it grey. The brush set shares the footer's node.
  const FooterController* footer = footerController.Get();
  const auto* brushes =
      footer ? footer->GetNode()->GetComponent<tools::SetBrushComponent>() : nullptr;
  if (engine::ui::Button* patterns = PatternsButton.Get(); interactable && patterns && brushes)
    patterns->interactable = brushes->IsPatternsTabEnabled();
}

void HudControls::LoadContinuedWork() {
  // The work the viewer showed; its tag is the gallery's.
  const std::string& tag = works::MyWorksControler::imageIndexForFullScreen;
  const std::string path = works::SavedWorks::SavedWorkPath(tag);
  if (!engine::DataFolder::FileExists(path)) return;
  Node* holder = imageHolder.Get();
  engine::MeshRenderer* mesh = holder ? holder->GetComponent<engine::MeshRenderer>() : nullptr;
  engine::Engine* engine = engine::Engine::Current();
  if (!mesh || !engine) return;
  std::vector<uint8_t> bytes;
  std::string error;
  if (!engine::DataFolder::ReadFile(path, engine::FileKind::Picture, bytes, error)) return;
  // A file that is not a PNG leaves the holder as the scene has it, like a missing one, rather
  // than showing an empty picture over the canvas.
  auto* texture = engine->CreateAsset<engine::Texture2D>(1024, 1024);
  if (!texture->LoadImage(bytes)) {
    engine::Object::Destroy(texture);
    return;
  }
  texture->name = works::SavedWorks::SavedWorkName(tag);
  texture->filterMode = engine::FilterMode::Bilinear;
  mesh->GetMaterial()->mainTexture = texture;
  holder->SetActive(true);
}

void HudControls::ClickOff(const std::string& boxName) {
  if (boxName.empty()) return;
  isClickedAnywhere = true;
  if (boxName == "ColiderCatcher" || boxName == "Background") {
    if (HeaderController* header = headerController.Get())
      header->StartTask(header->SetUndoButtonStatus(), "SetUndoButtonStatus");
  } else if (boxName == "HideAllFooterElements") {
    if (CheckIfSomeFooterElementIsOpened()) {
      ResetAllDialogs();
      shell::CustomEvents::enableDrawingEvent.Raise();
    }
    if (FooterController* footer = footerController.Get())
      if (Node* area = footer->HideAllFooterElements.Get()) area->SetActive(false);
  } else if (boxName == "BackButton") {
    BackButtonControll();
  }
}

void HudControls::BackButtonControll() {
  if (CheckIfSomeDialogOrElementIsOpened()) return;
  if (HeaderController* header = headerController.Get()) header->ShowQuitDialog();
}

void HudControls::CloseFooterElements() {
  // Closing the panels this way gives drawing back too; without it the canvas would stay
  // blocked under no panel at all.
  if (CheckIfSomeDialogOrElementIsOpened()) shell::CustomEvents::enableDrawingEvent.Raise();
}

bool HudControls::CheckIfSomeDialogOrElementIsOpened() {
  for (const engine::Ref<Node>& n : dialogsAndElements) {
    if (Node* node = n.Get(); node && node->IsActiveSelf()) {
      ResetAllDialogs();
      return true;
    }
  }
  return false;
}

bool HudControls::CheckIfSomeFooterElementIsOpened() {
  for (size_t i = kFirstFooterPanel; i < dialogsAndElements.size(); ++i) {
    if (Node* node = dialogsAndElements[i].Get(); node && node->IsActiveSelf()) {
      otvoren = node->GetName();
      return true;
    }
  }
  return false;
}

bool HudControls::CheckIsFirstTimeInApp() {
  if (!engine::PreferenceStore::HasKey(kEnteredFirstTimeKey))
    shell::PrefsConversions::SetBool(kEnteredFirstTimeKey, true);
  enteredFirstTimeInApp = shell::PrefsConversions::GetBool(kEnteredFirstTimeKey);
  return enteredFirstTimeInApp;
}

bool HudControls::AlreadyLoggedScreenImpEvent() {
  return shell::PrefsConversions::GetBool(shell::PrefsKeys::ScreenImpEventKey);
}

void HudControls::ShowHelperHandAnim() {
  if (Node* hand = helperHand.Get()) hand->SetActive(true);
  StartTask(HideHelperHandLater(), "HideHelperHandAnim");
}

engine::Task HudControls::HideHelperHandLater() {
  co_await engine::WaitForSeconds{1.0f};
  HideHelperHandAnim();
}

void HudControls::HideHelperHandAnim() {
  if (Node* hand = helperHand.Get()) hand->SetActive(false);
  if (!isHelpCalled) StartTask(CheckIfClicked(8), kCheckIfClickedTask);
}

engine::Task HudControls::CheckIfClicked(int seconds) {
  ++helpCounter;
  if (helpCounter == 5) isHelpCalled = true;
  for (int i = 0; i < seconds; ++i) {
    if (isClickedAnywhere) {
      // This task is among them; it is destroyed when it ends here.
      StopTask(kCheckIfClickedTask);
      co_return;
    }
    co_await engine::WaitForSeconds{1.0f};
  }
  ShowHelperHandAnim();
}

}  // namespace screen
