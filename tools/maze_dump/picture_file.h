// A picture file that is whole or absent: it is written to a temporary file beside the target
// and renamed into place only once it is complete, so that a failed run leaves an existing file
// as it was and never a cut-off or mixed one. A path that names a device or a pipe is written
// directly: there is nothing there to keep.
#pragma once

#include <cstdio>
#include <string>

class cPictureFile {
public:
    // Makes the temporary file for `path`; Problem() says why when it could not.
    explicit cPictureFile(std::string path);
    cPictureFile(const cPictureFile&) = delete;
    cPictureFile& operator=(const cPictureFile&) = delete;
    // Without Commit, or after a failed one, the temporary file is removed.
    ~cPictureFile();

    const std::string& Path() const { return path; }
    // Null when the temporary file could not be made.
    std::FILE* Stream() const { return stream; }
    // Why the file could not be made or written; empty while all went well.
    const std::string& Problem() const { return problem; }
    // Notes a write that failed (the writer's own words), unless a problem is noted already.
    void Failed(const std::string& what);
    // Flushes and closes the temporary file and renames it to the path; false, with Problem(),
    // when any of it failed.
    bool Commit();

private:
    std::string path;
    std::string target; // the file the path names, symbolic links followed
    std::string temporary;
    std::FILE* stream = nullptr;
    std::string problem;
};

// True when both paths name the same file, whether it exists yet or not.
bool SamePicturePath(const std::string& a, const std::string& b);
