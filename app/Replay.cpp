// Replay: parsing by a table of command shapes, then execution through the Driver.
#include "app/Replay.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include "app/Driver.h"
#include "engine/input/Input.h"

namespace app {
namespace {

// The shape of a command's arguments, one letter each:
//   x any number   s seconds (>= 0)   n frames (>= 0)   p frames (>= 1)
//   k a key name   w one word         T the rest of the line (a name or a file; spaces allowed)
//   N a name (the rest of the line but the last argument)
struct Syntax {
  const char* name;
  ReplayOp op;
  const char* shape;
  const char* usage;
};

constexpr Syntax kSyntax[] = {
    {"frames", ReplayOp::Frames, "n", "frames N"},
    {"wait", ReplayOp::Wait, "s", "wait S"},
    {"down", ReplayOp::Down, "xx", "down X Y"},
    {"move", ReplayOp::Move, "xx", "move X Y"},
    {"up", ReplayOp::Up, "xx", "up X Y"},
    {"tap", ReplayOp::Tap, "xx", "tap X Y"},
    {"drag", ReplayOp::Drag, "xxxxp", "drag X1 Y1 X2 Y2 N"},
    {"tap-node", ReplayOp::TapNode, "T", "tap-node NAME"},
    {"hold", ReplayOp::Hold, "xxs", "hold X Y S"},
    {"hold-node", ReplayOp::HoldNode, "Ns", "hold-node NAME S"},
    {"key", ReplayOp::Key, "k", "key NAME"},
    {"host", ReplayOp::Host, "wT", "host METHOD ARG"},
    {"screenshot", ReplayOp::Screenshot, "T", "screenshot FILE"},
    {"dump", ReplayOp::Dump, "T", "dump FILE"},
};

constexpr long long kMaxFrames = 10'000'000;  // a sanity bound on one command's frames

std::vector<std::string> SplitWords(const std::string& text) {
  std::vector<std::string> words;
  std::istringstream in(text);
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

std::string Trim(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  const size_t last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

// The line without its comment: '#' at the start or after a blank begins one.
std::string StripComment(const std::string& line) {
  for (size_t i = 0; i < line.size(); ++i)
    if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t'))
      return line.substr(0, i);
  return line;
}

bool ParseNumber(const std::string& word, double& out) {
  const char* end = word.data() + word.size();
  auto [ptr, ec] = std::from_chars(word.data(), end, out);
  return ec == std::errc() && ptr == end && std::isfinite(out);
}

bool ParseCount(const std::string& word, long long min, double& out) {
  long long value = 0;
  const char* end = word.data() + word.size();
  auto [ptr, ec] = std::from_chars(word.data(), end, value);
  if (ec != std::errc() || ptr != end || value < min || value > kMaxFrames) return false;
  out = static_cast<double>(value);
  return true;
}

// The text after the first `skip` words of a line, trimmed.
std::string RestAfterWords(const std::string& line, size_t skip) {
  size_t pos = 0;
  for (size_t i = 0; i < skip; ++i) {
    pos = line.find_first_not_of(" \t", pos);
    pos = line.find_first_of(" \t", pos);
    if (pos == std::string::npos) return {};
  }
  return Trim(line.substr(pos));
}

}  // namespace

std::string Replay::LineError(const std::string& fileName, int line, const std::string& reason,
                              const std::string& source) {
  return fileName + ":" + std::to_string(line) + ": " + reason + ": " + source;
}

bool Replay::Load(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read the replay file " + path;
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return Parse(text.str(), path, error);
}

bool Replay::Parse(const std::string& text, const std::string& fileName, std::string& error) {
  commands_.clear();
  fileName_ = fileName;
  std::istringstream in(text);
  int lineNumber = 0;
  for (std::string raw; std::getline(in, raw);) {
    ++lineNumber;
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    const std::string line = Trim(StripComment(raw));
    if (line.empty()) continue;
    const std::vector<std::string> words = SplitWords(line);
    auto fail = [&](const std::string& reason) {
      error = LineError(fileName, lineNumber, reason, Trim(raw));
      commands_.clear();
      return false;
    };
    const Syntax* syntax = nullptr;
    for (const Syntax& s : kSyntax)
      if (words[0] == s.name) syntax = &s;
    if (!syntax) return fail("unknown command \"" + words[0] + "\"");

    ReplayCommand command;
    command.op = syntax->op;
    command.line = lineNumber;
    command.source = Trim(raw);
    const std::string shape = syntax->shape;
    const std::string usage = std::string("usage: ") + syntax->usage;
    const size_t given = words.size() - 1;
    const bool endsWithText = shape.back() == 'T';
    const bool hasName = shape.front() == 'N';
    if (endsWithText ? given < shape.size() : hasName ? given < shape.size() : given != shape.size())
      return fail("wrong number of arguments (" + usage + ")");
    if (hasName) {
      // The name is everything between the command and the last argument.
      const std::string rest = RestAfterWords(line, 1);
      command.text = Trim(rest.substr(0, rest.find_last_of(" \t")));
    }
    for (size_t i = 0; i < shape.size(); ++i) {
      const char kind = shape[i];
      const size_t wordIndex = hasName ? words.size() - shape.size() + i : i + 1;
      const std::string& word = words[wordIndex];
      double value = 0.0;
      switch (kind) {
        case 'x':
          if (!ParseNumber(word, value)) return fail("\"" + word + "\" is not a number (" + usage + ")");
          command.numbers.push_back(value);
          break;
        case 's':
          if (!ParseNumber(word, value) || value < 0.0)
            return fail("\"" + word + "\" is not a number of seconds (" + usage + ")");
          command.numbers.push_back(value);
          break;
        case 'n':
        case 'p':
          if (!ParseCount(word, kind == 'p' ? 1 : 0, value))
            return fail("\"" + word + "\" is not a number of frames " +
                        (kind == 'p' ? "from 1" : "from 0") + " (" + usage + ")");
          command.numbers.push_back(value);
          break;
        case 'k':
          if (engine::KeyCodeFromName(word) == engine::KeyCode::None)
            return fail("unknown key \"" + word + "\" (a letter or Back)");
          command.text = word;
          break;
        case 'w':
          if (syntax->op == ReplayOp::Host && !Driver::IsHostMethod(word))
            return fail("unknown host method \"" + word + "\" (ActivateNewCategory or SaveNewImage)");
          command.text = word;
          break;
        case 'T':
          if (syntax->op == ReplayOp::Host)
            command.argument = RestAfterWords(line, i + 1);
          else
            command.text = RestAfterWords(line, i + 1);
          break;
        case 'N':
          break;
        default:
          break;
      }
    }
    commands_.push_back(std::move(command));
  }
  return true;
}

bool Replay::Execute(const ReplayCommand& c, Driver& driver, std::string& error) const {
  const auto& n = c.numbers;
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
      reason = "no active node named \"" + c.text + "\" on screen";
      break;
    case ReplayOp::HoldNode:
      if (driver.HoldNode(c.text, n[0])) return true;
      reason = "no active node named \"" + c.text + "\" on screen";
      break;
    case ReplayOp::Key:
      if (driver.Key(c.text)) return true;
      reason = "unknown key \"" + c.text + "\"";
      break;
    case ReplayOp::Host:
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
    if (driver.HasQuit()) return true;
    if (!Execute(c, driver, error)) return false;
  }
  return true;
}

}  // namespace app
