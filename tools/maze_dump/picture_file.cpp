#include "tools/maze_dump/picture_file.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#ifdef _WIN32
#include <io.h>
#include <process.h>

#include "ui/platform_api.h"
#else
#include <unistd.h>
#endif

namespace {

namespace fs = std::filesystem;

#ifdef _WIN32
constexpr int kCreateFlags = _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY;
int OpenNew(const char* name) {
    return _open(name, kCreateFlags, _S_IREAD | _S_IWRITE);
}
int ProcessId() {
    return _getpid();
}
// The C runtime's rename refuses an existing target.
bool ReplaceFile(const std::string& from, const std::string& to) {
    if (MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING) != 0) {
        return true;
    }
    errno = EACCES;
    return false;
}
#else
int OpenNew(const char* name) {
    return open(name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
}
int ProcessId() {
    return static_cast<int>(getpid());
}
bool ReplaceFile(const std::string& from, const std::string& to) {
    return std::rename(from.c_str(), to.c_str()) == 0;
}
#endif

std::string Reason() {
    return errno != 0 ? std::strerror(errno) : "unknown error";
}

// The file a path names once symbolic links are followed; the path itself when it names none.
std::string Resolved(const std::string& path) {
    std::error_code error;
    const fs::path absolute = fs::absolute(fs::path(path), error);
    const fs::path real = error ? fs::path(path) : fs::weakly_canonical(absolute, error);
    return error ? path : real.string();
}

} // namespace

cPictureFile::cPictureFile(std::string pathGiven) : path(std::move(pathGiven)) {
    target = Resolved(path);
    std::error_code error;
    const fs::file_status status = fs::status(target, error);
    if (fs::is_directory(status)) {
        problem = "it is a folder";
        return;
    }
    if (fs::exists(status) && !fs::is_regular_file(status)) {
        // A device or a pipe (/dev/stdout, /dev/null) cannot be replaced; it is written as it is.
        errno = 0;
        stream = std::fopen(target.c_str(), "wb");
        if (stream == nullptr) {
            problem = Reason();
        }
        return;
    }
    // Beside the target, so that the rename stays on one file system and cannot be half done.
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = target + ".tmp" + std::to_string(ProcessId()) + "-" + std::to_string(attempt);
        errno = 0;
        fd = OpenNew(temporary.c_str());
        if (fd < 0 && errno != EEXIST) {
            break;
        }
    }
    if (fd < 0) {
        temporary.clear();
        problem = Reason();
        return;
    }
#ifdef _WIN32
    stream = _fdopen(fd, "wb");
#else
    stream = fdopen(fd, "wb");
#endif
    if (stream == nullptr) {
        problem = Reason();
#ifdef _WIN32
        _close(fd);
#else
        close(fd);
#endif
    }
}

cPictureFile::~cPictureFile() {
    if (stream != nullptr) {
        std::fclose(stream);
    }
    if (!temporary.empty()) {
        std::remove(temporary.c_str());
    }
}

void cPictureFile::Failed(const std::string& what) {
    if (problem.empty()) {
        problem = what;
    }
}

bool cPictureFile::Commit() {
    if (stream == nullptr || !problem.empty()) {
        Failed("not written");
        return false;
    }
    errno = 0;
    // Each step's result is looked at: some C runtimes report a failed write only in the result
    // of the call that made it, others only in the error flag or at the flush.
    const bool flushed = std::fflush(stream) == 0 && std::ferror(stream) == 0;
    const std::string flushReason = Reason();
    const bool closed = std::fclose(stream) == 0;
    stream = nullptr;
    if (!flushed || !closed) {
        Failed(flushed ? Reason() : flushReason);
        return false;
    }
    if (temporary.empty()) {
        return true; // written in place
    }
    errno = 0;
    if (!ReplaceFile(temporary, target)) {
        Failed(Reason());
        return false;
    }
    temporary.clear();
    return true;
}

bool SamePicturePath(const std::string& a, const std::string& b) {
    std::error_code error;
    if (fs::equivalent(a, b, error) && !error) {
        return true;
    }
    return Resolved(a) == Resolved(b);
}
