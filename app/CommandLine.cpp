// CommandLine: parsing and the help text. Values are checked for form and range here; whether a
// file can be read or a scene exists is decided later by the App.
#include "app/CommandLine.h"

#include <cctype>
#include <charconv>

#include "shell/SceneNames.h"

namespace app {
namespace {

// Accepts a string made up wholly of decimal digits. from_chars stops at the first other
// character, so "12x" parses as 12 but fails the test that ptr reached the end; a sign, a leading
// space or a number past 64 bits fails too. After false, out may already have changed, as it has
// with "12x", so callers must not use it.
bool ParseUnsigned(const std::string& text, uint64_t& out) {
  if (text.empty() || !std::isdigit(static_cast<unsigned char>(text[0]))) return false;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

// min and max must not be negative: they are compared as unsigned 64-bit values, where -1 would
// become the largest number. Comparing before narrowing keeps a value such as 4294967297 from
// wrapping to 1 and passing. out is written only on success.
bool ParseIntInRange(const std::string& text, int min, int max, int& out) {
  uint64_t value = 0;
  if (!ParseUnsigned(text, value) || value < static_cast<uint64_t>(min) ||
      value > static_cast<uint64_t>(max))
    return false;
  out = static_cast<int>(value);
  return true;
}

// Splits at the first x, so "1080x1920x2" leaves "1920x2" for the height and fails there. A
// missing side is an empty string, which fails as well. width may be set even though height is
// then refused.
bool ParseSize(const std::string& text, int& width, int& height) {
  const size_t x = text.find_first_of("xX");
  if (x == std::string::npos) return false;
  return ParseIntInRange(text.substr(0, x), 16, 16384, width) &&
         ParseIntInRange(text.substr(x + 1), 16, 16384, height);
}

// A language code as the locale names it: "en", "pt_BR", "zh-Hans".
bool IsLanguageCode(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && std::isalpha(static_cast<unsigned char>(text[i]))) ++i;
  // The leading language part has two or three letters, which also refuses an empty string and the
  // locale name "C".
  if (i < 2 || i > 3) return false;
  while (i < text.size()) {
    if (text[i] != '_' && text[i] != '-') return false;
    // Steps over the separator, so start is the first character of the part after it. For
    // "zh-Hans" the separator is at 2, start is 3 and the scan ends at 7, a part of length 4. A
    // trailing separator, as in "en_", gives length 0 and is refused below.
    size_t start = ++i;
    while (i < text.size() && std::isalnum(static_cast<unsigned char>(text[i]))) ++i;
    if (i - start < 2 || i - start > 8) return false;
  }
  return true;
}

}  // namespace

ParseStatus CommandLine::Parse(int argc, const char* const* argv, CommandLineOptions& options,
                               std::string& error) {
  std::vector<std::string> args;
  // argv[0] is the program's name, not an option, so copying starts at 1.
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  return Parse(args, options, error);
}

// Reads the arguments from left to right and stops at the first bad one, leaving in options what
// was read before it. A repeated option overwrites its earlier value. Help and Version are
// returned only once the whole line has parsed, so a bad option after --help is still an Error.
ParseStatus CommandLine::Parse(const std::vector<std::string>& args, CommandLineOptions& options,
                               std::string& error) {
  // Starts from the defaults, so a struct used for an earlier parse carries nothing over.
  options = CommandLineOptions{};
  // Kept apart from options.network, which holds a single choice and could not show that both
  // options were given.
  bool sawOnline = false;
  bool sawOffline = false;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string option = args[i];
    std::string value;
    bool hasInlineValue = false;
    // Only long options are split at '=', so "-h=1" stays whole and ends as an unknown option. The
    // first '=' divides: "--log=a=b" gives the option "--log" and the value "a=b".
    if (option.rfind("--", 0) == 0) {
      const size_t eq = option.find('=');
      if (eq != std::string::npos) {
        value = option.substr(eq + 1);
        option = option.substr(0, eq);
        hasInlineValue = true;
      }
    }
    // Takes the option's value: the part after '=' or the next argument.
    auto takeValue = [&](const char* what) -> bool {
      // The inline value may be empty, as in "--log="; each caller has to refuse that itself.
      if (hasInlineValue) return true;
      if (i + 1 >= args.size()) {
        error = option + " needs " + what;
        return false;
      }
      // Moves the loop's own index, so the value is not read again as an option. The next argument
      // is taken even when it begins with a dash.
      value = args[++i];
      return true;
    };
    auto flag = [&](bool& target) -> bool {
      if (hasInlineValue) {
        error = option + " takes no value";
        return false;
      }
      target = true;
      return true;
    };
    auto text = [&](const char* what, std::string& target) -> bool {
      if (!takeValue(what)) return false;
      // An empty string in the options stands for "not given", so an explicit empty value is
      // refused instead of silently selecting the default.
      if (value.empty()) {
        error = option + " needs " + what + ", got an empty value";
        return false;
      }
      target = value;
      return true;
    };

    bool ok = true;
    if (option == "--help" || option == "-h") {
      ok = flag(options.help);
    } else if (option == "--version") {
      ok = flag(options.version);
    } else if (option == "--headless") {
      ok = flag(options.headless);
    } else if (option == "--mute") {
      ok = flag(options.mute);
    } else if (option == "--touch") {
      ok = flag(options.touch);
    } else if (option == "--online") {
      ok = flag(sawOnline);
    } else if (option == "--offline") {
      ok = flag(sawOffline);
    } else if (option == "--data-dir") {
      ok = text("a folder", options.dataDir);
    } else if (option == "--replay") {
      ok = text("a replay file", options.replayFile);
    } else if (option == "--scene") {
      ok = text("a scene name", options.scene);
    } else if (option == "--category") {
      ok = text("a category name", options.category);
    } else if (option == "--log") {
      ok = text("a file", options.logFile);
    } else if (option == "--host-log") {
      ok = text("a file", options.hostLogFile);
    } else if (option == "--lang") {
      ok = takeValue("a language code");
      // takeValue is enough here, without the empty check of text, because IsLanguageCode refuses
      // an empty string.
      if (ok && !IsLanguageCode(value)) {
        error = "--lang needs a language code such as en or pt_BR, got \"" + value + "\"";
        ok = false;
      }
      if (ok) options.lang = value;
    } else if (option == "--size") {
      ok = takeValue("a size WxH");
      if (ok && !ParseSize(value, options.width, options.height)) {
        error = "--size needs WxH with each side 16..16384 pixels, got \"" + value + "\"";
        ok = false;
      }
    } else if (option == "--seed") {
      ok = takeValue("a number");
      if (ok && !ParseUnsigned(value, options.seed)) {
        error = "--seed needs a whole number 0.." + std::to_string(UINT64_MAX) + ", got \"" +
                value + "\"";
        ok = false;
      }
      // Recorded apart from the number because --seed 1 equals the default: in a window,
      // App::Start keeps a given seed but replaces one that was not given with a random one.
      options.hasSeed = ok;
    } else if (option == "--fps") {
      ok = takeValue("a number");
      if (ok && !ParseIntInRange(value, 1, 1000, options.fps)) {
        error = "--fps needs a whole number 1..1000, got \"" + value + "\"";
        ok = false;
      }
    } else if (option.rfind("-", 0) == 0) {
      // Has to follow the known options, since the test matches whatever begins with a dash.
      error = "unknown option " + option + " (see --help)";
      ok = false;
    } else {
      error = "unexpected argument \"" + option + "\" (see --help)";
      ok = false;
    }
    if (!ok) return ParseStatus::Error;
  }
  // Checked after the loop, so the order of the two does not matter and repeating one of them is
  // allowed. The conflict is an error even when --help is present.
  if (sawOnline && sawOffline) {
    error = "--online and --offline cannot be used together";
    return ParseStatus::Error;
  }
  options.network = sawOnline ? Network::Online : sawOffline ? Network::Offline : Network::Default;
  // Help wins when both --help and --version are given.
  if (options.help) return ParseStatus::Help;
  if (options.version) return ParseStatus::Version;
  return ParseStatus::Run;
}

std::string CommandLine::HelpText() {
  // The default scene as App::DefaultSceneName chooses it.
  using shell::SceneNames;
  // Built from the SceneNames constants, so the help follows a renamed scene. Beginning with a
  // std::string makes each + join strings.
  const std::string scene = std::string("  --scene NAME      the first scene to load (default \"") +
                            SceneNames::StartScene + "\" when the app has it,\n" +
                            "                    else \"" + SceneNames::MainScene +
                            "\", the drawing screen; \"" + SceneNames::Demo +
                            "\" is the engine demo)\n";
  // The adjacent literals merge into two blocks, with the scene entry joined between them by +.
  // Descriptions start at column 20, and continuation lines are indented to match.
  return "Usage: mandalight [OPTION]...\n"
         "Mandalight: a kaleidoscope drawing app: glowing strokes drawn in 1 to 32 rotated copies.\n"
         "\n"
         "Options:\n"
         "  --data-dir DIR    keep preferences and works in DIR\n"
         "                    (default $XDG_DATA_HOME/mandalight or ~/.local/share/mandalight)\n"
         "  --size WxH        screen size in pixels (headless default 1080x1920; windowed default\n"
         "                    a portrait window that fits the display)\n"
         "  --headless        run offscreen with a fixed frame clock and no audio device\n"
         "  --replay FILE     run the commands of a replay file, then quit\n"
         "  --touch           the replay's pointer commands touch the screen with one finger\n"
         "                    instead of pressing mouse button 0\n"
         "  --seed N          seed the app's random source (default 1 headless, random windowed)\n"
         "  --fps N           headless frame clock: each frame advances app time by 1/N s\n"
         "                    (default 60)\n" +
         scene +
         "  --lang CODE       the device language (default: the locale of the environment)\n"
         "  --online          behave as if the internet can be reached\n"
         "  --offline         behave as if it cannot (the default headless; in a window\n"
         "                    a default route on an interface that is up decides)\n"
         "  --category NAME   let the host activate a new category at start\n"
         "  --mute            start with sound off\n"
         "  --log FILE        write the debug log to FILE, one line per message\n"
         "  --host-log FILE   write every call into the host to FILE, one JSON object per line\n"
         "  --help            show this help and exit\n"
         "  --version         show the version and exit\n"
         "\n"
         "Exit status: 0 on success, 1 when the app cannot start, 2 for a bad command line,\n"
         "a replay line that cannot be read, or an unknown scene.\n";
}

// Ends with its own newline, as HelpText does.
std::string CommandLine::VersionText() { return std::string("mandalight ") + MANDALIGHT_VERSION + "\n"; }

}  // namespace app
