/*
 * The handler just stores the signal's number, which Received hands to whoever polls it.
 */
#include "app/stop_signals.h"

#include <csignal>

namespace {
// A handler can write this type in one piece, and volatile makes each poll read it afresh.
volatile std::sig_atomic_t received = 0;

extern "C" void Note(int signal) { received = signal; }
}  // namespace

void StopSignals::Install() {
  received = 0;
  struct sigaction stop {};
  stop.sa_handler = &Note;
  stop.sa_flags = SA_RESETHAND;  // the second signal takes its default course
  sigemptyset(&stop.sa_mask);
  sigaction(SIGINT, &stop, nullptr);
  sigaction(SIGTERM, &stop, nullptr);
  std::signal(SIGPIPE, SIG_IGN);
}

int StopSignals::Received() { return received; }
