#include "ui/platform/engine/stop_signals.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace wl {

namespace {

volatile sig_atomic_t writeFd = -1;

void OnStopSignal(int) {
    const int saved = errno;
    const char byte = 1;
    if (writeFd >= 0) {
        [[maybe_unused]] const ssize_t written = write(writeFd, &byte, 1);
    }
    errno = saved;
}

} // namespace

StopSignals::StopSignals() {
    int fds[2] = {-1, -1};
    if (pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) {
        return;
    }
    readFd = fds[0];
    writeFd = fds[1];
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    // Restarted calls keep Xlib's reads whole; the poll loop wakes up on the pipe instead.
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

StopSignals::~StopSignals() {
    if (readFd < 0) {
        return;
    }
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    const int fd = writeFd;
    writeFd = -1;
    close(fd);
    close(readFd);
}

bool StopSignals::Take() {
    if (readFd < 0) {
        return false;
    }
    char bytes[16];
    bool came = false;
    while (read(readFd, bytes, sizeof(bytes)) > 0) {
        came = true;
    }
    return came;
}

} // namespace wl
