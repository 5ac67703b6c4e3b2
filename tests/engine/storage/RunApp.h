// RunApp: runs the real mandalight binary headless on a data folder, in a working folder, and
// gives back its exit code and what it printed, so that storage faults seen in the app are
// checked in the app.
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace enginetest {

struct AppRun {
  int exitCode = -1;  // -1 when the app did not exit by itself (a signal, an abort)
  std::string out;
  std::string err;
};

inline std::string ShellQuote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

inline std::string ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// mandalight --headless --size 360x640 --data-dir dataDir <more>, run in workDir.
inline AppRun RunApp(const std::string& workDir, const std::string& dataDir,
                     const std::vector<std::string>& more = {}) {
  std::string command = "cd " + ShellQuote(workDir) + " && " + ShellQuote(MANDALIGHT_BINARY) +
                        " --headless --size 360x640 --data-dir " + ShellQuote(dataDir);
  for (const std::string& a : more) {
    command.push_back(' ');  // appended: GCC 12 at -O3 warns falsely (-Wrestrict) on " " + string
    command.append(ShellQuote(a));
  }
  const std::string out = workDir + "/app-stdout.txt";
  const std::string err = workDir + "/app-stderr.txt";
  command += " >" + ShellQuote(out) + " 2>" + ShellQuote(err);
  const int status = std::system(command.c_str());
  AppRun run;
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  // The shell reports a child killed by a signal as 128 + the signal.
  if (run.exitCode > 128) run.exitCode = -1;
  run.out = ReadWhole(out);
  run.err = ReadWhole(err);
  std::remove(out.c_str());
  std::remove(err.c_str());
  return run;
}

}  // namespace enginetest
