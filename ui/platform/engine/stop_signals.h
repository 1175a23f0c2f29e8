// SIGTERM and SIGINT as an event the backend can wait for: the handler only writes a byte to a
// pipe, which the backend polls beside the X connection. The first signal asks the program to
// end cleanly; the handler is then reset, so a second signal ends the process at once.
#pragma once

namespace wl {

class StopSignals {
public:
    StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;
    ~StopSignals();

    // The descriptor that becomes readable when a signal came; -1 when none could be made.
    int ReadableFd() const { return readFd; }
    // True once when a signal came since the last call.
    bool Take();

private:
    int readFd = -1;
};

} // namespace wl
