// QuitDialogController: the dialog that asks before the drawing is left for the start scene. It
// blocks drawing while it is open; Cancel gives drawing back and closes the dialog once the
// canvas is free again; OK leaves the drawing (no continued work, no loader) for "1. StartScene".
// The never-ask-again toggle is stored as "NeverAskMeAgainQuit"; the header reads it to decide
// whether to open the dialog at all.
#pragma once

#include "engine/core/Component.h"
#include "engine/tasks/Task.h"

namespace engine::ui {
class Button;
}

namespace screen {

class HudControls;

class QuitDialogController : public engine::Component {
 public:
  ENGINE_COMPONENT(QuitDialogController)
  engine::Ref<engine::ui::Button> NeverAskMeAgainBUtton;  // scene: the toggle; child 0 is the tick
  engine::Ref<engine::ui::Button> CancelButton;           // scene: stay on the drawing
  engine::Ref<engine::ui::Button> OkButton;               // scene: leave it
  engine::Ref<HudControls> hudController;                 // scene: the drawing screen controller

  static constexpr const char* kNeverAskMeAgainQuitKey = "NeverAskMeAgainQuit";

  void OnEnable() override;  // blocks drawing
  void Start() override;     // wires Cancel, OK and the toggle

  // The toggle: flips the tick and stores "NeverAskMeAgainQuit" with it, flushed at once. The
  // tick keeps its state between openings; it is not read back from the store.
  void SetDialogShowingStatus();
  // Cancel: raises enableDrawingEvent, plays the click and starts ExitDialog.
  void CloseDialog();
  // OK: the click, then no continued work and no loader, and "1. StartScene" is loaded.
  void QuitDrawing();
  void PlaySound();
  // Frame task: looks at once and then every 0.5 s; closes the dialog the moment the drawing
  // blocker is inactive.
  engine::Task ExitDialog();
};

}  // namespace screen
