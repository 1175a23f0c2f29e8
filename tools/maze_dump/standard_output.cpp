#include "tools/maze_dump/standard_output.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

cStandardOutput::cStandardOutput() {
#ifndef _WIN32
    for (int fd = 0; fd <= 2; ++fd) {
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) {
            continue;
        }
        closed = closed || fd == 1;
        const int null = open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
        if (null >= 0 && null != fd) {
            close(null); // not expected: the numbers below fd are open by now
        }
    }
#endif
}

bool cStandardOutput::Fail() {
    if (problem.empty()) {
        problem = closed ? "it is closed" : (errno != 0 ? std::strerror(errno) : "write error");
    }
    return false;
}

bool cStandardOutput::Write(const std::string& text) {
    if (!problem.empty() || closed) {
        return Fail();
    }
    errno = 0;
    // The result of each call is looked at: one C runtime reports a failed write only there,
    // while its later flush succeeds.
    if (std::fputs(text.c_str(), stdout) < 0 || std::ferror(stdout) != 0) {
        return Fail();
    }
    return true;
}

bool cStandardOutput::Finish() {
    if (!problem.empty()) {
        return false;
    }
    errno = 0;
    if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
        return Fail();
    }
    return true;
}
