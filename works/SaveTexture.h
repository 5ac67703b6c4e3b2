// SaveTexture: the capture component on the drawing screen's capture node. Enabling the node
// starts one capture: the canvas that the save camera renders into `rt` is read back at the end
// of the next frame (or, for a large drawing the camera draws over several frames, of the frame
// that completes it), written as a 1024x1024 PNG and a 256x256 thumbnail under the next free
// work number, the counter "savedIUmageIndex" is raised past it and the share scene is loaded,
// with the work's picture handed to the bridge for it. The encoding and writing run on a worker
// thread while the loading screen shows. A save that cannot be written leaves nothing under a
// work's name, keeps the drawing and the counter, and tells the user. It does not draw the
// canvas (the save camera does) and shows no screen.
#pragma once

#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Image.h"
#include "engine/tasks/Task.h"

namespace engine {
class Node;
class RenderTexture;
class Texture2D;
}  // namespace engine
namespace screen {
class HudControls;
}

namespace works {

// The points of a save that a fault-injection test can stop at, in their order.
enum class SaveStep {
  NumberChosen,    // worker: the work number is fixed, nothing written yet
  LargeEncoded,    // worker: both pictures encoded, nothing written yet
  LargeWritten,    // worker: the large image is in place, the thumbnail not yet
  ThumbWritten,    // worker: both files are in place
  CounterRaised,   // main thread: the counter is raised and flushed
  SceneRequested,  // main thread: the share scene is asked for; the save is reported done
};

// What the worker writes: the read-back canvas and where it goes.
struct SaveRequest {
  engine::Image canvas;      // premultiplied, rows bottom-up, kImageSize a side
  std::string worksFolder;   // persistent data folder + "/SavedWorks"
  std::string thumbsFolder;  // persistent data folder + "/SavedWorks/thumbs"
  int32_t firstNumber = 0;   // the counter: the first number that may be taken
  // When set, filled with the large image's pixels (straight alpha) and applied, for the share
  // screen; only the worker touches it until the job is done.
  engine::Texture2D* picture = nullptr;
};

// What the worker did.
struct SaveResult {
  bool saved = false;
  int32_t number = -1;  // the work number written (or tried)
  std::string error;    // why not, for the log, when not saved
};

class SaveTexture : public engine::Component {
 public:
  ENGINE_COMPONENT(SaveTexture)
  engine::Ref<engine::RenderTexture> rt;  // scene: the save camera's target, at least 1024 a side
  int32_t imageIndex = 0;                 // the counter read when this capture started
  engine::Ref<screen::HudControls> hudController;  // scene: header, footer, loading screen
  engine::Ref<engine::Node> saveImageCamera;       // scene: switched off when the capture ends

  static constexpr const char* kCounterKey = "savedIUmageIndex";
  static constexpr int kImageSize = 1024;     // the large image, pixels a side
  static constexpr int kThumbSize = 256;      // the thumbnail: the large image, 4x4 pixels averaged
  static constexpr int kSaveFailedText = 39;  // language-table entry of the failure toast

  // Test builds only: called at each SaveStep, from the thread that reaches it (the worker or
  // the main thread). Null in the app; nothing outside a test sets it.
  static inline void (*faultHook)(SaveStep step) = nullptr;

  // Creates the works and thumbnail folders when missing, reads the counter, starts the task.
  void OnEnable() override;
  void OnDestroy() override;  // waits for a write in progress, so no file is left half done

  // The frame task (under its own name): waits for the next frame and its end, and for as many
  // more as the save camera takes to draw its whole picture, reads `rt` back, has the worker
  // write the files, then either moves on to the share scene (handing the work's picture to
  // the bridge for it) or, when the files could not be written, gives the drawing screen back
  // with a toast.
  engine::Task SaveTextureImage();

  // The worker's whole job, callable on any thread; touches only the two folders. Takes the
  // first number from firstNumber on that is above every work in either folder and free in
  // both (finishing first a work whose thumbnail an interrupted save never wrote), encodes both
  // pictures and writes the large image and then the thumbnail, each through a temporary file
  // that is flushed and renamed into place. When the thumbnail fails the large image is removed.
  static SaveResult WriteWork(const SaveRequest& request);
  // The thumbnail of a premultiplied picture of kImageSize a side: each pixel the mean of a 4x4
  // block, straight alpha, rows bottom-up (kThumbSize * kThumbSize * 4 bytes).
  static std::vector<uint8_t> Thumbnail(const engine::Image& canvas);
  // The picture with straight alpha, as a read-back gives it (rows bottom-up).
  static std::vector<uint8_t> Straight(const engine::Image& canvas);

 private:
  // The worker thread of the running save; a copy of the component starts with none.
  struct Worker {
    std::thread thread;
    Worker() = default;
    Worker(const Worker&) {}
    Worker& operator=(const Worker&) = delete;
    ~Worker() { Join(); }
    void Join() {
      if (thread.joinable()) thread.join();
    }
  };
  Worker worker_;

  // Whether rt holds the save camera's whole picture (or no camera is drawing one into it).
  bool IsPictureComplete() const;
  // Ends the capture: the screen back, then the share scene, or the toast when not saved. The
  // picture the worker filled goes to the bridge when saved, else it is released.
  void Finish(const SaveResult& result, engine::Texture2D* picture = nullptr);
  void ToastSaveFailed();  // language-table entry 39 through the scene's table holder
};

}  // namespace works
