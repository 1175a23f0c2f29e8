// Reading the random device. Whatever sits at its path (a FIFO without a writer, a device with
// nothing ready) must not hold up start-up: the seeding has fallbacks for a short read.
#include "model/random.h"

#if defined(_WIN32)
#include <cstdio>
#include <memory>
#else
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#endif

#if defined(_WIN32)

std::size_t ReadDeviceFile(const char* path, unsigned char* buffer, std::size_t size) {
    struct cFileCloser {
        void operator()(std::FILE* file) const noexcept { std::fclose(file); }
    };
    std::unique_ptr<std::FILE, cFileCloser> file(std::fopen(path, "rb"));
    if (!file) {
        return 0;
    }
    return std::fread(buffer, 1, size, file.get());
}

#else

namespace {

class cDescriptor {
public:
    explicit cDescriptor(int opened) : fd(opened) {}
    cDescriptor(const cDescriptor&) = delete;
    cDescriptor& operator=(const cDescriptor&) = delete;
    ~cDescriptor() {
        if (fd >= 0) {
            close(fd);
        }
    }
    int Get() const { return fd; }

private:
    int fd;
};

} // namespace

std::size_t ReadDeviceFile(const char* path, unsigned char* buffer, std::size_t size) {
    // Non-blocking, so that neither the opening (a FIFO waits for a writer) nor a read waits.
    const cDescriptor file(open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.Get() < 0) {
        return 0;
    }
    std::size_t got = 0;
    while (got < size) {
        const ssize_t n = read(file.Get(), buffer + got, size - got);
        if (n > 0) {
            got += static_cast<std::size_t>(n);
        } else if (n == 0 || errno != EINTR) {
            break; // the end, nothing ready now (EAGAIN), or a directory
        }
    }
    return got;
}

#endif
