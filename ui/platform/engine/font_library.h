// The process-wide FreeType library and the faces loaded from it, chosen through fontconfig.
// Loading a face is slow, so faces stay cached for the life of the process; each font object
// only adds its own size to a shared face.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <memory>
#include <string>

namespace wl {

class FreeTypeLibrary {
public:
    FreeTypeLibrary();
    ~FreeTypeLibrary();
    FreeTypeLibrary(const FreeTypeLibrary&) = delete;
    FreeTypeLibrary& operator=(const FreeTypeLibrary&) = delete;
    FT_Library Get() const { return library; }

private:
    FT_Library library = nullptr;
};

// One loaded face. It keeps the library alive, so faces and the font objects using them can
// be released in any order, at exit too.
class SharedFace {
public:
    SharedFace(std::shared_ptr<FreeTypeLibrary> owner, FT_Face loaded)
        : library(std::move(owner)), face(loaded) {}
    ~SharedFace();
    SharedFace(const SharedFace&) = delete;
    SharedFace& operator=(const SharedFace&) = delete;
    FT_Face Get() const { return face; }

private:
    std::shared_ptr<FreeTypeLibrary> library;
    FT_Face face;
};

struct FaceRequest {
    std::string family;
    int weight = 400; // the program's 0..1000 scale; 0 means normal
    bool italic = false;
};

// The installed scalable face closest to the request: the family itself when it is installed,
// otherwise fontconfig's substitute for it, and failing that its best sans-serif face. Null only
// when no scalable face can be loaded at all.
std::shared_ptr<SharedFace> FindFace(const FaceRequest& request);

} // namespace wl
