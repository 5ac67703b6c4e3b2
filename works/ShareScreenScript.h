// ShareScreenScript: the controller of the share screen, which opens after a drawing has been
// saved. Each time it opens it finds the newest saved work (the large image with the highest
// work number), shows it and hands it to the bridge as the image share copies are made from.
// Its buttons set that work as the wallpaper or start a new drawing; the back key starts a new
// drawing too, and Ctrl+S asks the bridge for a share copy of the work shown. It writes no file
// itself: the only thing it creates on disk is the share folder, when that is missing.
#pragma once

#include <future>
#include <optional>
#include <string>

#include "shell/SingleInstance.h"
#include "works/SavedWorks.h"

namespace engine {
class Sprite;
class Texture2D;
namespace ui {
class Button;
class Image;
}  // namespace ui
}  // namespace engine

namespace works {

class ShareScreenScript : public shell::SingleInstance<ShareScreenScript> {
 public:
  ENGINE_COMPONENT(ShareScreenScript)

  // A large image read and decoded ahead of the screen, off the main thread (see Prefetch).
  struct Prefetched {
    std::string path;  // the file it was read from
    // Made on the main thread, then filled (decoded and applied) by the worker alone; nothing
    // else refers to it until the screen takes it.
    engine::Ref<engine::Texture2D> texture;
    bool loaded = false;  // texture holds the picture
    std::string error;    // why not, for the debug log
  };

  engine::Ref<engine::ui::Button> SetAsWallpaperButton;  // scene
  engine::Ref<engine::ui::Button> StartNewButton;        // scene
  // The last action asked for through the buttons: "SetAsWallpaper" or "StartNewGame".
  std::string functionToExecute;
  // scene: shows the newest work; its node is activated once there is one to show
  engine::Ref<engine::ui::Image> imageHolder;
  std::string imagePath;  // full path of the newest work's large image; "" when none was found
  // scene (optional): the decode of the newest work started while the scene was built. The
  // screen takes its pixels when it names the file the screen picks, and reads the file itself
  // otherwise, so a stale or missing prefetch only costs time.
  std::shared_future<Prefetched> prefetched;

  void Awake() override;      // becomes the instance; a second screen removes its own node
  void OnEnable() override;   // finds, shows and hands over the newest work
  void Start() override;      // wires the two buttons
  void Update() override;     // the back key; Ctrl+S
  void OnDestroy() override;  // releases the picture made for imageHolder

  void SetAsWallpaperClickedClicked();  // button: sound, then ExecuteFunction("SetAsWallpaper")
  void StartNewGameClicked();           // button: sound, then ExecuteFunction("StartNewGame")
  // "SetAsWallpaper" runs SetAsWallpaper, "StartNewGame" runs StartNewGame; other names nothing.
  void ExecuteFunction(const std::string& functionName);
  // Asks the bridge to set the image at imagePath as the wallpaper, whatever imagePath holds.
  void SetAsWallpaper();
  // Clears the drawing screen's continue-editing flag and loads "2. MainScene" (an empty canvas).
  void StartNewGame();
  void Back();  // the back key: sound, then the same as StartNewGame
  // The gallery of this run (MyWorksWrapperController::instance) gains the element for the work
  // with that tag; nothing when there is no gallery.
  void AddImageToMyWorks(const std::string& indexForImage);

  // The large image with the highest work number in the works folder (compared as numbers, so
  // that 100 comes after 99); nothing when the folder holds none.
  static std::optional<WorkFile> NewestWork();
  // Starts reading and decoding the newest work's large image into a new image on a worker
  // thread; an empty future when there is no work, or when the bridge holds the picture the
  // capture handed over for it.
  static std::shared_future<Prefetched> Prefetch();
  // Reads a large image through the app's file reader and decodes it into texture, applied;
  // false with error set when it cannot. Logs nothing and touches nothing but texture, so it
  // may run on a worker while no one else uses texture.
  static bool LoadWork(const std::string& path, engine::Texture2D& texture, std::string& error);

 private:
  engine::Ref<engine::Texture2D> shownTexture;  // the image of the work shown
  engine::Ref<engine::Sprite> shownSprite;      // its picture in imageHolder
  void ShowWork(engine::Texture2D* texture, const std::string& tag);
  // The picture the capture handed to the bridge for path, else the prefetched image of path,
  // else one read now; null when the work cannot be read.
  engine::Texture2D* TakeWork(const std::string& path);
};

}  // namespace works
