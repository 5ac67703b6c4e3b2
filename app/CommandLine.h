// CommandLine: the options of the mandalight program and their parser. The command line is a
// public interface (scripts, tests and bug reports use it), so every option is listed in
// HelpText and a bad value is a clear message with exit code 2. It only reads the arguments;
// checking that files and folders exist is the App's job.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace app {

enum class Network { Default, Online, Offline };

struct CommandLineOptions {
  std::string dataDir;      // empty: the default persistent data folder
  int width = 0;            // screen pixels; 0: the backend's default
  int height = 0;
  bool headless = false;
  std::string replayFile;
  bool touch = false;  // replay pointer commands touch with one finger, not mouse button 0
  uint64_t seed = 1;
  bool hasSeed = false;     // --seed was given
  int fps = 60;             // headless frame clock, frames per second of app time
  std::string scene;        // empty: the default first scene
  std::string lang;         // empty: the locale of the environment
  Network network = Network::Default;
  std::string category;     // a category the host activates at start
  bool mute = false;
  std::string logFile;
  std::string hostLogFile;
  bool help = false;
  bool version = false;
};

enum class ParseStatus { Run, Help, Version, Error };

class CommandLine {
 public:
  // Parses argv[1..argc-1] into options; on Error, error holds a one-line message.
  static ParseStatus Parse(int argc, const char* const* argv, CommandLineOptions& options,
                           std::string& error);
  static ParseStatus Parse(const std::vector<std::string>& args, CommandLineOptions& options,
                           std::string& error);
  static std::string HelpText();
  static std::string VersionText();
  static constexpr int kUsageExitCode = 2;  // bad command line, bad replay line, unknown scene
};

}  // namespace app
