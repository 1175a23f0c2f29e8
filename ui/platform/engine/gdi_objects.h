// The drawing objects behind the GDI handles. A handle is the address of one of these objects;
// every handle the program passes in is looked up in the registry before it is used, so a
// deleted or foreign handle is refused instead of followed.
#pragma once

#include <memory>

#include "ui/platform/basic_types.h"
#include "ui/platform/engine/gdi_bridge.h"
#include "ui/platform/engine/surface.h"

namespace wl {

enum class GdiKind { Pen, Brush, Bitmap, Font, Dc };

class GdiObject {
public:
    GdiObject(const GdiObject&) = delete;
    GdiObject& operator=(const GdiObject&) = delete;
    virtual ~GdiObject() = default;

    GdiKind Kind() const { return kind; }
    // Stock objects live for the whole process, are never counted and never deleted.
    bool IsStock() const { return stock; }
    // How many contexts hold this object selected; a selected object cannot be deleted.
    int selections = 0;

protected:
    GdiObject(GdiKind k, bool isStock) : kind(k), stock(isStock) {}

private:
    GdiKind kind;
    bool stock;
};

class Pen final : public GdiObject {
public:
    static constexpr GdiKind kKind = GdiKind::Pen;
    Pen(COLORREF c, bool isStock) : GdiObject(kKind, isStock), color(c) {}
    COLORREF color;
};

class Brush final : public GdiObject {
public:
    static constexpr GdiKind kKind = GdiKind::Brush;
    Brush(COLORREF c, bool isStock) : GdiObject(kKind, isStock), color(c) {}
    COLORREF color;
};

class Bitmap final : public GdiObject {
public:
    static constexpr GdiKind kKind = GdiKind::Bitmap;
    Bitmap(int width, int height, bool isStock)
        : GdiObject(kKind, isStock), surface(width, height, 0) {}
    Surface surface;
};

// The FreeType side of a font lives in the text files; objects here only point at it.
class TextFace;

class Font final : public GdiObject {
public:
    static constexpr GdiKind kKind = GdiKind::Font;
    // Shared by the fonts of one face and height. The shared owner carries the deleter from
    // the text code, so this part, which links no text library, never needs the definition.
    Font(std::shared_ptr<TextFace> textFace, bool isStock)
        : GdiObject(kKind, isStock), face(std::move(textFace)) {}
    TextFace& Face() const { return *face; }

private:
    std::shared_ptr<TextFace> face;
};

class DeviceContext final : public GdiObject {
public:
    static constexpr GdiKind kKind = GdiKind::Dc;
    // A window context draws onto the window's surface; a memory context onto its bitmap.
    DeviceContext(Surface* windowSurface, HWND ownerWindow);
    ~DeviceContext() override;

    bool IsMemory() const { return windowSurface == nullptr; }
    Surface& Target() const { return IsMemory() ? bitmap->surface : *windowSurface; }
    HWND Window() const { return window; }

    Pen* pen = nullptr;
    Brush* brush = nullptr;
    Font* font = nullptr;          // null when no font could be loaded at all
    Bitmap* bitmap = nullptr;      // memory contexts only
    COLORREF textColor = 0x000000; // black
    COLORREF backColor = 0xFFFFFF; // white
    int backMode = 2;              // OPAQUE
    POINT position{0, 0};

    // Puts `object` into its slot and returns what it replaced, keeping selection counts.
    GdiObject* Select(GdiObject& object);

private:
    Surface* windowSurface;
    HWND window;
};

// Registers a new object under its address and returns that address as the handle.
GdiObject* Register(std::unique_ptr<GdiObject> object);
// Removes and destroys a registered object.
void Destroy(GdiObject* object);
// The registered object behind `handle`, or null when the handle is unknown.
GdiObject* Lookup(const void* handle);

template <typename T> T* LookupAs(const void* handle) {
    GdiObject* object = Lookup(handle);
    return object != nullptr && object->Kind() == T::kKind ? static_cast<T*>(object) : nullptr;
}

template <typename Handle> Handle ToHandle(GdiObject* object) {
    return reinterpret_cast<Handle>(object);
}

// The process-wide defaults every new context starts with.
Pen& StockBlackPen();
Brush& StockWhiteBrush();
Bitmap& StockDefaultBitmap();
// The system font comes from the text part, which installs its source when it is linked in;
// without it (shapes on memory surfaces only) there is none and contexts start without a font.
Font* StockSystemFont();
using SystemFontSource = Font* (*)();
void SetSystemFontSource(SystemFontSource source);

// Makes a font object for a request; defined with the text code. Null when no face loads.
std::unique_ptr<Font> MakeFont(int height, int weight, bool italic, const char* family,
                               bool isStock);

} // namespace wl
