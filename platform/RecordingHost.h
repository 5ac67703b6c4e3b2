// RecordingHost: the host of headless runs. It does nothing but write down what it is asked:
// every call is one JSON line appended to the host log (--host-log), {"method": NAME, "args":
// [...]} with texts as strings and integers as numbers; without a log file it writes nothing.
// The same line writer records the host's calls into the app (replay `host` lines).
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "platform/HostActivity.h"

namespace platform {

class RecordingHost : public HostActivity {
 public:
  explicit RecordingHost(std::string logPath = {}) : logPath_(std::move(logPath)) {}

  void StopFakeFlash(const std::string& unused) override;
  void SetImageAsWallpaper(const std::string& imagePath) override;
  void ShareAppDefault(const std::string& text) override;
  void Toastuj(const std::string& text) override;
  void SqueduleNotif(int32_t notifID, const std::string& notifText, int32_t seconds) override;
  void UnSqueduleNotif(int32_t notifID) override;
  void ShareImageSaved(const std::string& path) override;

  const std::string& LogPath() const { return logPath_; }

  // The line of one call, newline included. Text that is not UTF-8 becomes U+FFFD.
  static std::string CallLine(const std::string& method, const nlohmann::json& args);
  // Appends that line to the file at path (never truncating it: the file is the caller's);
  // false with a message naming the file when it cannot be written.
  static bool AppendCall(const std::string& path, const std::string& method,
                         const nlohmann::json& args, std::string& error);

 private:
  void Record(const std::string& method, const nlohmann::json& args) const;
  std::string logPath_;
};

}  // namespace platform
