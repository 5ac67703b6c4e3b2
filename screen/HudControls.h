// HudControls: the controller of the drawing screen. It blocks drawing while a panel or dialog
// is open (the blocker node in front of the canvas plus the header sliding out) and gives it back
// half a second after enableDrawingEvent; it turns released taps (by pick name, main camera),
// the back key and the R key into actions; it shows a pointing hand to a first-time user who
// does not touch the screen; it restores a saved work behind the strokes when editing continues;
// and it hands the canvas to the capture node when a drawing is finished. It does not capture,
// draw strokes or open the panels itself.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tasks/Task.h"

namespace engine {
class Camera;
class Node;
namespace ui {
class Button;
}
}  // namespace engine

namespace screen {

class AnimationController;
class FooterController;
class HeaderController;

class HudControls : public engine::Component {
 public:
  ENGINE_COMPONENT(HudControls)
  engine::Ref<engine::Camera> mainCamera;            // scene: the canvas camera (picks go through Camera::Main())
  engine::Ref<AnimationController> animController;   // scene: slides the header bar
  engine::Ref<HeaderController> headerController;    // scene: the header bar
  engine::Ref<FooterController> footerController;    // scene: the footer bar
  engine::Ref<engine::Node> imageHolder;      // scene: a MeshRenderer quad behind the strokes
  engine::Ref<engine::Node> GlobalBoxColider;        // scene: the full-screen drawing blocker
  engine::Ref<engine::Node> helperHand;       // scene: the pointing hand, inactive
  engine::Ref<engine::Node> loadingScreen;    // scene: overlay shown while a drawing is saved
  engine::Ref<engine::Node> HeaderObject;     // scene: the whole header bar
  engine::Ref<engine::Node> FooterObject;     // scene: the whole footer bar
  engine::Ref<engine::Node> saveImage;        // scene: the capture node, inactive
  engine::Ref<engine::Node> saveImageCamera;  // scene: the save camera node, inactive
  engine::Ref<engine::ui::Button> BlockDrawingButton;  // scene: behind the panels; closes them
  engine::Ref<engine::ui::Button> BackgroundButton;  // scene: the four footer tabs
  engine::Ref<engine::ui::Button> BrusshesButton;
  engine::Ref<engine::ui::Button> PatternsButton;
  engine::Ref<engine::ui::Button> ColorsButton;
  // scene: every dialog and footer panel; the dialogs at positions 0..7, the panels from 8 on.
  std::vector<engine::Ref<engine::Node>> dialogsAndElements;

  // True when the screen is entered to continue a saved work; lives for the whole run. Set by
  // the viewer, cleared by the quit paths, the reset dialog and the share screen.
  static inline bool continueEditing = false;

  void OnEnable() override;   // listeners, continued work, first-entry preferences, the hand
  void OnDisable() override;  // stops listening
  void Start() override;      // BlockDrawingButton closes the open panels
  void Update() override;     // taps, the back key, the R key, hiding the hand after a tap

  // Hides the header and activates the blocker at once; a pending lift of the block is stopped.
  void BlockDrawing();
  // Listener of enableDrawingEvent: restarts the enable-drawing task (a pending one is stopped).
  void EnableDrawing();
  // The enable-drawing task, run under the name "EnableDrawingRoutine": shows the header at
  // once, waits 0.5 s of app time, then deactivates the blocker.
  engine::Task EnableDrawingCoorutine();
  void ShowAnimation(bool showHeader);  // slides the header in or out; drawing stays as it is
  // Deactivates every node of dialogsAndElements, then resets the footer's icons and panels.
  void ResetAllDialogs();
  // Listener of saveTextureEvent: hides header and footer, activates the save camera node and
  // then the capture node, which does the capture.
  void SaveTextureToFile();
  void EnableFooterButtons();   // the four footer tabs become interactable
  void DisableFooterButtons();  // and non-interactable

 private:
  std::string rez2dKamera;           // never reassigned
  bool isClickedAnywhere = false;    // a tap hit some collider, or the back key was released
  bool isHelpCalled = false;         // the hand routine started for the fifth time
  bool dontCheckAnimation = false;   // the first tap has hidden the hand
  bool enteredFirstTimeInApp = false;
  int helpCounter = 0;               // starts of the hand routine
  engine::TaskHandle enableDrawingCoorutine;  // the enable-drawing task in progress, if any
  std::string otvoren;               // the footer panel found open by the last footer check

  void SetFooterButtonsInteractable(bool interactable);
  void ClickOff(const std::string& boxName);
  void BackButtonControll();
  // Closes the settings, credits and language panels when one of them is open; false when none was.
  bool CloseSettingsPanels();
  void CloseFooterElements();
  bool CheckIfSomeDialogOrElementIsOpened();  // closes everything when something is open
  bool CheckIfSomeFooterElementIsOpened();    // looks from position 8 on
  bool CheckIsFirstTimeInApp();
  bool AlreadyLoggedScreenImpEvent();
  void LoadContinuedWork();
  void ShowHelperHandAnim();  // the hand shows for 1 s
  void HideHelperHandAnim();  // and hides; schedules the next showing unless it was the fifth
  engine::Task HideHelperHandLater();
  // The hand task, run under the name "CheckIfClicked": shows the hand after `seconds` seconds
  // unless a tap is seen at one of its once-a-second checks.
  engine::Task CheckIfClicked(int seconds);
  // The pick name at a screen point: main camera, depth + 4.71, 30 units; empty on a miss.
  std::string PickName(engine::Vector3 point) const;
};

}  // namespace screen
