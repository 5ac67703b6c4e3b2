// HeaderController: the header's buttons, the undo icon and the canvas reset.
#include "screen/HeaderController.h"

#include "drawing/DrawSim.h"
#include "drawing/HexToColorScript.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "platform/CommunicationController.h"
#include "screen/FooterController.h"
#include "screen/HudControls.h"
#include "shell/CustomEvents.h"
#include "shell/PrefsConversions.h"
#include "shell/PrefsKeys.h"
#include "shell/SceneNames.h"
#include "shell/SoundController.h"
#include "tools/SetBackgroundElements.h"

using engine::Node;

namespace screen {
namespace {

// A key of its own, apart from the one NeverAskMeAgain reads, so silencing the question about
// leaving does not silence the one about resetting.
constexpr const char* kNeverAskMeAgainQuitKey = "NeverAskMeAgainQuit";

// Read from the preferences at each call rather than cached, so a toggle tapped in the dialog
// counts from the next check.
bool NeverAskMeAgain() { return shell::PrefsConversions::GetBool(shell::PrefsKeys::NeverAskMeAgainPrefsKey); }

}  // namespace

// Takes the present step count as the baseline for Update. An empty list must be coloured here,
// because Update reacts only to a change and would see 0 against 0.
void HeaderController::OnEnable() {
  Node* steps = StepContainer();
  knownStepCount = steps ? steps->GetChildCount() : 0;
  if (knownStepCount == 0) SetUndoIconColor(kNoUndoColor);
  shell::CustomEvents::startNewDrawingEvent.Subscribe(this, &HeaderController::StartNew);
}

// Pairs with the subscription in OnEnable, so a disabled header does not answer
// startNewDrawingEvent.
void HeaderController::OnDisable() {
  shell::CustomEvents::startNewDrawingEvent.Unsubscribe(this, &HeaderController::StartNew);
}

void HeaderController::Start() {
  if (engine::ui::Button* b = BackButton.Get()) b->AddListener([this] { ShowQuitDialog(); });
  if (engine::ui::Button* b = NewButton.Get()) b->AddListener([this] { StartNewDraw(); });
  if (engine::ui::Button* b = UndoButton.Get()) b->AddListener([this] { Undo(); });
  if (engine::ui::Button* b = SettingsButton.Get()) b->AddListener([this] { OpenSettings(); });
  if (engine::ui::Button* b = ShareButton.Get()) b->AddListener([this] { FinishDrawing(); });
}

void HeaderController::Update() {
  // The icon follows the step list whatever changed it: a stroke released anywhere on the
  // screen (the footer included), an undo, a reset through the dialog or the new button.
  Node* steps = StepContainer();
  const size_t count = steps ? steps->GetChildCount() : 0;
  // Only the number of children is compared. A step that is switched off but stays in the list
  // goes unnoticed here, which is why Undo starts the status task itself.
  if (count == knownStepCount) return;
  // Stored before the task starts, so one change starts one task instead of another on each frame
  // of its 0.1 s wait.
  knownStepCount = count;
  StartTask(SetUndoButtonStatus(), "SetUndoButtonStatus");
}

// Null when the drawing component or its holder is missing; the callers treat that as a list with
// no steps.
Node* HeaderController::StepContainer() const {
  drawing::DrawSim* sim = drawSimetrical.Get();
  return sim ? sim->ParentRuntimeHolderForSteps.Get() : nullptr;
}

bool HeaderController::IsQuitDialogOpen() const {
  const Node* dialog = QuitDialog.Get();
  return dialog && dialog->IsActiveSelf();
}

// With three steps and the preference unset, the quit dialog is asked for and the scene stays.
// With no steps, or with the preference set, LeaveDrawing runs at once. setResetText is false on
// this path and true in StartNewDraw, so it tells which of the two was used last.
void HeaderController::ShowQuitDialog() {
  setResetText = false;
  if (shell::SoundController* sound = shell::SoundController::instance.Get())
    sound->PlayButtonSound();
  Node* steps = StepContainer();
  // Counts children whether active or not, so a deactivated step still in the list counts as a
  // stroke.
  const bool hasStrokes = steps && steps->GetChildCount() > 0;
  if (hasStrokes && !shell::PrefsConversions::GetBool(kNeverAskMeAgainQuitKey)) {
    // Without a quit dialog to ask, the drawing stays rather than being lost unasked. The
    // dialog blocks drawing itself while it is open.
    if (Node* dialog = QuitDialog.Get()) dialog->SetActive(true);
    return;
  }
  LeaveDrawing();
}

// Both flags are cleared before the scene load is requested. The application quits instead when
// there is no current engine or the engine does not have the start scene.
void HeaderController::LeaveDrawing() {
  HudControls::continueEditing = false;
  if (platform::CommunicationController* bridge = platform::CommunicationController::instance.Get())
    bridge->showLoader = false;
  engine::Engine* engine = engine::Engine::Current();
  if (engine && engine->Scenes().HasScene(shell::SceneNames::StartScene)) {
    engine->Scenes().LoadScene(shell::SceneNames::StartScene);
  } else {
    engine::Application::Quit();
  }
}

// Plays no sound itself; StartNew does, when it is reached from here.
void HeaderController::StartNewDraw() {
  setResetText = true;
  if (NeverAskMeAgain()) {
    StartNew();
  } else if (Node* dialog = ResetDialog.Get()) {
    dialog->SetActive(true);
  }
}

void HeaderController::StartNew() {
  if (shell::SoundController* sound = shell::SoundController::instance.Get())
    sound->PlayButtonSound();
  // StartNew is also the handler of startNewDrawingEvent, which does not pass through
  // StartNewDraw, so the preference is checked again here. While it is unset, the event brings up
  // the reset dialog and nothing is cleared.
  if (!NeverAskMeAgain()) {
    if (Node* dialog = ResetDialog.Get()) dialog->SetActive(true);
    return;
  }
  ResetBackgroundImage();
  ClearStrokes();
}

void HeaderController::ClearStrokes() {
  if (drawing::DrawSim* sim = drawSimetrical.Get()) sim->ClearSteps();
}

// Each link is optional: without a footer the image holder is still hidden, and only the
// background colour is left alone.
void HeaderController::ResetBackgroundImage() {
  engine::Log::Message("POZVAO ResetBackgroundImage");
  HudControls* hud = hudController.Get();
  if (!hud) return;
  if (Node* holder = hud->imageHolder.Get()) holder->SetActive(false);
  if (FooterController* footer = hud->footerController.Get())
    if (auto* backgrounds = dynamic_cast<tools::SetBackgroundElements*>(footer->SetBackgroundElementsController.Get()))
      backgrounds->SetBackgroundColor(0);
}

// The icon takes kUndoColor at once, and the status task settles the final colour 0.1 s later.
void HeaderController::Undo() {
  if (shell::SoundController* sound = shell::SoundController::instance.Get())
    sound->PlayUndoSound();
  if (drawing::DrawSim* sim = drawSimetrical.Get()) sim->Undo();
  SetUndoIconColor(kUndoColor);
  StartTask(SetUndoButtonStatus(), "SetUndoButtonStatus");
}

void HeaderController::SetUndoButtonSpriteElements(bool turnOn) {
  SetUndoIconColor(turnOn ? kUndoMarkedColor : kUndoColor);
}

// The colour comes from the list as it stands after the wait, not from the moment of the call.
// Tasks started close together by Undo and Update therefore work from current state rather than
// from a stale count.
engine::Task HeaderController::SetUndoButtonStatus() {
  co_await engine::WaitForSeconds{0.1f};
  Node* steps = StepContainer();
  const size_t n = steps ? steps->GetChildCount() : 0;
  if (n == 0) {
    SetUndoIconColor(kNoUndoColor);
    co_return;
  }
  size_t inactive = 0;
  // Activity is judged in the hierarchy, so a hidden container makes its steps count as inactive.
  // With three steps, two inactive give kUndoColor and three give kNoUndoColor.
  for (size_t i = 0; i < n; ++i)
    if (!steps->GetChild(i)->IsActiveInHierarchy()) ++inactive;
  SetUndoIconColor(inactive == n ? kNoUndoColor : kUndoColor);
}

// Drawing is blocked before the event is raised, so its handlers run with the block already
// requested.
void HeaderController::OpenSettings() {
  if (shell::SoundController* sound = shell::SoundController::instance.Get())
    sound->PlayButtonSound();
  if (HudControls* hud = hudController.Get()) hud->BlockDrawing();
  shell::CustomEvents::showSettingsEvent.Raise();
}

// The loading screen is activated before the save is requested, and drawing is blocked after it.
// Without a HudControls only the sound plays.
void HeaderController::FinishDrawing() {
  if (shell::SoundController* sound = shell::SoundController::instance.Get())
    sound->PlayDoneSound();
  HudControls* hud = hudController.Get();
  if (!hud) return;
  if (Node* loading = hud->loadingScreen.Get()) loading->SetActive(true);
  hud->SaveTextureToFile();
  hud->BlockDrawing();
}

// Requests the save alone: no sound, loading screen or drawing block, unlike FinishDrawing.
void HeaderController::ContinueToShareScreen() {
  if (HudControls* hud = hudController.Get()) hud->SaveTextureToFile();
}

// The icon is the undo button's child 0; with no button, child or image the call has no effect.
void HeaderController::SetUndoIconColor(const std::string& hex) {
  engine::ui::Button* undo = UndoButton.Get();
  if (!undo || undo->GetNode()->GetChildCount() == 0) return;
  if (auto* icon = undo->GetNode()->GetChild(0)->GetComponent<engine::ui::Image>())
    icon->color = drawing::HexToColorScript::Convert(hex).ToColor();
}

}  // namespace screen
