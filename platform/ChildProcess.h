// ChildProcess: runs one program from PATH with an argument vector (posix_spawnp, never a
// shell, so no argument is ever split, expanded or run as code), its output collected and a time
// limit after which it is killed with its whole process group. Blocking: callers run it off the
// main thread. stdin is /dev/null; stderr goes with stdout.
#pragma once

#include <atomic>
#include <string>
#include <vector>

namespace platform {

struct ChildResult {
  bool started = false;   // the program was found and began
  bool timedOut = false;  // killed at the time limit (or when cancelled)
  int exitCode = -1;      // its exit status; -1 when it did not exit by itself
  std::string output;     // stdout and stderr, at most kMaxOutput bytes
  std::string error;      // why it did not start or did not finish, for the log

  bool Succeeded() const { return started && !timedOut && exitCode == 0; }
};

class ChildProcess {
 public:
  static constexpr size_t kMaxOutput = 64 * 1024;
  // Runs argv[0] found on PATH with argv; waits at most timeLimit seconds (steady clock). A set
  // cancel flag ends the wait early, as the time limit would.
  static ChildResult Run(const std::vector<std::string>& argv, double timeLimit,
                         const std::atomic<bool>* cancel = nullptr);
  // The full path of an executable file named name in a folder of PATH; empty when none.
  static std::string FindOnPath(const std::string& name);
};

}  // namespace platform
