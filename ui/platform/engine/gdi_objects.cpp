// The registry of drawing objects, the stock objects and the selection bookkeeping.
#include "ui/platform/engine/gdi_objects.h"

#include <type_traits>
#include <unordered_map>

namespace wl {

namespace {

SystemFontSource systemFontSource = nullptr;

struct Registry {
    std::unordered_map<const void*, std::unique_ptr<GdiObject>> objects;
    int counted = 0; // everything but the stock objects
};

// Never destroyed: contexts and objects may still be released from other static destructors
// at exit, in an order nothing here controls. What is left at exit stays reachable.
Registry& TheRegistry() {
    static Registry* registry = new Registry;
    return *registry;
}

// Stock objects are registered too, so that their handles pass validation like any other.
template <typename T> T& RegisterStock(std::unique_ptr<T> object) {
    T* raw = object.get();
    Register(std::move(object));
    return *raw;
}

} // namespace

GdiObject* Register(std::unique_ptr<GdiObject> object) {
    Registry& registry = TheRegistry();
    GdiObject* raw = object.get();
    if (!raw->IsStock()) {
        ++registry.counted;
    }
    registry.objects.emplace(raw, std::move(object));
    return raw;
}

void Destroy(GdiObject* object) {
    Registry& registry = TheRegistry();
    auto found = registry.objects.find(object);
    if (found == registry.objects.end()) {
        return;
    }
    if (!object->IsStock()) {
        --registry.counted;
    }
    // Take it out of the map first: a context's destructor releases its selections, which
    // looks nothing up, but the map must never hold a half-destroyed object.
    std::unique_ptr<GdiObject> owned = std::move(found->second);
    registry.objects.erase(found);
}

GdiObject* Lookup(const void* handle) {
    if (handle == nullptr) {
        return nullptr;
    }
    Registry& registry = TheRegistry();
    auto found = registry.objects.find(handle);
    return found == registry.objects.end() ? nullptr : found->second.get();
}

int LiveGdiObjectCount() {
    return TheRegistry().counted;
}

Pen& StockBlackPen() {
    static Pen& pen = RegisterStock(std::make_unique<Pen>(0x000000, true));
    return pen;
}

Brush& StockWhiteBrush() {
    static Brush& brush = RegisterStock(std::make_unique<Brush>(0xFFFFFF, true));
    return brush;
}

Bitmap& StockDefaultBitmap() {
    static Bitmap& bitmap = RegisterStock(std::make_unique<Bitmap>(1, 1, true));
    return bitmap;
}

Font* StockSystemFont() {
    return systemFontSource != nullptr ? systemFontSource() : nullptr;
}

void SetSystemFontSource(SystemFontSource source) {
    systemFontSource = source;
}

DeviceContext::DeviceContext(Surface* surfaceOfWindow, HWND ownerWindow)
    : GdiObject(kKind, false), windowSurface(surfaceOfWindow), window(ownerWindow) {
    Select(StockBlackPen());
    Select(StockWhiteBrush());
    if (Font* systemFont = StockSystemFont()) {
        Select(*systemFont);
    }
    if (IsMemory()) {
        Select(StockDefaultBitmap());
    }
}

DeviceContext::~DeviceContext() {
    // The selected objects stay alive; they only become deletable.
    for (GdiObject* held : {static_cast<GdiObject*>(pen), static_cast<GdiObject*>(brush),
                            static_cast<GdiObject*>(font), static_cast<GdiObject*>(bitmap)}) {
        if (held != nullptr) {
            --held->selections;
        }
    }
}

GdiObject* DeviceContext::Select(GdiObject& object) {
    auto swap = [&object](auto*& slot) -> GdiObject* {
        using T = std::remove_reference_t<decltype(*slot)>;
        GdiObject* previous = slot;
        if (previous != nullptr) {
            --previous->selections;
        }
        slot = static_cast<T*>(&object);
        ++object.selections;
        return previous;
    };
    switch (object.Kind()) {
    case GdiKind::Pen:
        return swap(pen);
    case GdiKind::Brush:
        return swap(brush);
    case GdiKind::Font:
        return swap(font);
    case GdiKind::Bitmap:
        return swap(bitmap);
    case GdiKind::Dc:
        break;
    }
    return nullptr;
}

} // namespace wl
