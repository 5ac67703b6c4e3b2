// LoaderScript: the start scene's splash. At every visit it makes whichever of the saved-works
// folders is missing and counts the visit in "NumberOfEntryes" (flushed at once). When
// the device is online on the first visit of a run it shows the loader and waits: the count
// runs (LoaderAnimationController), then Continue and the whole background enter the app, which
// has the gallery built and closes the splash. Offline, or on a later visit, the splash closes
// at once. The gallery is asked for once per run, on either road (the bridge's
// myWorksAllreadyCreated), so a later offline visit does not build it again.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/tasks/Task.h"

namespace engine {
class Node;
namespace ui {
class Button;
class Label;
}  // namespace ui
}  // namespace engine

namespace shell {

class LoaderScript : public engine::Component {
 public:
  ENGINE_COMPONENT(LoaderScript)
  engine::Ref<engine::Node> Loader;                  // scene: percentage and loader strip
  engine::Ref<engine::ui::Label> PercentageText;     // scene
  engine::Ref<engine::ui::Button> ContinueButton;    // scene: hidden until the count is done
  engine::Ref<engine::ui::Button> BackgroundButton;  // scene: not interactable until then

  void OnEnable() override;   // the missing works folders; listens to the loader's channels
  void OnDisable() override;  // stops listening
  void Start() override;      // wires the buttons, counts the visit, online or offline

  void SetPercentage(const std::string& text);  // the percentage label shows text
  // The count is done: percentage and loader hide, Continue shows, the background takes taps.
  void SetLoadingElements();
  // The main buttons are told to show, and the splash's own node hides.
  void CloseSplash();
  // The gallery is built (once per run), then the splash closes.
  void EnterTheGame();
  void ClickOnContinueButton();    // EnterTheGame
  void ClickOnBackgroundButton();  // EnterTheGame
  // "NumberOfEntryes" + 1, or 1 when absent; flushed.
  void SetNumberOfEntries();

 private:
  // Every frame until the bridge exists; then the loader shows exactly when its showLoader is set.
  engine::Task WaitForBridge();
  static void CreateWorksFolders();
  static void BuildGalleryOnce();
};

}  // namespace shell
