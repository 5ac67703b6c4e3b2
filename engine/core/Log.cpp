// The log's sinks: the log file, stderr, and the in-memory lines tests read.
#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>

namespace engine {
namespace {

// Turns each message into one printable line and hands it to up to three places: an in-memory
// list, the open log file and stderr. The public calls escape the text first, outside the lock,
// then pass it with a level to Write, which holds the mutex while it stores, writes and echoes, so
// lines from different threads do not mix. File, echo setting and list sit in one shared state,
// and opening, closing and clearing take the same mutex to change it.
enum class Level { Debug, Problem };

struct LogState {
  std::FILE* file = nullptr;
  Log::Echo echo = Log::Echo::Problems;
  std::vector<std::string> lines;
};

LogState& State() {
  static LogState state;
  return state;
}

// Lines may come from worker threads (a picture decoded in the background), so one at a time.
std::mutex& Mutex() {
  static std::mutex mutex;
  return mutex;
}

// The length of the well-formed UTF-8 sequence at text[i] (no overlongs, surrogates or code
// points past U+10FFFF), or 0 when the byte there does not start one.
size_t Utf8Length(const std::string& text, size_t i) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char b = byte(i);
  size_t length = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  // The first byte fixes the length and, for four values, narrows the second byte. ED A0 80 would
  // decode to the surrogate U+D800; ED caps the second byte at 9F, so it is refused. C0 and C1
  // could only start overlong forms and end up at 0.
  if (b >= 0xC2 && b <= 0xDF) {
    length = 2;
  } else if (b >= 0xE0 && b <= 0xEF) {
    length = 3;
    if (b == 0xE0) low = 0xA0;
    if (b == 0xED) high = 0x9F;
  } else if (b >= 0xF0 && b <= 0xF4) {
    length = 4;
    if (b == 0xF0) low = 0x90;
    if (b == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  // Comes before any later byte is read: a sequence cut off by the end of the text counts as
  // malformed.
  if (i + length > text.size()) return 0;
  if (byte(i + 1) < low || byte(i + 1) > high) return 0;
  for (size_t k = 2; k < length; ++k)
    if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
  return length;
}

void AppendHex(std::string& out, const char* prefix, unsigned value) {
  char buffer[16];
  std::snprintf(buffer, sizeof(buffer), "%s%02x", prefix, value);
  out += buffer;
}

void WriteLine(std::FILE* to, const std::string& line) {
  std::fwrite(line.data(), 1, line.size(), to);
  std::fputc('\n', to);
  // Flushed per line, so a line already logged is not left in the stdio buffer if the process
  // dies.
  std::fflush(to);
}

void Write(Level level, const std::string& line) {
  const std::lock_guard<std::mutex> lock(Mutex());
  LogState& s = State();
  s.lines.push_back(line);
  // Bounds the memory of a long run: the 100001st line drops the oldest 50000 and leaves 50001.
  if (s.lines.size() > 100000) s.lines.erase(s.lines.begin(), s.lines.begin() + 50000);
  if (s.file) WriteLine(s.file, line);
  const bool echo =
      s.echo == Log::Echo::All || (s.echo == Log::Echo::Problems && level == Level::Problem);
  if (echo) WriteLine(stderr, "mandalight: " + line);
}

}  // namespace

std::string Log::Printable(const std::string& text) {
  std::string out;
  out.reserve(text.size() < kMaxMessageBytes ? text.size() : kMaxMessageBytes);
  size_t i = 0;
  while (i < text.size() && out.size() < kMaxMessageBytes) {
    const unsigned char b = static_cast<unsigned char>(text[i]);
    if (b >= 0x20 && b < 0x7F) {
      out += static_cast<char>(b);
      ++i;
    } else if (b == '\t' || b == '\n' || b == '\r') {
      out += b == '\t' ? "\\t" : b == '\n' ? "\\n" : "\\r";
      ++i;
    } else if (b < 0x80) {
      AppendHex(out, "\\x", b);  // other C0 controls and DEL
      ++i;
    } else if (const size_t length = Utf8Length(text, i); length == 0) {
      // Only this byte is consumed, so the next is judged afresh: E2 41 becomes \xe2A.
      AppendHex(out, "\\x", b);
      ++i;
    } else if (b == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0) {
      AppendHex(out, "\\u00", static_cast<unsigned char>(text[i + 1]));  // C1 controls
      i += 2;
    } else {
      out.append(text, i, length);
      i += length;
    }
  }
  // Counts source bytes, not escaped ones: 5000 plain letters give 4096 and "904 more bytes".
  if (i < text.size()) out += "... (" + std::to_string(text.size() - i) + " more bytes)";
  return out;
}

void Log::Message(const std::string& text) { Write(Level::Debug, Printable(text)); }
void Log::Warning(const std::string& text) { Write(Level::Problem, "warning: " + Printable(text)); }
void Log::Error(const std::string& text) { Write(Level::Problem, "error: " + Printable(text)); }

bool Log::OpenFile(const std::string& path) {
  // Must run before the lock below, since CloseFile takes the same non-recursive mutex. If the
  // open then fails, no file is in use.
  CloseFile();
  std::FILE* file = std::fopen(path.c_str(), "w");
  if (!file) return false;
  const std::lock_guard<std::mutex> lock(Mutex());
  State().file = file;
  return true;
}

void Log::CloseFile() {
  const std::lock_guard<std::mutex> lock(Mutex());
  if (State().file) std::fclose(State().file);
  State().file = nullptr;
}

void Log::SetEcho(Echo echo) {
  const std::lock_guard<std::mutex> lock(Mutex());
  State().echo = echo;
}

const std::vector<std::string>& Log::Lines() { return State().lines; }

void Log::ClearLines() {
  const std::lock_guard<std::mutex> lock(Mutex());
  State().lines.clear();
}

}  // namespace engine
