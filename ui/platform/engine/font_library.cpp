// Face lookup through fontconfig and the process-wide cache of FreeType faces.
#include "ui/platform/engine/font_library.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <map>
#include <optional>
#include <tuple>

namespace wl {

FreeTypeLibrary::FreeTypeLibrary() {
    // A failed start leaves the handle null, which both the destructor and FontLibrary::Load test,
    // so FindFace then returns null instead of handing FreeType an unusable library.
    if (FT_Init_FreeType(&library) != 0) {
        library = nullptr;
    }
}

FreeTypeLibrary::~FreeTypeLibrary() {
    if (library != nullptr) {
        FT_Done_FreeType(library);
    }
}

SharedFace::~SharedFace() {
    // Members are destroyed after this body, so `library` still keeps FreeType alive here. The
    // face has to go first, because FT_Done_FreeType also discards the faces opened from it.
    FT_Done_Face(face);
}

namespace {

// unique_ptr skips its deleter for a null pointer, so none of these three needs a null test.
struct ConfigRelease {
    void operator()(FcConfig* c) const noexcept { FcConfigDestroy(c); }
};
struct PatternRelease {
    void operator()(FcPattern* p) const noexcept { FcPatternDestroy(p); }
};
struct FontSetRelease {
    void operator()(FcFontSet* s) const noexcept { FcFontSetDestroy(s); }
};
using ConfigOwner = std::unique_ptr<FcConfig, ConfigRelease>;
using PatternOwner = std::unique_ptr<FcPattern, PatternRelease>;
using FontSetOwner = std::unique_ptr<FcFontSet, FontSetRelease>;

// Identifies a face on disk. One font file can hold several faces, so the index is part of the
// ordering the `loaded` map uses; without it, two faces of a collection would share one entry.
struct FaceLocation {
    std::string file;
    int index = 0;
    bool operator<(const FaceLocation& other) const {
        return std::tie(file, index) < std::tie(other.file, other.index);
    }
};

// The request's family first, then sans-serif: fontconfig's substitution walks the requested
// family's aliases before it falls back to the generic sans face.
PatternOwner PatternFor(const FaceRequest& request) {
    PatternOwner pattern(FcPatternCreate());
    if (!pattern) {
        return pattern;
    }
    const auto family = reinterpret_cast<const FcChar8*>(request.family.c_str());
    const auto sans = reinterpret_cast<const FcChar8*>("sans-serif");
    FcPatternAddString(pattern.get(), FC_FAMILY, family);
    FcPatternAddString(pattern.get(), FC_FAMILY, sans);
    // Zero and negative weights become 400, and larger ones stop at 1000. fontconfig has a scale
    // of its own, hence the conversion: 400 becomes 80 and 700 becomes 200.
    const int weight = request.weight <= 0 ? 400 : std::min(request.weight, 1000);
    FcPatternAddInteger(pattern.get(), FC_WEIGHT, FcWeightFromOpenType(weight));
    FcPatternAddInteger(pattern.get(), FC_SLANT, request.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    return pattern;
}

bool IsScalableOutline(FcPattern* font) {
    // Both start as false, so a font that lacks either property is passed over.
    FcBool scalable = FcFalse;
    FcBool outline = FcFalse;
    FcPatternGetBool(font, FC_SCALABLE, 0, &scalable);
    FcPatternGetBool(font, FC_OUTLINE, 0, &outline);
    return scalable == FcTrue && outline == FcTrue;
}

// Caches in two steps: a request leads to a file location, and a location to a loaded face.
// Different requests that end at the same location therefore share one face. The maps have no
// lock, so calls must not overlap between threads.
class FontLibrary {
public:
    static FontLibrary& Instance() {
        static FontLibrary library;
        return library;
    }

    std::shared_ptr<SharedFace> Find(const FaceRequest& request) {
        // The newline keeps the family apart from the weight: "Sans" at 700 italic becomes "Sans",
        // newline, "700i".
        const std::string key =
            request.family + '\n' + std::to_string(request.weight) + (request.italic ? "i" : "r");
        auto found = located.find(key);
        if (found == located.end()) {
            // An empty result is stored too, so a request that found nothing is not searched for
            // again.
            found = located.emplace(key, Locate(request)).first;
        }
        return found->second ? Load(*found->second) : nullptr;
    }

private:
    FontLibrary()
        : freetype(std::make_shared<FreeTypeLibrary>()), config(FcInitLoadConfigAndFonts()) {}

    std::optional<FaceLocation> Locate(const FaceRequest& request) const {
        PatternOwner pattern = PatternFor(request);
        if (!config || !pattern) {
            return std::nullopt;
        }
        // Both substitutions must come before matching or sorting: the first applies the user's
        // configuration rules, the second fills in what is still unset.
        FcConfigSubstitute(config.get(), pattern.get(), FcMatchPattern);
        FcDefaultSubstitute(pattern.get());
        FcResult result = FcResultNoMatch;
        if (std::optional<FaceLocation> best = Matched(pattern.get())) {
            return best;
        }
        // Sorted, so that a bitmap-only best match can be passed over.
        FontSetOwner sorted(FcFontSort(config.get(), pattern.get(), FcTrue, nullptr, &result));
        if (!sorted) {
            return std::nullopt;
        }
        // The set is ordered from the closest match on, so the first usable font wins.
        for (int i = 0; i < sorted->nfont; ++i) {
            FcPattern* font = sorted->fonts[i];
            FcChar8* file = nullptr;
            int index = 0;
            if (!IsScalableOutline(font) ||
                FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch) {
                continue;
            }
            FcPatternGetInteger(font, FC_INDEX, 0, &index);
            return FaceLocation{reinterpret_cast<const char*>(file), index};
        }
        return std::nullopt;
    }

    // fontconfig's single best match, when it is a face FreeType can scale.
    std::optional<FaceLocation> Matched(FcPattern* pattern) const {
        FcResult result = FcResultNoMatch;
        PatternOwner best(FcFontMatch(config.get(), pattern, &result));
        FcChar8* file = nullptr;
        int index = 0;
        if (!best || !IsScalableOutline(best.get()) ||
            FcPatternGetString(best.get(), FC_FILE, 0, &file) != FcResultMatch) {
            return std::nullopt;
        }
        FcPatternGetInteger(best.get(), FC_INDEX, 0, &index);
        // `file` points into the pattern that `best` frees on return; FaceLocation copies the text
        // before that.
        return FaceLocation{reinterpret_cast<const char*>(file), index};
    }

    // Opens a face once and hands out shares of it afterwards. A failure is not cached here, so
    // the next request for this location tries again.
    std::shared_ptr<SharedFace> Load(const FaceLocation& location) {
        auto found = loaded.find(location);
        if (found != loaded.end()) {
            return found->second;
        }
        FT_Face face = nullptr;
        if (freetype->Get() == nullptr ||
            FT_New_Face(freetype->Get(), location.file.c_str(), location.index, &face) != 0) {
            return nullptr;
        }
        auto shared = std::make_shared<SharedFace>(freetype, face);
        loaded.emplace(location, shared);
        return shared;
    }

    // Every SharedFace takes a share of this, so faces held by font objects stay valid after this
    // static object is destroyed at exit.
    std::shared_ptr<FreeTypeLibrary> freetype;
    ConfigOwner config;
    std::map<std::string, std::optional<FaceLocation>> located;
    std::map<FaceLocation, std::shared_ptr<SharedFace>> loaded;
};

} // namespace

std::shared_ptr<SharedFace> FindFace(const FaceRequest& request) {
    return FontLibrary::Instance().Find(request);
}

} // namespace wl
