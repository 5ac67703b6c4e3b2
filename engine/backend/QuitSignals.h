// QuitSignals: SIGINT and SIGTERM as a request to quit. While installed, the handler only
// records the signal (it is async-signal-safe); the frame loop takes it and quits the way the
// window's close button does, so the preferences are saved. A second signal of the same kind
// before that ends the process as usual, for a run that no longer reaches its frame loop.
// Installed before the window opens, these handlers take the place of SDL's own, so both
// backends end the same way.
#pragma once

namespace engine {

class QuitSignals {
 public:
  static void Install();  // replaces the current handlers; Restore puts them back
  static void Restore();
  // The signal received since the last call (SIGINT or SIGTERM), or 0; clears it.
  static int Take();
  static const char* Name(int signal);  // "SIGINT", "SIGTERM"
};

}  // namespace engine
