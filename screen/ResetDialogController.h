// ResetDialogController: the dialog that asks before the canvas is cleared. Opening it (its node
// activated) sets the title and blocks drawing; OK clears every stroke, the stroke in progress
// and the background; Cancel leaves the canvas as it is; both give drawing back. The
// never-ask-again toggle is stored as "NeverAskMeAgain". It does not decide when it opens: the
// header does.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/tasks/Task.h"

namespace engine {
class Camera;
namespace ui {
class Button;
class Label;
}  // namespace ui
}  // namespace engine

namespace localization {
class xmlParser;
}

namespace screen {

class HudControls;

class ResetDialogController : public engine::Component {
 public:
  ENGINE_COMPONENT(ResetDialogController)
  engine::Ref<engine::ui::Button> NeverAskMeAgainBUtton;  // scene: the toggle; child 0 is the tick
  engine::Ref<engine::ui::Button> CancelButton;           // scene: close without clearing
  engine::Ref<engine::ui::Button> OkButton;               // scene: clear the canvas
  engine::Ref<engine::Camera> HudCamera;                  // scene: the header camera; picks go through the main camera
  engine::Ref<HudControls> hudController;                 // scene: the drawing screen controller
  engine::Ref<engine::ui::Label> HeaderText;              // scene: the dialog's title
  engine::Ref<localization::xmlParser> localization;      // scene: the language tables

  // The title's entries: opened by the new-drawing button, or by anything else.
  static constexpr int kNewDrawingTitle = 75;
  static constexpr int kClearCanvasTitle = 67;

  void OnEnable() override;   // listens to closeResetDialogEvent, sets the title, blocks drawing
  void OnDisable() override;  // stops listening
  void Start() override;      // wires Cancel, OK and the toggle

  void CloseDialog();     // Cancel: raises enableDrawingEvent and closes the dialog
  void ResetDrawing();    // OK
  // Clears the canvas (strokes, the stroke in progress, the background, continueEditing), then
  // CloseDialog. Also the listener of closeResetDialogEvent while the dialog is open.
  void CloseDialogAndContinue();
  // The toggle: flips the tick and stores "NeverAskMeAgain" with it, flushed at once. The tick
  // keeps its state between openings; it is not read back from the store.
  void SetDialogShowingStatus();
  // Frame task: waits in 0.5 s steps while drawing is blocked, then closes the dialog.
  engine::Task ExitDialog();
};

}  // namespace screen
