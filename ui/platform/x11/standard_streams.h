// Descriptors 0, 1 and 2 taken before anything else opens a file or a connection. A program
// started with one of them closed would otherwise hand that number to the next thing it opens,
// and the first warning a library writes to "standard error" would go into, say, the X socket.
#pragma once

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace wl {

inline void OpenStandardStreams() {
    for (int fd = 0; fd <= 2; ++fd) {
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) {
            continue;
        }
        // The lowest free number is this one. Without /dev/null a directory holds the place:
        // reads and writes on it fail, as they would on the closed descriptor.
        if (open("/dev/null", O_RDWR | O_NOCTTY) < 0) {
            open("/", O_RDONLY | O_DIRECTORY);
        }
    }
}

} // namespace wl
