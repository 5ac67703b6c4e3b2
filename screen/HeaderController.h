// HeaderController: the header bar of the drawing screen with its five buttons: back (the quit
// request), new (clear the canvas, asking first through the reset dialog unless told never to
// ask), undo (remove the newest stroke; its icon is grey while no stroke is left), settings and
// finish (hand the canvas to the capture). Strokes are the children of the stroke engine's step
// container; this class only counts and destroys them. It plays no sounds and does not
// implement the quit or settings dialogs: it activates or raises them.
#pragma once

#include <cstddef>
#include <string>

#include "engine/core/Component.h"
#include "engine/tasks/Task.h"

namespace engine {
class Camera;
class Node;
namespace ui {
class Button;
}
}  // namespace engine

namespace drawing {
class DrawSim;
}

namespace screen {

class HudControls;

class HeaderController : public engine::Component {
 public:
  ENGINE_COMPONENT(HeaderController)
  engine::Ref<engine::ui::Button> BackButton;      // scene: leave the drawing
  engine::Ref<engine::ui::Button> NewButton;       // scene: start a new drawing
  engine::Ref<engine::ui::Button> UndoButton;      // scene: child 0 is the icon (a ui::Image)
  engine::Ref<engine::ui::Button> SettingsButton;  // scene: open settings
  engine::Ref<engine::ui::Button> ShareButton;     // scene: finish and go on to sharing
  // scene: the quit dialog; until its controller exists, a plain confirm dialog node that is
  // activated to open it.
  engine::Ref<engine::Node> QuitDialog;
  engine::Ref<engine::Node> ResetDialog;           // scene: the node of the ResetDialogController
  engine::Ref<HudControls> hudController;          // scene: the drawing screen controller
  engine::Ref<drawing::DrawSim> drawSimetrical;    // scene: the stroke engine
  engine::Ref<engine::Camera> HudCamera;           // scene: the header camera; picks go through the main camera
  // True when the reset dialog is opened from the new button, false after a quit request; it
  // chooses the reset dialog's title.
  bool setResetText = false;

  static constexpr const char* kNoUndoColor = "676767FF";    // no stroke can be undone
  static constexpr const char* kUndoColor = "FFFFFFFF";      // a stroke can be undone
  static constexpr const char* kUndoMarkedColor = "FF0000FF";

  void OnEnable() override;   // greys the undo icon on an empty canvas; listens to startNewDrawingEvent
  void OnDisable() override;  // stops listening
  void Start() override;      // wires the five buttons
  // When the number of steps has changed since the last frame, re-checks the undo icon.
  void Update() override;

  // The quit request (back button, back key): opens the quit dialog when there is a stroke and
  // "NeverAskMeAgainQuit" is not true; otherwise leaves for "1. StartScene" at once (or quits
  // the app when that scene does not exist yet).
  void ShowQuitDialog();
  void StartNewDraw();  // the new button: StartNew, or the reset dialog when asking
  // Clears the canvas when "NeverAskMeAgain" is true, else opens the reset dialog. Also the R
  // key and the listener of startNewDrawingEvent.
  void StartNew();
  // Hides the continued-work picture and selects background colour 0.
  void ResetBackgroundImage();
  void Undo();  // destroys the newest stroke (at the end of the frame), then re-checks the icon
  void SetUndoButtonSpriteElements(bool turnOn);  // icon red when turnOn, else white
  // Frame task: waits 0.1 s, then greys the icon when no active stroke is left, else whitens it.
  engine::Task SetUndoButtonStatus();
  void OpenSettings();           // blocks drawing and raises showSettingsEvent
  void FinishDrawing();          // loading screen, the save hand-over, then the block
  void ContinueToShareScreen();  // the save hand-over alone
  bool IsQuitDialogOpen() const;

  // Leaves the drawing: clears continueEditing and the bridge's showLoader, then loads
  // "1. StartScene" (or quits the app when that scene does not exist yet). The quit request
  // without a dialog and the quit dialog's leave button both end here.
  void LeaveDrawing();
  // Has the stroke engine destroy every stroke and the stroke in progress (at the end of the
  // frame); the background is left as it is.
  void ClearStrokes();
  // The stroke engine's step container; null without a stroke engine.
  engine::Node* StepContainer() const;

 private:
  size_t knownStepCount = 0;  // steps seen by the last Update; a change re-checks the icon
  void SetUndoIconColor(const std::string& hex);
};

}  // namespace screen
