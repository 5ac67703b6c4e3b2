// Replay: the replay file, one command per line, '#' to the end of the line a comment (at the
// start of a line or after a space). Load reads and checks the whole file before anything runs,
// so a line that cannot be read stops the run before its first frame; Run hands the commands to
// a Driver in order. Every error names the file, the line number and the line. The commands:
//   frames N | wait S | down X Y | move X Y | up X Y | tap X Y | drag X1 Y1 X2 Y2 N
//   tap-node NAME | hold X Y S | hold-node NAME S | key NAME | host METHOD ARG
//   screenshot FILE | dump FILE
// X, Y are window pixels from the top-left, S seconds of app time, N a count of frames. The
// pointer commands press mouse button 0, or with --touch put the first finger on the screen
// (the Driver decides which, so a replay file reads the same either way).
// Blanks are space, tab, CR, LF, vertical tab and form feed, everywhere in the file. Numbers
// have ranges (ReplayLimits), so a replay cannot point a stroke at infinity or run for ever,
// and a FILE has no control bytes. Messages show the replay's text escaped and cut.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace app {

class Driver;
struct CommandLineOptions;

// What a replay is checked against before it runs: points within ten times the window on each
// side of its origin, and at most an hour of app time at the run's frame clock, per command and
// for the whole file.
struct ReplayLimits {
  int width = 1080;  // the window, in pixels
  int height = 1920;
  int fps = 60;  // frames per second of app time
  static constexpr int kBudgetSeconds = 3600;

  // The run the options describe; a window of unknown size counts as the largest --size.
  static ReplayLimits ForOptions(const CommandLineOptions& options);
  long long MaxFrames() const { return static_cast<long long>(kBudgetSeconds) * fps; }
};

enum class ReplayOp { Frames, Wait, Down, Move, Up, Tap, Drag, TapNode, Hold, HoldNode, Key, Host,
                      Screenshot, Dump };

struct ReplayCommand {
  ReplayOp op = ReplayOp::Frames;
  std::vector<double> numbers;  // the numeric arguments, in order
  std::string text;             // NAME, METHOD or FILE
  std::string argument;         // the host call's argument
  int line = 0;                 // 1-based line number in the file
  std::string source;           // the line as written
};

class Replay {
 public:
  // Reads (through DataFolder, as a regular file of at most 64 MB) and parses a file; false
  // with a message naming the file (and line) when it cannot.
  bool Load(const std::string& path, std::string& error, const ReplayLimits& limits = {});
  // Parses replay text; fileName is used in messages only.
  bool Parse(const std::string& text, const std::string& fileName, std::string& error,
             const ReplayLimits& limits = {});
  const std::vector<ReplayCommand>& Commands() const { return commands_; }
  const std::string& FileName() const { return fileName_; }
  // Runs every command, stopping early when the app quits. False with a message naming the
  // line when a command cannot be carried out (a node that is not there, a file not written).
  bool Run(Driver& driver, std::string& error) const;
  // Runs one command.
  bool Execute(const ReplayCommand& command, Driver& driver, std::string& error) const;
  // "FILE:LINE: reason: the line", the line as Shown.
  static std::string LineError(const std::string& fileName, int line, const std::string& reason,
                               const std::string& source);
  // Text from a replay as a message shows it: cut after kShownBytes (at a character boundary,
  // with "..."), control bytes escaped (Log::Printable), a NUL included.
  static std::string Shown(const std::string& text);
  static constexpr size_t kShownBytes = 200;
  static constexpr size_t kMaxFileNameBytes = 4095;  // the longest path the system opens

 private:
  std::vector<ReplayCommand> commands_;
  std::string fileName_;
};

}  // namespace app
