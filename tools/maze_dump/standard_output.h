// Standard output with every write checked, so that the tool never ends with 0 after output that
// did not arrive: a full disk, a closed descriptor, a device that refuses it.
#pragma once

#include <string>

class cStandardOutput {
public:
    // Where a standard descriptor is closed, /dev/null takes its number, so that no file the tool
    // makes later can take it and receive what was meant for standard output or error; standard
    // output still counts as closed.
    cStandardOutput();

    // False, with Problem(), when the text could not be written (also before, once failed).
    bool Write(const std::string& text);
    // Flushes what is buffered; false, with Problem(), when that or any earlier write failed.
    bool Finish();
    const std::string& Problem() const { return problem; }

private:
    bool Fail();
    bool closed = false;
    std::string problem;
};
