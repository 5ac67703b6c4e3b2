// The debug log's sinks: the log file, stderr, and the in-memory lines tests read.
#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>

namespace engine {
namespace {

struct LogState {
  std::FILE* file = nullptr;
  bool echo = false;
  std::vector<std::string> lines;
};

LogState& State() {
  static LogState state;
  return state;
}

void Write(const std::string& line) {
  // Lines may come from worker threads (a picture decoded in the background), so one at a time.
  static std::mutex mutex;
  const std::lock_guard<std::mutex> lock(mutex);
  LogState& s = State();
  s.lines.push_back(line);
  if (s.lines.size() > 100000) s.lines.erase(s.lines.begin(), s.lines.begin() + 50000);
  if (s.file) {
    std::fputs(line.c_str(), s.file);
    std::fputc('\n', s.file);
    std::fflush(s.file);
  }
  if (s.echo) std::fprintf(stderr, "%s\n", line.c_str());
}

}  // namespace

void Log::Message(const std::string& text) { Write(text); }
void Log::Warning(const std::string& text) { Write("warning: " + text); }
void Log::Error(const std::string& text) { Write("error: " + text); }

bool Log::OpenFile(const std::string& path) {
  CloseFile();
  State().file = std::fopen(path.c_str(), "w");
  if (!State().file) {
    std::fprintf(stderr, "mandalight: cannot open the log file %s\n", path.c_str());
    return false;
  }
  return true;
}

void Log::CloseFile() {
  if (State().file) std::fclose(State().file);
  State().file = nullptr;
}

void Log::SetEcho(bool echo) { State().echo = echo; }
const std::vector<std::string>& Log::Lines() { return State().lines; }
void Log::ClearLines() { State().lines.clear(); }

}  // namespace engine
