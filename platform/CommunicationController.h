// CommunicationController: the one bridge to the host: the single instance that survives scene
// loads, the only caller of the host activity (wallpaper, sharing the app, toasts, reminders and
// a start-up signal), the answer to whether the device is online, the maker of watermarked share
// copies, and the app-wide flags others read: the seasonal category, the start scene's loader,
// the gallery's build. It keeps nothing on disk but "startTime" and the share copies.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Node.h"
#include "engine/render/Texture2D.h"
#include "engine/tasks/Task.h"
#include "shell/SingleInstance.h"

namespace localization {
class xmlParser;
}

namespace platform {

class CommunicationController : public shell::SingleInstance<CommunicationController> {
 public:
  ENGINE_COMPONENT(CommunicationController)

  bool showLoader = true;               // the start scene shows its loading overlay
  bool myWorksAllreadyCreated = false;  // the loader has had the gallery built while offline
  engine::Ref<engine::Texture2D> watermarkTex;  // scene: blended into share copies
  engine::Ref<engine::Texture2D> texture;   // the image share copies are made from (share screen)
  std::string shareImagePathWithWatermark;  // full path of the last share copy written
  std::string packageName;
  bool newCateoryActive = false;  // a seasonal category is active
  bool HalloweenCategory = false;
  bool NewYearCategory = false;
  bool ValentinesDayCategory = false;
  bool WomansDayCategory = false;
  bool EasterCategory = false;
  const std::string facebookPackageName = "com.facebook.katana";
  const std::string instagramPackageName = "com.instagram.android";
  engine::Ref<engine::Node> MyWorks;                    // scene
  engine::Ref<::localization::xmlParser> localization;  // scene: texts without "Localization"
  engine::TaskHandle saveNewImageCoorutine;             // the running share-copy task, or none

  void Awake() override;     // the instance; "startTime" on the first start
  void OnEnable() override;  // host call "StopFakeFlash"
  void Start() override;     // the works folder, when missing

  // Host calls, each with the arguments as given (see HostActivity).
  void SetImageAsWallpaper(const std::string& imagePath);
  void ShareAppDefault();  // language-table entry 34
  void ShowToast(const std::string& toastText);
  void SqueduleNotif(int32_t notifID, const std::string& notifText, int32_t seconds);
  void UnSqueduleNotif(int32_t notifID);
  // The internet is reachable by carrier data or a local network, as the platform reports it.
  bool IsOnline() const;

  // The host asks for a share copy of `texture`; imagePath must name an existing file. A new
  // request stops the running one. The copy lands in the share folder a frame later, and its
  // path in shareImagePathWithWatermark. `texture` itself is never changed.
  void SaveNewImage(const std::string& imagePath);
  // Blends watermark into the rows 0 .. watermark height - 1 of background, every column of
  // background, all four channels: b + (w - b) * w.alpha. Applies and returns background.
  static engine::Texture2D* AddWatermark(engine::Texture2D* background,
                                         const engine::Texture2D* watermark);
  // Makes the category of that exact name (case-sensitive) the only active one; none for an
  // unknown name.
  void ActivateNewCategory(const std::string& categoryName);
  void ResetAllCategories();  // the five flags off; newCateoryActive unchanged

  // The capture hands over the picture of the work it has just written (path: its large
  // image), so that the share screen need not read back the file; the bridge holds it until
  // it is taken. A picture handed over before and never taken is released.
  void HandOverSavedWork(const std::string& path, engine::Texture2D* picture);
  // Whether a picture is held for exactly that large image.
  bool HoldsSavedWork(const std::string& path) const;
  // The picture held for path, now the caller's; null when none was handed over or it was for
  // another file (that one is released: the share screen only ever asks for the newest work).
  engine::Texture2D* TakeSavedWork(const std::string& path);

 private:
  engine::Task SaveNewImageCoorutine(std::string imagePath);
  std::string savedWorkPath_;                 // the large image savedWork_ shows
  engine::Ref<engine::Texture2D> savedWork_;  // handed over by the capture, not yet taken
};

}  // namespace platform
