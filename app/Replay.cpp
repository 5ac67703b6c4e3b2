// Replay: parsing by a table of command shapes, then execution through the Driver.
#include "app/Replay.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

#include "app/CommandLine.h"
#include "app/Driver.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/storage/DataFolder.h"

namespace app {
namespace {

// The shape of a command's arguments, one letter each:
//   x a window column   y a window row   s seconds   n frames (from 0)   p frames (from 1)
//   k a key name   w one word   T the rest of the line (a name or a file; spaces allowed)
//   N a name (the rest of the line but the last argument)
struct Syntax {
  // Compared with the first word of the line exactly, case included.
  const char* name;
  ReplayOp op;
  // Must not be empty: Parse reads its first and last letter to choose how arguments are counted.
  const char* shape;
  const char* usage;
};

// The shape also fixes where Execute and FramesOf find each number: x, y, s, n and p append one
// value each, the other letters none. So "xyxyp" leaves the frame count in numbers[4], and "Ns"
// leaves the seconds in numbers[0]. Changing a shape means changing the indices in both functions.
constexpr Syntax kSyntax[] = {
    {"frames", ReplayOp::Frames, "n", "frames N"},
    {"wait", ReplayOp::Wait, "s", "wait S"},
    {"down", ReplayOp::Down, "xy", "down X Y"},
    {"move", ReplayOp::Move, "xy", "move X Y"},
    {"up", ReplayOp::Up, "xy", "up X Y"},
    {"tap", ReplayOp::Tap, "xy", "tap X Y"},
    {"drag", ReplayOp::Drag, "xyxyp", "drag X1 Y1 X2 Y2 N"},
    {"tap-node", ReplayOp::TapNode, "T", "tap-node NAME"},
    {"hold", ReplayOp::Hold, "xys", "hold X Y S"},
    {"hold-node", ReplayOp::HoldNode, "Ns", "hold-node NAME S"},
    {"key", ReplayOp::Key, "k", "key NAME"},
    {"host", ReplayOp::Host, "wT", "host METHOD ARG"},
    {"screenshot", ReplayOp::Screenshot, "T", "screenshot FILE"},
    {"dump", ReplayOp::Dump, "T", "dump FILE"},
};

// The one definition of a blank for the whole reader: trimming, splitting words, comments and
// names all use it, so a line of only blanks is empty everywhere.
constexpr std::string_view kBlanks = " \t\r\n\v\f";
bool IsBlank(char c) { return kBlanks.find(c) != std::string_view::npos; }

std::vector<std::string> SplitWords(const std::string& text) {
  std::vector<std::string> words;
  size_t pos = 0;
  while ((pos = text.find_first_not_of(kBlanks, pos)) != std::string::npos) {
    // The last word has no blank after it; min turns the resulting npos into the end of the text.
    const size_t end = std::min(text.find_first_of(kBlanks, pos), text.size());
    words.push_back(text.substr(pos, end - pos));
    pos = end;
  }
  return words;
}

std::string Trim(const std::string& text) {
  const size_t first = text.find_first_not_of(kBlanks);
  // Text of blanks alone ends here, so the search from the back below is sure to find a character.
  if (first == std::string::npos) return {};
  const size_t last = text.find_last_not_of(kBlanks);
  return text.substr(first, last - first + 1);
}

// The line without its comment: '#' at the start or after a blank begins one.
std::string StripComment(const std::string& line) {
  // "tap 5 5 # menu" loses its end, while "tap-node Item#2" keeps the '#' because no blank comes
  // before it. A name with a blank before '#' is therefore cut there.
  for (size_t i = 0; i < line.size(); ++i)
    if (line[i] == '#' && (i == 0 || IsBlank(line[i - 1]))) return line.substr(0, i);
  return line;
}

std::string Quoted(const std::string& text) {
  // Appended rather than joined with +: GCC 12 at -O3 warns falsely (-Wrestrict) on a one-letter
  // literal joined to a temporary string.
  std::string out(1, '"');
  out.append(Replay::Shown(text));
  out.push_back('"');
  return out;
}

// Accepts a word only if all of it is a number: "12px" stops short of the end and fails.
// from_chars ignores the locale and takes no leading '+'. It does read "inf" and "nan", which is
// why the finite check is needed.
bool ParseNumber(const std::string& word, double& out) {
  const char* end = word.data() + word.size();
  auto [ptr, ec] = std::from_chars(word.data(), end, out);
  return ec == std::errc() && ptr == end && std::isfinite(out);
}

// Parsed as an integer, so "1.5" and "1e3" are refused. The result is a double only because it
// shares the numbers list with coordinates and seconds; a frame count within the budget is exact
// in one.
bool ParseCount(const std::string& word, long long min, long long max, double& out) {
  long long value = 0;
  const char* end = word.data() + word.size();
  auto [ptr, ec] = std::from_chars(word.data(), end, value);
  if (ec != std::errc() || ptr != end || value < min || value > max) return false;
  out = static_cast<double>(value);
  return true;
}

// The text after the first `skip` words of a line, trimmed.
std::string RestAfterWords(const std::string& line, size_t skip) {
  // Works on the line rather than on the split words, so blanks inside a name survive: skipping
  // one word of "tap-node Main  Menu" gives "Main  Menu" with both spaces. A line with nothing
  // after the skipped words gives an empty string.
  size_t pos = 0;
  for (size_t i = 0; i < skip; ++i) {
    pos = line.find_first_not_of(kBlanks, pos);
    pos = line.find_first_of(kBlanks, pos);
    if (pos == std::string::npos) return {};
  }
  return Trim(line.substr(pos));
}

bool HasControlBytes(const std::string& text) {
  for (const char c : text)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return true;
  return false;
}

// Frames a command advances at the run's frame clock: a wait of S seconds takes S * fps frames
// (rounded up), each pointer action one.
long long FramesOf(const ReplayCommand& c, int fps) {
  // Rounded up, so a part of a frame costs a whole one: 0.51 seconds at 60 fps is 30.6, counted as
  // 31.
  auto waitFrames = [&](double seconds) {
    return static_cast<long long>(std::ceil(seconds * static_cast<double>(fps)));
  };
  // These counts have to agree with what the Driver really advances, or the budget check in Parse
  // measures the wrong length. The extra 2 is the down frame and the up frame: a drag over 10
  // frames costs 12.
  switch (c.op) {
    case ReplayOp::Frames: return static_cast<long long>(c.numbers[0]);
    case ReplayOp::Wait: return waitFrames(c.numbers[0]);
    case ReplayOp::Down:
    case ReplayOp::Move:
    case ReplayOp::Up: return 1;
    case ReplayOp::Tap:
    case ReplayOp::TapNode:
    case ReplayOp::Key: return 2;
    case ReplayOp::Drag: return static_cast<long long>(c.numbers[4]) + 2;
    case ReplayOp::Hold: return waitFrames(c.numbers[2]) + 2;
    // The seconds are the first number here, not the third as for Hold, because the name is kept
    // in text.
    case ReplayOp::HoldNode: return waitFrames(c.numbers[0]) + 2;
    case ReplayOp::Host:
    case ReplayOp::Screenshot:
    case ReplayOp::Dump: return 0;
  }
  return 0;
}

}  // namespace

ReplayLimits ReplayLimits::ForOptions(const CommandLineOptions& options) {
  // Headless the backend's default screen; in a window, one that fits the display, which is
  // never larger than the largest --size.
  constexpr int kLargestWindow = 16384;
  ReplayLimits limits;
  // Zero or less means the size was not given. Without one, a windowed run is checked against
  // 16384, so Parse accepts columns up to 163840.
  limits.width = options.width > 0 ? options.width : options.headless ? 1080 : kLargestWindow;
  limits.height = options.height > 0 ? options.height : options.headless ? 1920 : kLargestWindow;
  limits.fps = options.fps > 0 ? options.fps : 60;
  return limits;
}

std::string Replay::Shown(const std::string& text) {
  if (text.size() <= kShownBytes) return engine::Log::Printable(text);
  // The text is longer than kShownBytes here, so reading the byte at the cut is in range. If a
  // three-byte character starts at byte 198, byte 200 is its last one and the cut moves back to
  // 198.
  size_t cut = kShownBytes;
  // Back to the start of a UTF-8 character, so the cut never splits one.
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  // Escaping follows the cut, so an escape is never split; the result can be longer than
  // kShownBytes.
  return engine::Log::Printable(text.substr(0, cut)) + "...";
}

std::string Replay::LineError(const std::string& fileName, int line, const std::string& reason,
                              const std::string& source) {
  return fileName + ":" + std::to_string(line) + ": " + reason + ": " + Shown(source);
}

bool Replay::Load(const std::string& path, std::string& error, const ReplayLimits& limits) {
  // Cleared before reading, so a file that cannot be read does not leave the commands of an
  // earlier load behind.
  commands_.clear();
  fileName_ = path;
  std::string text;
  std::string readError;
  if (!engine::DataFolder::ReadFile(path, engine::FileKind::Replay, text, readError)) {
    error = "cannot read the " + readError;
    return false;
  }
  return Parse(text, path, error, limits);
}

// All or nothing: the first bad line discards the commands already read and returns false. Text
// with no commands is valid and gives an empty list.
bool Replay::Parse(const std::string& text, const std::string& fileName, std::string& error,
                   const ReplayLimits& limits) {
  commands_.clear();
  fileName_ = fileName;
  // For the default width of 1080 a column may lie from -10800 to 10800.
  const double maxX = 10.0 * limits.width;
  const double maxY = 10.0 * limits.height;
  const long long maxFrames = limits.MaxFrames();
  // Names the limit for the message; at 60 fps it reads "1 hour of app time at 60 fps (216000
  // frames)".
  const std::string budget = std::to_string(ReplayLimits::kBudgetSeconds / 3600) +
                             " hour of app time at " + std::to_string(limits.fps) + " fps (" +
                             std::to_string(maxFrames) + " frames)";
  long long totalFrames = 0;
  int lineNumber = 0;
  size_t lineStart = 0;
  while (lineStart < text.size()) {
    size_t lineEnd = text.find('\n', lineStart);
    // A last line without a newline runs to the end of the text; lineStart then passes the end and
    // the loop stops.
    if (lineEnd == std::string::npos) lineEnd = text.size();
    const std::string raw = text.substr(lineStart, lineEnd - lineStart);
    lineStart = lineEnd + 1;
    // Counted before empty lines are skipped, so the number matches the line in the file.
    ++lineNumber;
    // The comment goes first, so that trimming also removes the blanks in front of it. Messages
    // and command.source use the raw line and still show the comment.
    const std::string line = Trim(StripComment(raw));
    if (line.empty()) continue;
    const std::vector<std::string> words = SplitWords(line);
    // Returns false so that a caller can report and leave Parse in one statement.
    auto fail = [&](const std::string& reason) {
      error = LineError(fileName, lineNumber, reason, Trim(raw));
      commands_.clear();
      return false;
    };
    const Syntax* syntax = nullptr;
    // words[0] exists because the trimmed line is not empty and splitting uses the same blanks.
    for (const Syntax& s : kSyntax)
      if (words[0] == s.name) syntax = &s;
    if (!syntax) return fail("unknown command " + Quoted(words[0]));

    ReplayCommand command;
    command.op = syntax->op;
    command.line = lineNumber;
    command.source = Trim(raw);
    const std::string shape = syntax->shape;
    const std::string usage = std::string("usage: ") + syntax->usage;
    const size_t given = words.size() - 1;
    const bool endsWithText = shape.back() == 'T';
    const bool hasName = shape.front() == 'N';
    // A name or a rest of line may hold several words, so for those shapes the count is only a
    // minimum: "hold-node Main Menu 2" gives three arguments for the two letters of "Ns". The
    // other shapes need the exact count, and the check keeps the word index below in range.
    if (endsWithText ? given < shape.size() : hasName ? given < shape.size() : given != shape.size())
      return fail("wrong number of arguments (" + usage + ")");
    if (hasName) {
      // The name is everything between the command and the last argument.
      const std::string rest = RestAfterWords(line, 1);
      // The rest "Main Menu 2" is cut at its last blank, leaving "Main Menu". That blank exists
      // because at least two arguments were given, and the rest has no blanks at its end.
      command.text = Trim(rest.substr(0, rest.find_last_of(kBlanks)));
    }
    auto range = [](double lo, double hi) {
      return "from " + std::to_string(static_cast<long long>(lo)) + " to " +
             std::to_string(static_cast<long long>(hi));
    };
    for (size_t i = 0; i < shape.size(); ++i) {
      const char kind = shape[i];
      // After a name of several words the other arguments are counted from the end of the line.
      // For "hold-node Main Menu 2" there are 4 words and 2 letters, so the 's' at i = 1 takes
      // word 4 - 2 + 1 = 3, the "2".
      const size_t wordIndex = hasName ? words.size() - shape.size() + i : i + 1;
      const std::string& word = words[wordIndex];
      double value = 0.0;
      switch (kind) {
        case 'x':
        case 'y': {
          const double max = kind == 'x' ? maxX : maxY;
          if (!ParseNumber(word, value))
            return fail(Quoted(word) + " is not a number (" + usage + ")");
          if (value < -max || value > max)
            return fail(Quoted(word) + " is not a window " + (kind == 'x' ? "column " : "row ") +
                        range(-max, max) + " (" + usage + ")");
          command.numbers.push_back(value);
          break;
        }
        case 's':
          // The upper limit also keeps seconds times fps small enough for the integer conversion
          // in FramesOf.
          if (!ParseNumber(word, value) || value < 0.0 || value > ReplayLimits::kBudgetSeconds)
            return fail(Quoted(word) + " is not a number of seconds " +
                        range(0, ReplayLimits::kBudgetSeconds) + " (" + usage + ")");
          command.numbers.push_back(value);
          break;
        case 'n':
        case 'p':
          if (!ParseCount(word, kind == 'p' ? 1 : 0, maxFrames, value))
            return fail(Quoted(word) + " is not a number of frames " +
                        range(kind == 'p' ? 1 : 0, static_cast<double>(maxFrames)) + " (" +
                        usage + ")");
          command.numbers.push_back(value);
          break;
        case 'k':
          if (engine::KeyCodeFromName(word) == engine::KeyCode::None)
            return fail("unknown key " + Quoted(word) + " (a letter or Back)");
          command.text = word;
          break;
        case 'w':
          // The message below spells out the methods, so it has to follow any change to what
          // IsHostMethod accepts.
          if (syntax->op == ReplayOp::Host && !Driver::IsHostMethod(word))
            return fail("unknown host method " + Quoted(word) +
                        " (ActivateNewCategory or SaveNewImage)");
          command.text = word;
          break;
        case 'T':
          // For a host call text already holds the method, so the rest goes to argument. The skip
          // of i + 1 covers the command and the i arguments before this one.
          if (syntax->op == ReplayOp::Host)
            command.argument = RestAfterWords(line, i + 1);
          else
            command.text = RestAfterWords(line, i + 1);
          break;
        case 'N':
        default:
          break;
      }
    }
    if (syntax->op == ReplayOp::Screenshot || syntax->op == ReplayOp::Dump) {
      // The system would open another file than the one named: a NUL ends the name there.
      if (HasControlBytes(command.text)) return fail("the file name has control characters");
      if (command.text.size() > kMaxFileNameBytes)
        return fail("the file name is longer than " + std::to_string(kMaxFileNameBytes) +
                    " bytes");
    }
    // A command can pass its own range check and still fail here: "hold 5 5 3600" at 60 fps takes
    // 216002 frames, two over the limit. Checking after each addition also keeps the sum from
    // growing far past the limit.
    totalFrames += FramesOf(command, limits.fps);
    if (totalFrames > maxFrames) return fail("the replay runs longer than " + budget);
    commands_.push_back(std::move(command));
  }
  return true;
}

// Expects a command from this object's Parse: the numbers are read by position without a size
// check, and the error uses the stored file name. Success returns inside the switch; a case that
// breaks has failed and leaves its reason for the message at the end.
bool Replay::Execute(const ReplayCommand& c, Driver& driver, std::string& error) const {
  const auto& n = c.numbers;
  // The Driver takes coordinates as float but seconds as double, so waits and holds read n
  // directly.
  auto f = [&](size_t i) { return static_cast<float>(n[i]); };
  std::string reason;
  switch (c.op) {
    case ReplayOp::Frames: driver.Frames(static_cast<int>(n[0])); return true;
    case ReplayOp::Wait: driver.Wait(n[0]); return true;
    case ReplayOp::Down: driver.Down(f(0), f(1)); return true;
    case ReplayOp::Move: driver.Move(f(0), f(1)); return true;
    case ReplayOp::Up: driver.Up(f(0), f(1)); return true;
    case ReplayOp::Tap: driver.Tap(f(0), f(1)); return true;
    case ReplayOp::Drag: driver.Drag(f(0), f(1), f(2), f(3), static_cast<int>(n[4])); return true;
    case ReplayOp::Hold: driver.Hold(f(0), f(1), n[2]); return true;
    case ReplayOp::TapNode:
      if (driver.TapNode(c.text)) return true;
      reason = "no active node named " + Quoted(c.text) + " on screen";
      break;
    case ReplayOp::HoldNode:
      if (driver.HoldNode(c.text, n[0])) return true;
      reason = "no active node named " + Quoted(c.text) + " on screen";
      break;
    case ReplayOp::Key:
      if (driver.Key(c.text)) return true;
      reason = "unknown key " + Quoted(c.text);
      break;
    case ReplayOp::Host:
      // Host, Screenshot and Dump fill in the reason themselves, while the node and key calls
      // return only false and get theirs here.
      if (driver.Host(c.text, c.argument, reason)) return true;
      break;
    case ReplayOp::Screenshot:
      if (driver.Screenshot(c.text, reason)) return true;
      break;
    case ReplayOp::Dump:
      if (driver.Dump(c.text, reason)) return true;
      break;
  }
  error = LineError(fileName_, c.line, reason, c.source);
  return false;
}

bool Replay::Run(Driver& driver, std::string& error) const {
  for (const ReplayCommand& c : commands_) {
    // Asked before each command, since the one before may have made the app quit. The remaining
    // commands are then skipped and the run still counts as a success.
    if (driver.HasQuit()) return true;
    if (!Execute(c, driver, error)) return false;
  }
  return true;
}

}  // namespace app
