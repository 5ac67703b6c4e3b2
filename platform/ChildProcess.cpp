// ChildProcess: posix_spawnp with a pipe for the output, poll for the time limit, SIGKILL to
// the child's process group when it runs over.
#include "platform/ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

extern char** environ;

namespace platform {
namespace {

using Clock = std::chrono::steady_clock;

// Milliseconds left until deadline, at least 0 and at most 50, so that a cancel is seen soon.
int SliceMs(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
  return static_cast<int>(std::clamp<long long>(left.count(), 0, 50));
}

bool Over(Clock::time_point deadline, const std::atomic<bool>* cancel) {
  return Clock::now() >= deadline || (cancel && cancel->load());
}

}  // namespace

ChildResult ChildProcess::Run(const std::vector<std::string>& argv, double timeLimit,
                              const std::atomic<bool>* cancel) {
  ChildResult result;
  if (argv.empty() || argv[0].empty()) {
    result.error = "no program to run";
    return result;
  }
  int pipeFds[2] = {-1, -1};
  if (::pipe2(pipeFds, O_CLOEXEC) != 0) {
    result.error = std::string("cannot make a pipe: ") + std::strerror(errno);
    return result;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 2);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  // A group of its own, so that the time limit also ends whatever it started; default signal
  // handling and no blocked signals, whatever the app set up for itself.
  sigset_t all;
  sigset_t none;
  sigfillset(&all);
  sigemptyset(&none);
  posix_spawnattr_setsigdefault(&attributes, &all);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setpgroup(&attributes, 0);
  posix_spawnattr_setflags(&attributes,
                           POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = -1;
  const int spawnError = posix_spawnp(&pid, args[0], &actions, &attributes, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  ::close(pipeFds[1]);
  if (spawnError != 0) {
    ::close(pipeFds[0]);
    result.error = "cannot run " + argv[0] + ": " + std::strerror(spawnError);
    return result;
  }
  result.started = true;
  const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                           std::chrono::duration<double>(std::max(timeLimit, 0.0)));
  // Output is read while the program runs; it ends when the program has exited (a program that
  // leaves something running with the pipe open is not waited for) or at the time limit.
  bool open = true;
  bool exited = false;
  int status = 0;
  char buffer[4096];
  const auto readSome = [&](int timeoutMs) {
    pollfd p{pipeFds[0], POLLIN, 0};
    const int ready = ::poll(&p, 1, timeoutMs);
    if (ready <= 0) return false;
    const ssize_t n = ::read(pipeFds[0], buffer, sizeof(buffer));
    if (n > 0) {
      const size_t room = kMaxOutput - std::min(kMaxOutput, result.output.size());
      result.output.append(buffer, std::min(room, static_cast<size_t>(n)));
      return true;
    }
    if (n == 0 || errno != EINTR) open = false;
    return false;
  };
  while (!exited && !Over(deadline, cancel)) {
    if (open)
      readSome(SliceMs(deadline));
    else
      std::this_thread::sleep_for(std::chrono::milliseconds(std::clamp(SliceMs(deadline), 1, 10)));
    const pid_t done = ::waitpid(pid, &status, WNOHANG);
    if (done == pid) exited = true;
    if (done < 0 && errno != EINTR && errno != EAGAIN) break;
  }
  if (exited)
    while (open && readSome(0)) {
    }
  ::close(pipeFds[0]);
  if (!exited) {
    ::kill(-pid, SIGKILL);
    ::kill(pid, SIGKILL);
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    result.timedOut = true;
    result.error = argv[0] + " did not finish within " + std::to_string(timeLimit) + " s";
    return result;
  }
  if (WIFEXITED(status)) {
    result.exitCode = WEXITSTATUS(status);
    if (result.exitCode != 0)
      result.error = argv[0] + " exited with " + std::to_string(result.exitCode);
  } else {
    result.error = argv[0] + " ended by signal " + std::to_string(WTERMSIG(status));
  }
  return result;
}

std::string ChildProcess::FindOnPath(const std::string& name) {
  if (name.empty() || name.find('/') != std::string::npos) return {};
  const char* path = std::getenv("PATH");
  std::string folders = path ? path : "";
  size_t begin = 0;
  while (begin <= folders.size()) {
    size_t end = folders.find(':', begin);
    if (end == std::string::npos) end = folders.size();
    const std::string folder = folders.substr(begin, end - begin);
    const std::string candidate = (folder.empty() ? std::string(".") : folder) + "/" + name;
    struct stat st {};
    if (::stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
        ::access(candidate.c_str(), X_OK) == 0)
      return candidate;
    begin = end + 1;
  }
  return {};
}

}  // namespace platform
