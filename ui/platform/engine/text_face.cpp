// Sizing a face the way the program asks for it, and rendering its glyphs with FreeType.
#include "ui/platform/engine/text_face.h"

#include FT_ADVANCES_H
#include FT_SIZES_H
#include FT_TRUETYPE_TABLES_H

#include <cstdlib>
#include <cstring>

namespace wl {

namespace {

constexpr int kDefaultCellHeight = 16;
// Larger requests are refused: no control or label comes near it.
constexpr int kMaxPixelHeight = 4096;

// round(a * b / c) for non-negative a, b and positive c.
long RoundedRatio(long a, long b, long c) {
    return (2 * a * b + c) / (2 * c);
}

struct CellUnits {
    long ascent = 0;
    long descent = 0;
    long Height() const { return ascent + descent; }
};

// The character cell in font units. The OS/2 "Windows" ascent and descent come first: they
// are what the classic layouts were measured with, and they cover every glyph of the face.
CellUnits CellOf(FT_Face face) {
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    if (os2 != nullptr && os2->version != 0xFFFF && os2->usWinAscent + os2->usWinDescent > 0) {
        return {os2->usWinAscent, os2->usWinDescent};
    }
    if (face->ascender - face->descender > 0) {
        return {face->ascender, -face->descender};
    }
    return {face->bbox.yMax, -face->bbox.yMin};
}

constexpr char kAverageLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
constexpr int kLetterCount = sizeof(kAverageLetters) - 1;

// The letters' average advance from the face's horizontal metrics at the active size, each
// advance rounded to whole pixels as rendering rounds it; 0 when the face has no such metrics.
int AverageFromMetrics(FT_Face face) {
    if (!FT_IS_SFNT(face) || !FT_HAS_HORIZONTAL(face)) {
        return 0;
    }
    long sum = 0;
    for (const char* c = kAverageLetters; *c != '\0'; ++c) {
        FT_Fixed units = 0;
        const FT_UInt index = FT_Get_Char_Index(face, static_cast<unsigned char>(*c));
        if (index == 0 || FT_Get_Advance(face, index, FT_LOAD_NO_SCALE, &units) != 0) {
            return 0;
        }
        sum += (FT_MulFix(units, face->size->metrics.x_scale) + 32) >> 6;
    }
    return static_cast<int>((sum + kLetterCount / 2) / kLetterCount);
}

Glyph Rendered(FT_GlyphSlot slot) {
    Glyph glyph;
    glyph.advance = static_cast<int>((slot->advance.x + 32) >> 6);
    const FT_Bitmap& bitmap = slot->bitmap;
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY || bitmap.buffer == nullptr) {
        return glyph;
    }
    glyph.left = slot->bitmap_left;
    glyph.top = slot->bitmap_top;
    glyph.width = static_cast<int>(bitmap.width);
    glyph.rows = static_cast<int>(bitmap.rows);
    glyph.coverage.resize(static_cast<std::size_t>(glyph.width) *
                          static_cast<std::size_t>(glyph.rows));
    for (int row = 0; row < glyph.rows; ++row) {
        // A negative pitch stores the rows bottom-up.
        const int stored = bitmap.pitch >= 0 ? row : glyph.rows - 1 - row;
        const unsigned char* source =
            bitmap.buffer + static_cast<std::ptrdiff_t>(stored) * std::abs(bitmap.pitch);
        std::memcpy(&glyph.coverage[static_cast<std::size_t>(row * glyph.width)], source,
                    static_cast<std::size_t>(glyph.width));
    }
    return glyph;
}

} // namespace

std::unique_ptr<TextFace> TextFace::Open(std::shared_ptr<SharedFace> shared, int height) {
    FT_Face face = shared->Get();
    const CellUnits cell = CellOf(face);
    const long unitsPerEm = face->units_per_EM;
    if (!FT_IS_SCALABLE(face) || unitsPerEm <= 0 || cell.Height() <= 0 ||
        std::abs(static_cast<long>(height)) > kMaxPixelHeight) {
        return nullptr;
    }
    FT_Size size = nullptr;
    if (FT_New_Size(face, &size) != 0) {
        return nullptr;
    }
    std::unique_ptr<TextFace> text(new TextFace(std::move(shared), size));

    long em26 = 0; // the em in 1/64 pixels
    long cellHeight = 0;
    if (height < 0) {
        em26 = -64L * height;
        cellHeight = RoundedRatio(-height, cell.Height(), unitsPerEm);
    } else {
        cellHeight = height == 0 ? kDefaultCellHeight : height;
        em26 = RoundedRatio(64 * cellHeight, unitsPerEm, cell.Height());
    }
    FT_Activate_Size(size);
    if (FT_Set_Char_Size(face, 0, em26, 72, 72) != 0) {
        return nullptr;
    }
    FontMetrics& m = text->metrics;
    m.height = static_cast<int>(cellHeight);
    m.ascent = static_cast<int>(RoundedRatio(cellHeight, cell.ascent, cell.Height()));
    m.descent = m.height - m.ascent;
    m.averageCharWidth = text->MetricsAverageCharWidth();
    if (m.averageCharWidth <= 0) {
        m.averageCharWidth = text->RenderedAverageCharWidth();
    }
    return text;
}

TextFace::~TextFace() {
    FT_Done_Size(size);
}

const Glyph& TextFace::GlyphFor(unsigned char character) {
    std::optional<Glyph>& slot = glyphs[character];
    if (!slot) {
        // Other fonts on the same face may have changed the active size since.
        FT_Face ftFace = face->Get();
        FT_Activate_Size(size);
        const FT_UInt index = FT_Get_Char_Index(ftFace, character);
        if (FT_Load_Glyph(ftFace, index, FT_LOAD_DEFAULT) == 0 &&
            FT_Render_Glyph(ftFace->glyph, FT_RENDER_MODE_NORMAL) == 0) {
            slot = Rendered(ftFace->glyph);
        } else {
            slot = Glyph{};
        }
    }
    return *slot;
}

int TextFace::MetricsAverageCharWidth() {
    FT_Activate_Size(size);
    return AverageFromMetrics(face->Get());
}

int TextFace::RenderedAverageCharWidth() {
    return (Width(kAverageLetters) + kLetterCount / 2) / kLetterCount;
}

int TextFace::Width(std::string_view text) {
    int width = 0;
    for (char c : text) {
        width += GlyphFor(static_cast<unsigned char>(c)).advance;
    }
    return width;
}

} // namespace wl
