// QuitSignals: the handler writes one sig_atomic_t; everything else happens in the frame loop.
#include "engine/backend/QuitSignals.h"

#include <signal.h>

#include <csignal>

namespace engine {
namespace {

volatile std::sig_atomic_t received = 0;
constexpr int kSignals[] = {SIGINT, SIGTERM};
struct sigaction previous[2];
bool installed = false;

extern "C" void OnQuitSignal(int signal) { received = signal; }

}  // namespace

void QuitSignals::Install() {
  if (installed) return;
  received = 0;
  struct sigaction action = {};
  action.sa_handler = OnQuitSignal;
  sigemptyset(&action.sa_mask);
  // No SA_RESTART: a blocking call returns early and the loop gets to see the request.
  action.sa_flags = SA_RESETHAND;
  for (int i = 0; i < 2; ++i) sigaction(kSignals[i], &action, &previous[i]);
  installed = true;
}

void QuitSignals::Restore() {
  if (!installed) return;
  for (int i = 0; i < 2; ++i) sigaction(kSignals[i], &previous[i], nullptr);
  installed = false;
  received = 0;
}

int QuitSignals::Take() {
  const int signal = received;
  received = 0;
  return signal;
}

const char* QuitSignals::Name(int signal) {
  return signal == SIGINT ? "SIGINT" : signal == SIGTERM ? "SIGTERM" : "a signal";
}

}  // namespace engine
