// DialogBoxParamA and the calls a dialog procedure makes on its controls.
#include <map>

#include "ui/platform/dialog/dialog_template.h"
#include "ui/platform/dialog/dialog_units.h"
#include "ui/platform/dialog/dlg_item_int.h"
#include "ui/platform/dialog/gdi_owners.h"
#include "ui/platform/dialog/modal_run.h"
#include "ui/platform/engine/window_system.h"

namespace wl {

namespace {

// Used when no face at all can be loaded, so that a dialog still gets a usable layout.
constexpr DialogUnits kFallbackUnits{6, 13};

// Turns a template in dialog units into a layout in pixels. The owner's client origin is already
// in screen pixels, so the template's x and y are converted before they are added to it. Without
// an owner the position counts from the screen's top-left corner.
ModalLayout LayoutOf(const DialogTemplate& dialog, const DialogUnits& units, HWND owner) {
    ModalLayout layout;
    layout.title = dialog.title != nullptr ? dialog.title : "";
    // The position is that of the dialog's client area, measured from the owner's client-area
    // origin, as the platform places it; the frame lies outside it.
    const RECT origin = owner != nullptr ? ClientRectOnScreen(owner) : RECT{0, 0, 0, 0};
    layout.outerOrigin =
        Frame(dialog.style | WS_POPUP, dialog.exStyle)
            .OuterOrigin(POINT{origin.left + units.X(dialog.x), origin.top + units.Y(dialog.y)});
    layout.clientWidth = units.X(dialog.cx);
    layout.clientHeight = units.Y(dialog.cy);
    layout.style = dialog.style;
    layout.exStyle = dialog.exStyle;
    for (const DialogItemTemplate& item : dialog.items) {
        // Items stay in template order, on which focus order, hit testing and painting depend.
        // With the fallback units of 6 by 13, an item at (7, 7) sized 50 by 14 gets left 11, top
        // 11, right 11 + 75 = 86 and bottom 11 + 23 = 34.
        layout.items.push_back({item, units.Rect(item.x, item.y, item.cx, item.cy)});
    }
    return layout;
}

// A function-local static is built on first use, so a template can be registered even during
// static initialisation. The map holds plain pointers and frees nothing.
std::map<WORD, const DialogTemplate*>& Templates() {
    static std::map<WORD, const DialogTemplate*> templates;
    return templates;
}

} // namespace

void RegisterDialogTemplate(WORD id, const DialogTemplate* dialogTemplate) {
    if (dialogTemplate != nullptr) {
        // Registering an id that is already taken replaces the earlier template.
        Templates()[id] = dialogTemplate;
    } else {
        Templates().erase(id);
    }
}

const DialogTemplate* FindDialogTemplate(WORD id) {
    const auto found = Templates().find(id);
    return found != Templates().end() ? found->second : nullptr;
}

INT_PTR RunDialog(const DialogTemplate& dialogTemplate, HWND owner, DLGPROC dialogProc,
                  LPARAM initParam) {
    // The same font measures the dialog units and is handed to the modal run. The local owner
    // keeps it until RunModal has returned.
    const GdiOwner<HFONT> font(CreateFontA(FontHeightForPoints(dialogTemplate.pointSize), 0, 0, 0,
                                           FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                           OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                           DEFAULT_PITCH | FF_DONTCARE, dialogTemplate.fontFace));
    DialogUnits units = DialogUnitsOf(font.Get());
    // A zero base would shrink every position and size on that axis to nothing, so one bad value
    // replaces both.
    if (units.baseX <= 0 || units.baseY <= 0) {
        units = kFallbackUnits;
    }
    return RunModal(LayoutOf(dialogTemplate, units, owner), font.Get(), owner, dialogProc,
                    initParam);
}

} // namespace wl

INT_PTR DialogBoxParamA(HINSTANCE, LPCSTR templateName, HWND owner, DLGPROC dialogProc,
                        LPARAM initParam) {
    // Only numeric resource ids (MAKEINTRESOURCEA) name the program's dialogs.
    const auto id = reinterpret_cast<std::uintptr_t>(templateName);
    // A numeric id travels in the pointer's low 16 bits with the rest zero. A larger value is a
    // pointer to a name, which is refused without being read.
    if (id == 0 || id > 0xFFFF) {
        return -1;
    }
    const wl::DialogTemplate* dialog = wl::FindDialogTemplate(static_cast<WORD>(id));
    if (dialog == nullptr) {
        return -1;
    }
    return wl::RunDialog(*dialog, owner, dialogProc, initParam);
}

LRESULT SendDlgItemMessageA(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
    wl::DialogManager* manager = wl::ManagerOf(dialog);
    // An unknown dialog, an unknown id and a control of another kind all end as null here, and the
    // message then yields 0.
    auto* list = manager != nullptr ? dynamic_cast<wl::DropDownList*>(manager->Find(id)) : nullptr;
    if (list == nullptr) {
        return 0;
    }
    LRESULT result = 0;
    switch (message) {
    case CB_ADDSTRING:
        result = list->AddString(reinterpret_cast<const char*>(lParam));
        break;
    case CB_SETCURSEL:
        result = list->SetCurSel(wParam);
        break;
    case CB_GETCURSEL:
        return list->GetCurSel();
    default:
        return 0;
    }
    // The repaint does not depend on the result, because CB_SETCURSEL with -1 clears the selection
    // and still returns CB_ERR. No erase is asked for, since painting fills the whole client area.
    InvalidateRect(dialog, nullptr, FALSE);
    return result;
}

// The program reads unsigned numbers only, so `isSigned` is not looked at.
UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL) {
    const wl::DialogManager* manager = wl::ManagerOf(dialog);
    const wl::Control* control = manager != nullptr ? manager->Find(id) : nullptr;
    const wl::ParsedNumber number =
        control != nullptr ? wl::ParseDlgItemInt(control->Text()) : wl::ParsedNumber{};
    if (translated != nullptr) {
        *translated = number.translated ? TRUE : FALSE;
    }
    // A field holding "0" and a failed read both return 0; `translated` alone tells them apart.
    return number.value;
}
