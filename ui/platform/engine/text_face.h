// One font object's view of a shared face: its own size, its metrics and its rendered glyphs.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "ui/platform/engine/font_library.h"
#include "ui/platform/engine/gdi_bridge.h"

namespace wl {

// An antialiased glyph: 8-bit coverage, placed relative to the pen on the baseline.
struct Glyph {
    int left = 0; // from the pen position to the bitmap's first column
    int top = 0;  // from the baseline up to the bitmap's first row
    int width = 0;
    int rows = 0;
    int advance = 0; // whole pixels
    std::vector<std::uint8_t> coverage;
};

class TextFace {
public:
    // Height as the program gives it: 0 the default cell of 16 pixels, negative the em size,
    // positive the cell height (ascent + descent). Null when the face cannot take the size.
    static std::unique_ptr<TextFace> Open(std::shared_ptr<SharedFace> face, int height);
    ~TextFace();
    TextFace(const TextFace&) = delete;
    TextFace& operator=(const TextFace&) = delete;

    const FontMetrics& Metrics() const { return metrics; }
    // Characters are single bytes, read as Latin-1.
    const Glyph& GlyphFor(unsigned char character);
    int Width(std::string_view text);
    // The average advance of "A".."Z" "a".."z" (the dialog-unit base) from the face's own
    // horizontal metrics, 0 when it has none, and as rendered. The metrics use the first where
    // there is one: it needs no glyph rendered.
    int MetricsAverageCharWidth();
    int RenderedAverageCharWidth();

private:
    TextFace(std::shared_ptr<SharedFace> shared, FT_Size ownSize)
        : face(std::move(shared)), size(ownSize) {}

    std::shared_ptr<SharedFace> face;
    FT_Size size;
    FontMetrics metrics;
    std::array<std::optional<Glyph>, 256> glyphs;
};

} // namespace wl
