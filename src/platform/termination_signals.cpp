/*
 * Takes the three ending signals synchronously, by poll, by wait or on a detached thread; Block
 * and both waits share one set, so what is blocked is what is taken.
 */
#include "platform/termination_signals.h"

#include <pthread.h>
#include <signal.h>

#include <cerrno>
#include <ctime>
#include <thread>

namespace bittiler::termination_signals {
namespace {

sigset_t Signals() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGTERM);
  sigaddset(&set, SIGHUP);
  sigaddset(&set, SIGINT);
  return set;
}

}  // namespace

void Block() {
  const sigset_t set = Signals();
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

int TakePending() {
  const sigset_t set = Signals();
  const timespec now{0, 0};
  for (;;) {
    const int signal = sigtimedwait(&set, nullptr, &now);
    if (signal > 0) return signal;
    // EINTR means another signal's handler broke in, so it asks again; a timeout gives 0.
    if (errno != EINTR) return 0;
  }
}

int Await() {
  const sigset_t set = Signals();
  for (;;) {
    int signal = 0;
    if (sigwait(&set, &signal) == 0) return signal;
  }
}

void Watch(void (*deliver)(int signal)) {
  std::thread([deliver] {
    for (;;) deliver(Await());
  }).detach();
}

}  // namespace bittiler::termination_signals
