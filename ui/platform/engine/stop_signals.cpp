#include "ui/platform/engine/stop_signals.h"

#include <csignal>
#include <ctime>
#include <pthread.h>

namespace wl {

namespace {

volatile sig_atomic_t stopCame = 0;

void OnStopSignal(int) {
    stopCame = 1;
}

void SetStopHandler(void (*handler)(int), int flags) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = flags;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

sigset_t StopSet() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGINT);
    return set;
}

} // namespace

StopSignals::StopSignals() {
    stopCame = 0;
    // Restarted calls keep Xlib's reads whole; Poll is never restarted and wakes up instead.
    SetStopHandler(OnStopSignal, SA_RESTART | SA_RESETHAND);
}

StopSignals::~StopSignals() {
    SetStopHandler(SIG_DFL, 0);
}

bool StopSignals::Take() {
    if (stopCame == 0) {
        return false;
    }
    // A second signal between the test and this reset finds the handler reset: it ends the
    // process, so nothing is lost here.
    stopCame = 0;
    return true;
}

namespace {

// The type of ppoll's time limit, as its declaration names it.
template <typename Fds, typename Count, typename Limit, typename Mask>
Limit PollLimitOf(int (*)(Fds, Count, const Limit*, Mask));
using PollLimit = decltype(PollLimitOf(ppoll));

} // namespace

int StopSignals::Poll(pollfd* fds, nfds_t count, int timeoutMs) {
    // The signals are held back from the test of the flag until ppoll lets them in atomically:
    // one that comes in between wakes the wait instead of being noticed only after it.
    const sigset_t stops = StopSet();
    sigset_t before;
    pthread_sigmask(SIG_BLOCK, &stops, &before);
    int ready = 0;
    if (stopCame == 0) {
        sigset_t during = before;
        sigdelset(&during, SIGTERM);
        sigdelset(&during, SIGINT);
        PollLimit wait{timeoutMs / 1000, static_cast<long>(timeoutMs % 1000) * 1000000L};
        ready = ppoll(fds, count, timeoutMs >= 0 ? &wait : nullptr, &during);
    }
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    return ready;
}

} // namespace wl
