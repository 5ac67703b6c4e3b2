// The log: one line per message. Debug lines go to the log file when one is open (--log);
// warnings and errors go there too and to stderr (unless the stderr echo is turned down), so a
// run without --log still says what went wrong. Every line is also kept in an in-memory list
// that tests read. A message is made safe before it goes anywhere: control bytes, C1 controls
// and bytes that are not UTF-8 are written as escapes (a NUL does not end it), and a very long
// message is cut, so text from a file cannot drive the terminal or flood it.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

class Log {
 public:
  // What reaches stderr: nothing, warnings and errors (the default), or every line.
  enum class Echo { None, Problems, All };

  static void Message(const std::string& text);  // the app's own debug lines
  static void Warning(const std::string& text);  // engine trouble worth a look ("warning: ...")
  static void Error(const std::string& text);    // failures ("error: ...")
  // Opens (truncates) the log file; false when it cannot be opened (the caller says so).
  static bool OpenFile(const std::string& path);
  static void CloseFile();
  static void SetEcho(Echo echo);
  static const std::vector<std::string>& Lines();
  static void ClearLines();

  // The longest message kept, in bytes after escaping; the rest is cut with a note of its size.
  static constexpr size_t kMaxMessageBytes = 4096;
  // text with tab, newline and carriage return as \t \n \r, other control bytes (NUL, ESC,
  // DEL) and bytes that are not part of valid UTF-8 as \xhh (lower-case hex), C1 controls as
  // \u00hh, and cut after kMaxMessageBytes.
  static std::string Printable(const std::string& text);
};

}  // namespace engine
