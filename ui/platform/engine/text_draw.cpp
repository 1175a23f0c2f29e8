// Font objects, DrawTextA and the text measurement the window part uses.
#include <cstring>
#include <map>
#include <utility>

#include "ui/platform/engine/clip.h"
#include "ui/platform/engine/gdi_objects.h"
#include "ui/platform/engine/text_face.h"
#include "ui/platform/facade.h"

namespace wl {

namespace {

// Fonts of one face and height share one sized face, so its metrics and glyphs are made once.
std::shared_ptr<TextFace> SizedFace(std::shared_ptr<SharedFace> shared, int height) {
    static std::map<std::pair<const SharedFace*, int>, std::weak_ptr<TextFace>> sized;
    std::weak_ptr<TextFace>& slot = sized[{shared.get(), height}];
    if (std::shared_ptr<TextFace> live = slot.lock()) {
        return live;
    }
    std::shared_ptr<TextFace> made = TextFace::Open(std::move(shared), height);
    slot = made;
    return made;
}

} // namespace

std::unique_ptr<Font> MakeFont(int height, int weight, bool italic, const char* family,
                               bool isStock) {
    const bool named = family != nullptr && family[0] != '\0';
    std::shared_ptr<SharedFace> shared =
        FindFace(FaceRequest{named ? family : "sans-serif", weight, italic});
    if (!shared) {
        return nullptr;
    }
    std::shared_ptr<TextFace> text = SizedFace(std::move(shared), height);
    return text ? std::make_unique<Font>(std::move(text), isStock) : nullptr;
}

namespace {

Font* SystemFont() {
    // A height of 0 asks for the default cell height.
    static Font* font = [] {
        std::unique_ptr<Font> made = MakeFont(0, 400, false, "sans-serif", true);
        return made ? static_cast<Font*>(Register(std::move(made))) : nullptr;
    }();
    return font;
}

// Every use of text links this file, so contexts start with the system font wherever text can
// be drawn.
[[maybe_unused]] const bool kSystemFontInstalled = (SetSystemFontSource(&SystemFont), true);

// A null handle stands for the system font, as it does for a control without a font.
Font* FontOf(HFONT handle) {
    return handle == nullptr ? StockSystemFont() : LookupAs<Font>(handle);
}

std::uint32_t Blend(std::uint32_t under, std::uint32_t over, std::uint32_t coverage) {
    std::uint32_t result = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const std::uint32_t a = (over >> shift) & 0xFFu;
        const std::uint32_t b = (under >> shift) & 0xFFu;
        result |= ((a * coverage + b * (255 - coverage) + 127) / 255) << shift;
    }
    return result;
}

// Blends one glyph's coverage into the pixels of `clip` (already on the surface).
void DrawGlyph(Surface& surface, const PixelRect& clip, const Glyph& glyph, std::int64_t x,
               std::int64_t y, std::uint32_t color) {
    const PixelRect placed = Intersect(clip, PixelRect{x, y, x + glyph.width, y + glyph.rows});
    Touch(surface, placed);
    for (std::int64_t py = placed.top; py < placed.bottom; ++py) {
        for (std::int64_t px = placed.left; px < placed.right; ++px) {
            const std::uint8_t coverage =
                glyph.coverage[static_cast<std::size_t>((py - y) * glyph.width + (px - x))];
            if (coverage != 0) {
                std::uint32_t& pixel = surface.at(static_cast<int>(px), static_cast<int>(py));
                pixel = Blend(pixel, color, coverage);
            }
        }
    }
}

} // namespace

FontMetrics GetFontMetrics(HFONT font) {
    Font* object = FontOf(font);
    return object != nullptr ? object->Face().Metrics() : FontMetrics{};
}

int TextWidth(HFONT font, std::string_view text) {
    Font* object = FontOf(font);
    return object != nullptr ? object->Face().Width(text) : 0;
}

} // namespace wl

HFONT CreateFontA(int height, int /*width*/, int /*escapement*/, int /*orientation*/, int weight,
                  DWORD italic, DWORD /*underline*/, DWORD /*strikeOut*/, DWORD /*charSet*/,
                  DWORD /*outputPrecision*/, DWORD /*clipPrecision*/, DWORD /*quality*/,
                  DWORD /*pitchAndFamily*/, LPCSTR faceName) {
    // Glyphs are always antialiased and the width always follows the face's own proportions.
    std::unique_ptr<wl::Font> font = wl::MakeFont(height, weight, italic != 0, faceName, false);
    return font ? wl::ToHandle<HFONT>(wl::Register(std::move(font))) : nullptr;
}

// One line, never broken: the program only draws single-line text. Returns the cell height,
// or 0 when nothing could be drawn (an invalid context, no text, no font).
int DrawTextA(HDC dc, LPCSTR text, int count, RECT* rect, UINT format) {
    wl::DeviceContext* context = wl::LookupAs<wl::DeviceContext>(dc);
    if (context == nullptr || text == nullptr || rect == nullptr || context->font == nullptr) {
        return 0;
    }
    const std::string_view line(text,
                                count < 0 ? std::strlen(text) : static_cast<std::size_t>(count));
    if (line.empty()) {
        return 0;
    }
    wl::TextFace& face = context->font->Face();
    const wl::FontMetrics& metrics = face.Metrics();
    const std::int64_t width = face.Width(line);
    const wl::PixelRect box = wl::FromRect(*rect);

    std::int64_t x = box.left;
    if ((format & DT_CENTER) != 0) {
        x = box.left + (box.Width() - width) / 2;
    } else if ((format & DT_RIGHT) != 0) {
        x = box.right - width;
    }
    std::int64_t y = box.top;
    if ((format & DT_SINGLELINE) != 0 && (format & DT_VCENTER) != 0) {
        y = box.top + (box.Height() - metrics.height) / 2;
    }

    wl::Surface& surface = context->Target();
    const wl::PixelRect clip = wl::ClipToSurface(surface, box);
    if (context->backMode == OPAQUE) {
        const wl::PixelRect cell{x, y, x + width, y + metrics.height};
        wl::FillClipped(surface, wl::Intersect(clip, cell), wl::PixelFromColor(context->backColor));
    }
    const std::uint32_t ink = wl::PixelFromColor(context->textColor);
    const std::int64_t baseline = y + metrics.ascent;
    std::int64_t pen = x;
    for (char c : line) {
        const wl::Glyph& glyph = face.GlyphFor(static_cast<unsigned char>(c));
        wl::DrawGlyph(surface, clip, glyph, pen + glyph.left, baseline - glyph.top, ink);
        pen += glyph.advance;
    }
    return metrics.height;
}
