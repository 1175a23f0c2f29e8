// SIGTERM and SIGINT as an event the backend can wait for, without a descriptor of their own (the
// program must end cleanly also when it may open no more files): the handler only sets a flag,
// and the backend waits in Poll, which lets the signals in only while it blocks, so that one that
// comes just before the wait is not missed. The first signal asks the program to end cleanly;
// the handler is then reset, so a second signal ends the process at once.
#pragma once

#include <poll.h>

namespace wl {

class StopSignals {
public:
    StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;
    ~StopSignals();

    // True once when a signal came since the last call.
    bool Take();
    // As poll(), but it returns 0 at once when a signal came and was not taken yet, and -1 with
    // EINTR when one comes during the wait.
    int Poll(pollfd* fds, nfds_t count, int timeoutMs);
};

} // namespace wl
