// main: the mandalight program. Parses the command line and hands over to the App; nothing else
// lives here, so tests run the very same program through the App and the harness.
#include <cstdio>

#include "app/App.h"
#include "app/CommandLine.h"
#include "engine/core/Log.h"

int main(int argc, char** argv) {
  app::CommandLineOptions options;
  std::string error;
  switch (app::CommandLine::Parse(argc, argv, options, error)) {
    case app::ParseStatus::Help:
      std::fputs(app::CommandLine::HelpText().c_str(), stdout);
      return 0;
    case app::ParseStatus::Version:
      std::fputs(app::CommandLine::VersionText().c_str(), stdout);
      return 0;
    case app::ParseStatus::Error:
      engine::Log::Error(error);
      return app::CommandLine::kUsageExitCode;
    case app::ParseStatus::Run:
      break;
  }
  app::App app;
  return app.Run(options);
}
