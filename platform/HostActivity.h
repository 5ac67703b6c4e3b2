// HostActivity: the host the app runs in, as the bridge reaches it: the six methods the app
// calls, by name, with text and 32-bit integer arguments, answering nothing, the notice that a
// share copy has been written, and the platform's report of internet reachability. The backend
// picks the implementation when the app starts (a recording host headless, the desktop host in a
// window); the bridge is its only caller.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Application.h"

namespace platform {

class HostActivity {
 public:
  virtual ~HostActivity() = default;
  virtual void StopFakeFlash(const std::string& unused) = 0;
  virtual void SetImageAsWallpaper(const std::string& imagePath) = 0;
  virtual void ShareAppDefault(const std::string& text) = 0;
  virtual void Toastuj(const std::string& text) = 0;
  virtual void SqueduleNotif(int32_t notifID, const std::string& notifText, int32_t seconds) = 0;
  virtual void UnSqueduleNotif(int32_t notifID) = 0;
  // A share copy the host asked for is on disk at path (in the share folder). The host picks it
  // up as it likes; the default does nothing.
  virtual void ShareImageSaved(const std::string& path) { (void)path; }
  // Whether the internet is reachable now, as the platform reports it. The default answers
  // what the engine was told at start (Application::internetReachability).
  virtual engine::NetworkReachability Reachability() const {
    return engine::Application::internetReachability;
  }

  // The host of this run; null until the app sets one (then the bridge's calls do nothing).
  static HostActivity* Current();
  // Replaces the host (null clears it); the old one is deleted.
  static void SetCurrent(std::unique_ptr<HostActivity> host);
};

}  // namespace platform
