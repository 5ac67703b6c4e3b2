// The recording host: one appended JSON line per call.
#include "platform/RecordingHost.h"

#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"

namespace platform {

// Both parts are dumped without indentation and JSON escapes line breaks inside text, so one call
// stays on one line: UnSqueduleNotif(7) gives {"method": "UnSqueduleNotif", "args": [7]}.
std::string RecordingHost::CallLine(const std::string& method, const nlohmann::json& args) {
  const auto text = [](const nlohmann::json& value) {
    // The replace handler matters: with the default one, dump throws on text that is not valid
    // UTF-8, and a host call would end in an exception.
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  };
  // Joined by hand, the line keeps method first; a nlohmann::json object would sort its keys and
  // put args before it.
  return "{\"method\": " + text(method) + ", \"args\": " + text(args) + "}\n";
}

bool RecordingHost::AppendCall(const std::string& path, const std::string& method,
                               const nlohmann::json& args, std::string& error) {
  return engine::DataFolder::AppendToFile(path, CallLine(method, args), error);
}

void RecordingHost::Record(const std::string& method, const nlohmann::json& args) const {
  if (logPath_.empty()) return;
  std::string error;
  // A host call answers nothing, so a log that cannot be written is reported, not passed on.
  if (!AppendCall(logPath_, method, args, error)) engine::Log::Error(error);
}

void RecordingHost::StopFakeFlash(const std::string& unused) {
  Record("StopFakeFlash", nlohmann::json::array({unused}));
}

void RecordingHost::SetImageAsWallpaper(const std::string& imagePath) {
  Record("SetImageAsWallpaper", nlohmann::json::array({imagePath}));
}

void RecordingHost::ShareAppDefault(const std::string& text) {
  Record("ShareAppDefault", nlohmann::json::array({text}));
}

void RecordingHost::Toastuj(const std::string& text) {
  Record("Toastuj", nlohmann::json::array({text}));
}

void RecordingHost::SqueduleNotif(int32_t notifID, const std::string& notifText, int32_t seconds) {
  // The arguments keep the order of the parameters and their own types, so (3, "Hi", 60) is logged
  // as [3, "Hi", 60].
  Record("SqueduleNotif", nlohmann::json::array({notifID, notifText, seconds}));
}

void RecordingHost::UnSqueduleNotif(int32_t notifID) {
  Record("UnSqueduleNotif", nlohmann::json::array({notifID}));
}

void RecordingHost::ShareImageSaved(const std::string& path) {
  Record("ShareImageSaved", nlohmann::json::array({path}));
}

}  // namespace platform
