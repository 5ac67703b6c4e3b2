// FullScreenController: the full-screen viewer of one saved work ("4. FullScreenScene"). It shows
// the large image of the work the gallery last opened (MyWorksControler::imageIndexForFullScreen)
// behind a loading indicator until the picture is ready, and offers four actions: back to the
// gallery (shown again over the viewer, which stays loaded beneath it), continuing the work on
// the drawing screen, setting it as the wallpaper through the bridge, and deleting it after a
// yes/no dialog. The image is read and decoded on a worker thread; the main thread only makes
// and shows the picture. It writes no file; it deletes the two files of the work it shows.
#pragma once

#include <cstdint>
#include <future>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/tasks/Task.h"

namespace engine {
class Node;
class Sprite;
class Texture2D;
namespace ui {
class Button;
class Image;
}  // namespace ui
}  // namespace engine
namespace localization {
class xmlParser;
}

namespace works {

class FullScreenController : public engine::Component {
 public:
  ENGINE_COMPONENT(FullScreenController)

  // A large image read and decoded off the main thread (see StartDecode).
  struct Decode {
    std::string tag;  // the work it belongs to
    // Made on the main thread, then filled (decoded and applied) by the worker alone; nothing
    // else refers to it until the viewer takes it.
    engine::Ref<engine::Texture2D> texture;
    bool loaded = false;  // texture holds the picture
    std::string error;    // why not, for the debug log
  };

  engine::Ref<localization::xmlParser> localization;       // scene: the deletion toast's text
  engine::Ref<engine::ui::Button> BackButton;              // scene
  engine::Ref<engine::ui::Button> ContinueEditingButton;   // scene
  engine::Ref<engine::ui::Button> SetAsWallpeperElements;  // scene
  engine::Ref<engine::ui::Button> DeleteButton;            // scene: opens DeleteDialog
  engine::Ref<engine::ui::Button> DeleteButtonYes;         // scene: in DeleteDialog
  engine::Ref<engine::ui::Button> DeleteButtonNo;          // scene: in DeleteDialog
  engine::Ref<engine::ui::Image> imageHolder;              // scene: shows the work
  engine::Ref<engine::Node> DeleteDialog;                  // scene: the yes/no dialog, inactive
  engine::Ref<engine::Node> TempLoader;  // scene: shown until the picture is ready
  // scene (optional): the decode of the work started while the scene was built. The viewer takes
  // it when it is for the work it shows and decodes the file itself otherwise.
  std::shared_future<Decode> prefetched;

  // The frame after the scene's build on which the picture is taken from the worker: the first
  // frame shows the loader, the second the picture (waiting for the worker if it is not done).
  // A fixed frame keeps a headless run the same on every run, however fast the worker is.
  static constexpr int kPictureFrame = 2;

  void OnEnable() override;   // shows TempLoader and starts bringing the work's picture
  void OnDisable() override;  // clears the picture and releases it
  // Wires the six buttons; has the gallery's elements made when no scene of the run has.
  void Start() override;
  void Update() override;  // the back key

  // Sound; shows the gallery again over the viewer (its camera, its node, its scroller on),
  // then the task EnableColiders. Without a gallery to go back to, nothing but the sound.
  void Back();
  // Sound; the drawing screen is entered to continue this work ("2. MainScene").
  void ContinueEditing();
  // Sound; asks the bridge to set persistent data folder + "/SavedWorks/SavedWork" + imageIndex +
  // ".png" as the wallpaper when that file exists; nothing otherwise.
  void SetAsWallpaper(const std::string& imageIndex);
  void OpenDeleteDialog();   // sound; shows DeleteDialog
  void CloseDeleteDialog();  // sound; hides DeleteDialog
  // The dialog's yes button: sound; removes the large image and the thumbnail of the work shown,
  // and its element from the gallery when the gallery has one; then the toast (entry 60) and the
  // way back to the gallery. A work whose large image is already gone counts as deleted. When the
  // large image cannot be removed, the dialog closes, the viewer stays and the toast says so
  // (entry 89).
  void DeleteImage();
  // The task started by Back, under the name "EnableColiders": 0.3 s of app time later the
  // gallery's elements come back and TempLoader shows again (under the gallery).
  engine::Task EnableColiders();

  // The tag of the work to show: MyWorksControler::imageIndexForFullScreen when it is a work tag
  // (SavedWorks::WorkTag of a number >= 0), else nothing: a name that is not a work's never
  // becomes a path.
  static std::optional<std::string> WorkToShow();
  // Starts reading and decoding the large image of tag into a new image on a worker thread; an
  // empty future when there is no engine or no such file.
  static std::shared_future<Decode> StartDecode(const std::string& tag);
  // Reads a large image through the app's file reader and decodes it into texture, applied; false
  // with error set when it cannot. Logs nothing and touches nothing but texture, so it may run on
  // a worker while no one else uses texture.
  static bool LoadWork(const std::string& path, engine::Texture2D& texture, std::string& error);

 private:
  std::shared_future<Decode> decoding;          // the decode this viewer waits for, if any
  engine::Ref<engine::Texture2D> shownTexture;  // the image of the work shown
  engine::Ref<engine::Sprite> shownSprite;      // its picture in imageHolder
  // The task "ShowPicture": waits kPictureFrame frames, then takes the decode and shows it.
  engine::Task ShowPicture();
  void TakePicture();
  void ShowWork(engine::Texture2D* texture, const std::string& tag);
  void ReleasePicture();
  // True while the gallery is shown over the viewer: the viewer's keys and buttons are then
  // the gallery's, not its own.
  static bool IsGalleryShown();
  void ShowToast(int entry);
};

}  // namespace works
