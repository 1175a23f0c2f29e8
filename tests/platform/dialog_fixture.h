// A small dialog shaped like the program's own (a list, two number fields, a default and a plain
// push button), run on the scripted backend over a plain owner window.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "ui/platform/dialog/dialog_template.h"
#include "ui/platform/dialog/dialog_units.h"
#include "ui/platform/dialog/modal_run.h"
#include "ui/platform/engine/gdi_bridge.h"
#include "ui/platform/engine/window_state.h"
#include "ui/platform/engine/window_system.h"
#include "ui/platform/testing/scripted.h"

namespace dialog_test {

using wl::testing::Script;

constexpr int kLabel = 100;
constexpr int kList = 101;
constexpr int kFirst = 102;
constexpr int kSecond = 103;
constexpr int kOk = 104;
constexpr int kCancel = 105;
constexpr const char* kTitle = "Test Dialog";
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;

inline const wl::DialogItemTemplate kItems[] = {
    {kLabel, wl::DialogItemKind::StaticText, "Label:", 4, 5, 32, 8, kChild | SS_RIGHT, 0},
    {kList, wl::DialogItemKind::DropDownList, "", 40, 3, 98, 102,
     kChild | WS_TABSTOP | CBS_DROPDOWNLIST, 0},
    {kFirst, wl::DialogItemKind::EditField, "", 40, 18, 26, 11, kChild | WS_TABSTOP | ES_NUMBER,
     WS_EX_CLIENTEDGE},
    {kSecond, wl::DialogItemKind::EditField, "", 112, 18, 26, 11, kChild | WS_TABSTOP | ES_NUMBER,
     WS_EX_CLIENTEDGE},
    {kOk, wl::DialogItemKind::DefaultPushButton, "Ok", 18, 33, 50, 13,
     kChild | WS_TABSTOP | BS_DEFPUSHBUTTON, 0},
    {kCancel, wl::DialogItemKind::PushButton, "Cancel", 72, 33, 50, 13, kChild | WS_TABSTOP, 0},
};

inline const wl::DialogTemplate kTemplate{
    kTitle,
    "MS Sans Serif",
    8,
    6,
    6,
    142,
    50,
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
    WS_EX_DLGMODALFRAME | WS_EX_TOPMOST,
    kItems,
};

inline const char* const kEntries[] = {"Alpha", "Bravo", "Charlie", "Delta", "Echo"};

// What the test procedure saw, and how it answers.
struct ProcLog {
    std::vector<int> commands;
    int closes = 0;
    WPARAM initWParam = 99;
    bool buttonsEnd = true; // kOk and kCancel end the dialog with their id
    bool closeEnds = true;  // WM_CLOSE handled by ending with -1; otherwise left to the default
    std::function<void(HWND, int)> onCommand;
};
inline ProcLog procLog;

inline INT_PTR CALLBACK TestProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG:
        procLog.initWParam = wParam;
        for (const char* entry : kEntries) {
            SendDlgItemMessageA(dialog, kList, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry));
        }
        SendDlgItemMessageA(dialog, kList, CB_SETCURSEL, 0, 0);
        return TRUE;
    case WM_COMMAND: {
        const int id = LOWORD(wParam);
        procLog.commands.push_back(id);
        if (procLog.onCommand) {
            procLog.onCommand(dialog, id);
        }
        if (procLog.buttonsEnd && (id == kOk || id == kCancel)) {
            EndDialog(dialog, id);
        }
        return TRUE;
    }
    case WM_CLOSE:
        ++procLog.closes;
        if (procLog.closeEnds) {
            EndDialog(dialog, -1);
            return TRUE;
        }
        return FALSE;
    default:
        return FALSE;
    }
}

// Input and paints that reached the owner window.
struct OwnerLog {
    int input = 0;
    int paints = 0;
};
inline OwnerLog ownerLog;

inline LRESULT CALLBACK OwnerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if ((message >= WM_KEYDOWN && message <= WM_SYSKEYUP) ||
        (message >= WM_MOUSEMOVE && message <= WM_LBUTTONDBLCLK)) {
        ++ownerLog.input;
    }
    if (message == WM_PAINT) {
        ++ownerLog.paints;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

inline HWND PickDialog() {
    return wl::testing::WindowTitled(kTitle)();
}
inline wl::testing::WindowPick Dialog() {
    return PickDialog;
}
// The open list's window: the popup holding the grab.
inline wl::testing::WindowPick List() {
    return [] { return wl::TheLayer().grabbing; };
}

inline wl::DialogManager& Manager() {
    wl::DialogManager* manager = wl::ManagerOf(PickDialog());
    if (manager == nullptr) {
        ADD_FAILURE() << "no dialog running";
        static wl::DialogManager none({}, wl::ControlFont{});
        return none;
    }
    return *manager;
}

inline int FocusedId() {
    const wl::Control* focused = Manager().Focused();
    return focused != nullptr ? focused->Id() : 0;
}

template <typename T> T& ControlAs(int id) {
    auto* control = dynamic_cast<T*>(Manager().Find(id));
    if (control == nullptr) {
        throw std::runtime_error("no such control");
    }
    return *control;
}

inline UINT Number(int id) {
    return GetDlgItemInt(PickDialog(), id, nullptr, FALSE);
}
inline LRESULT Selection() {
    return SendDlgItemMessageA(PickDialog(), kList, CB_GETCURSEL, 0, 0);
}

class DialogFixture : public ::testing::Test {
protected:
    void SetUp() override {
        procLog = ProcLog{};
        ownerLog = OwnerLog{};
        // The dialog's own font request, for placing clicks where the layer puts the controls.
        HFONT font = DialogFont();
        units = wl::DialogUnitsOf(font);
        fontHeight = wl::GetFontMetrics(font).height;
        DeleteObject(font);
    }
    void TearDown() override { wl::testing::ResetLayer(); }

    // Counts the script's checks as they run: a check left over when the dialog has ended
    // would otherwise pass without ever looking.
    Script Watched(Script script) {
        checksRan = std::make_shared<int>(0);
        checksWritten = 0;
        for (wl::testing::ScriptStep& step : script.steps) {
            if (step.kind == wl::testing::ScriptStep::Kind::Check) {
                ++checksWritten;
                step.check = [check = std::move(step.check), ran = checksRan] {
                    ++*ran;
                    check();
                };
            }
        }
        return script;
    }
    void ExpectEveryCheckRan() const {
        EXPECT_EQ(*checksRan, checksWritten) << "a check did not run: the dialog ended before it";
    }

    // Runs the template over a fresh owner with the script; no drawing object may outlive it and
    // every step must be delivered (a key whose press ends the dialog is scripted as KeyDown).
    INT_PTR Run(Script script, const wl::DialogTemplate& dialog = kTemplate) {
        wl::testing::UseScriptedBackend(640, 480, Watched(std::move(script)));
        wl::TopLevelWindowParams params;
        params.title = "Owner";
        params.clientOrigin = POINT{40, 40};
        params.clientWidth = 400;
        params.clientHeight = 300;
        params.style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
        params.procedure = OwnerProc;
        params.background = reinterpret_cast<HBRUSH>(std::uintptr_t{COLOR_BTNFACE + 1});
        owner = wl::CreateTopLevelWindow(params);
        EXPECT_NE(owner, nullptr);
        ShowWindow(owner, SW_SHOW);
        const int liveBefore = wl::LiveGdiObjectCount();
        const INT_PTR result = wl::RunDialog(dialog, owner, TestProc, 0);
        EXPECT_EQ(wl::LiveGdiObjectCount(), liveBefore) << "a drawing object outlived the dialog";
        for (const std::string& problem : wl::testing::ScriptProblems()) {
            ADD_FAILURE() << "script: " << problem;
        }
        ExpectEveryCheckRan();
        return result;
    }

    // The centre of an item's rectangle in dialog client pixels.
    POINT Centre(int x, int y, int cx, int cy) const {
        const RECT r = units.Rect(x, y, cx, cy);
        return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    POINT OkCentre() const { return Centre(18, 33, 50, 13); }
    POINT CancelCentre() const { return Centre(72, 33, 50, 13); }
    POINT FirstFieldCentre() const { return Centre(40, 18, 26, 11); }
    // A point on the closed list field, and one on entry `index` of the open list.
    POINT ListField() const { return POINT{units.X(40) + 10, units.Y(3) + 5}; }
    POINT ListEntry(int index) const { return POINT{10, 1 + index * fontHeight + fontHeight / 2}; }

    // Text width in the dialog's font, measured through the same font request.
    static int DialogTextWidth(const std::string& text) {
        HFONT font = DialogFont();
        const int width = wl::TextWidth(font, text);
        DeleteObject(font);
        return width;
    }
    static HFONT DialogFont() {
        return CreateFontA(wl::FontHeightForPoints(8), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                           DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                           DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, "MS Sans Serif");
    }

    HWND owner = nullptr;
    wl::DialogUnits units;
    std::shared_ptr<int> checksRan = std::make_shared<int>(0);
    int checksWritten = 0;
    int fontHeight = 0;
};

} // namespace dialog_test
