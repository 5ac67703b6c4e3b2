// What the app may ask of its surroundings: quit, the persistent data folder, reachability.
#pragma once

#include <string>

namespace engine {

enum class NetworkReachability {
  NotReachable,
  ReachableViaCarrierDataNetwork,  // mobile data
  ReachableViaLocalAreaNetwork,    // Wi-Fi or cable
};

struct Application {
  static inline bool quitRequested = false;
  static inline int quitCode = 0;
  static inline NetworkReachability internetReachability = NetworkReachability::NotReachable;
  static inline std::string persistentDataPath;  // no trailing separator
  static inline std::string assetPath;           // the runtime asset folder
  static inline bool headless = false;
  static inline std::string language = "en";     // the device language: a POSIX locale code
  static void Quit(int code = 0) {
    quitRequested = true;
    quitCode = code;
  }
};

}  // namespace engine
