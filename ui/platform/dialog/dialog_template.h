// Dialog templates as in-code data: the dialog's frame and font, then its items in tab order.
// Positions and sizes are in dialog units, derived from the dialog font when the dialog runs.
#pragma once

#include <span>

#include "ui/platform/facade.h"

// Item styles the layer reads. A template carries the full style so that it reads like the
// resource it stands for; the kind decides the behaviour, these bits refine it.
constexpr DWORD SS_RIGHT = 0x0002;
constexpr DWORD ES_AUTOHSCROLL = 0x0080;
constexpr DWORD ES_NUMBER = 0x2000;
constexpr DWORD CBS_DROPDOWNLIST = 0x0003;
constexpr DWORD CBS_HASSTRINGS = 0x0200;
constexpr DWORD BS_PUSHBUTTON = 0x0000;
constexpr DWORD BS_DEFPUSHBUTTON = 0x0001;

namespace wl {

enum class DialogItemKind {
    StaticText,   // right-aligned with SS_RIGHT, left-aligned otherwise
    DropDownList, // combo box with a fixed list; its height includes the open list
    EditField,    // digits only with ES_NUMBER, sunken with WS_EX_CLIENTEDGE
    PushButton,
    DefaultPushButton, // Enter activates it unless another push button has the focus
    ExclamationIcon,   // the message box's warning sign; not for program templates
};

struct DialogItemTemplate {
    int id = 0;
    DialogItemKind kind = DialogItemKind::StaticText;
    const char* text = "";
    int x = 0;
    int y = 0;
    int cx = 0;
    int cy = 0;
    DWORD style = 0;
    DWORD exStyle = 0;
};

struct DialogTemplate {
    const char* title = "";
    const char* fontFace = "MS Sans Serif";
    int pointSize = 8;
    int x = 0; // client-area top-left, relative to the owner's client-area origin
    int y = 0;
    int cx = 0; // client-area size
    int cy = 0;
    DWORD style = 0;
    DWORD exStyle = 0;
    std::span<const DialogItemTemplate> items;
};

// Makes `dialogTemplate` resource `id` for DialogBoxParamA (null removes it). The program's
// templates are registered before it runs, standing for the resources of its executable; the
// template must outlive its registration.
void RegisterDialogTemplate(WORD id, const DialogTemplate* dialogTemplate);

// The template registered as resource `id`, or null.
const DialogTemplate* FindDialogTemplate(WORD id);

// Runs a modal dialog straight from a template, as DialogBoxParamA does for a resource id.
INT_PTR RunDialog(const DialogTemplate& dialogTemplate, HWND owner, DLGPROC dialogProc,
                  LPARAM initParam);

} // namespace wl
