// ScreenControler: the start scene's own single instance (it does not survive scene loads). It
// shows the loader overlay once the bridge is there, and only on the first visit of a run; it
// answers the main buttons when they announce themselves; it plays the start scene's button
// sound; and it runs the back key there: panels first, then the gallery overlay, then the quit
// dialog. It never closes the quit dialog: a back key while it is open leaves it open.
#pragma once

#include "engine/core/Node.h"
#include "engine/tasks/Task.h"
#include "shell/SingleInstance.h"

namespace shell {

class QuitGameController;

class ScreenControler : public SingleInstance<ScreenControler> {
 public:
  ENGINE_COMPONENT(ScreenControler)
  engine::Ref<engine::Node> LoaderWrapper;             // scene: the whole loader overlay
  engine::Ref<QuitGameController> quitGameController;  // scene: the start scene's quit dialog

  void Awake() override;      // becomes the instance, or removes its own node
  void OnEnable() override;   // listens for the buttons; waits for the bridge
  void OnDisable() override;  // stops listening
  void Update() override;     // the back key

  void ShowMainButtons();  // raises showMainScreenButtonsEvent
  void PlayButtonSound();
  bool IsLoadeActive() const;  // LoaderWrapper is active

 private:
  // Every frame until the bridge exists; then the overlay is shown exactly when its showLoader
  // is set.
  engine::Task WaitForBridge();
  void Back();
  // Whether the gallery overlay was open when this component last looked, the frame before: the
  // gallery may close itself on the same back key before this component sees it.
  bool galleryOpenLastFrame = false;
  bool IsGalleryOpen() const;
};

}  // namespace shell
