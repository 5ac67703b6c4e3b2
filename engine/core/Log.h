// The debug log: one line per message, the text exactly as the caller wrote it. Lines go to the
// log file when one is open (--log), to stderr when echo is on, and to an in-memory list that
// tests read. Diagnosis only: nothing here is shown to the user.
#pragma once

#include <string>
#include <vector>

namespace engine {

class Log {
 public:
  static void Message(const std::string& text);  // the app's own debug lines
  static void Warning(const std::string& text);  // engine trouble worth a look ("warning: ...")
  static void Error(const std::string& text);    // engine failures ("error: ...")
  // Opens (truncates) the log file; false with a message on stderr when it cannot be opened.
  static bool OpenFile(const std::string& path);
  static void CloseFile();
  static void SetEcho(bool echo);  // copy lines to stderr
  static const std::vector<std::string>& Lines();
  static void ClearLines();
};

}  // namespace engine
