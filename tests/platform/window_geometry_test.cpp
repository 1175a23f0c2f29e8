// Classes and window geometry: registration failures, outer and client rectangles with the frame
// the layer assumes, moving, the desktop and its screen size.
#include "tests/platform/window_fixture.h"
#include "ui/platform/engine/window_state.h"

#include <algorithm>

namespace window_test {
namespace {

// Checks which window classes can be registered and how outer rectangles, client rectangles and
// screen positions follow from each other. Ordinary windows are created from an outer rectangle,
// the dialog from its client origin and size; for captioned windows both directions use the same
// frame, 3 pixels at the left, right and bottom and 22 at the top. A move by the user is imitated
// by handing a native event straight to the layer. Registered classes and recorded messages are
// shared state, which the fixture's TearDown resets after each test.
TEST_F(WindowTest, RegistrationRefusesIncompleteAndDuplicateClasses) {
    wl::testing::UseScriptedBackend(800, 600);
    WNDCLASSEXA good = RecordingClass("Good");
    // Kept so that the class can be named by its atom at the end of the test.
    const ATOM atom = RegisterClassExA(&good);
    EXPECT_NE(atom, 0);

    struct Case {
        const char* name;
        WNDCLASSEXA windowClass;
    };
    // Each entry is a complete class with a single thing wrong, so a failure points at the rule
    // that was not applied.
    std::vector<Case> refused;
    // Differs from the registered "Good" only in case, which does not make it a new name.
    refused.push_back({"duplicate, any case", RecordingClass("GOOD")});
    refused.push_back({"no name", RecordingClass(nullptr)});
    refused.push_back({"empty name", RecordingClass("")});
    WNDCLASSEXA noProc = RecordingClass("NoProc");
    noProc.lpfnWndProc = nullptr;
    refused.push_back({"no procedure", noProc});
    WNDCLASSEXA badSize = RecordingClass("BadSize");
    badSize.cbSize = 4;
    refused.push_back({"wrong size", badSize});
    for (const Case& c : refused) {
        EXPECT_EQ(RegisterClassExA(&c.windowClass), 0) << c.name;
    }
    EXPECT_EQ(RegisterClassExA(nullptr), 0);

    EXPECT_EQ(
        CreateWindowExA(0, "Missing", "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr),
        nullptr);
    // The atom names the class as well as its name does.
    EXPECT_NE(CreateWindowExA(0, MAKEINTRESOURCEA(atom), "", 0, 0, 0, 10, 10, nullptr, nullptr,
                              nullptr, nullptr),
              nullptr);
}

// No backend is set up here, so these calls have to work without one. With a null instance only
// the predefined resources can be found: IDI_EXCLAMATION has the id 32515, while id 1 names none
// of them.
TEST_F(WindowTest, StockResourcesAndModule) {
    EXPECT_NE(LoadIconA(nullptr, IDI_APPLICATION), nullptr);
    EXPECT_EQ(wl::StockIconId(LoadIconA(nullptr, IDI_EXCLAMATION)), 32515);
    EXPECT_NE(LoadCursorA(nullptr, IDC_ARROW), nullptr);
    EXPECT_EQ(LoadIconA(nullptr, MAKEINTRESOURCEA(1)), nullptr);
    EXPECT_NE(GetModuleHandleA(nullptr), nullptr);
}

TEST_F(WindowTest, OuterAndClientRectanglesFollowTheAssumedFrame) {
    wl::testing::UseScriptedBackend(800, 600);
    const WNDCLASSEXA windowClass = RecordingClass("Frames");
    RegisterClassExA(&windowClass);
    struct Case {
        const char* name;
        DWORD style;
        RECT client; // expected for an outer 485 x 300 at (10, 20)
    };
    // The frame takes 6 x 25 pixels with a caption (485 - 479, 300 - 275), 2 x 2 with a plain
    // border and nothing for a bare popup. WS_OVERLAPPED has no bits set, so a style of zero must
    // still be given a caption.
    const Case cases[] = {
        {"caption", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, {0, 0, 479, 275}},
        {"overlapped always has a caption", WS_OVERLAPPED, {0, 0, 479, 275}},
        {"popup with caption", WS_POPUP | WS_CAPTION, {0, 0, 479, 275}},
        {"popup with border", WS_POPUP | WS_BORDER, {0, 0, 483, 298}},
        {"bare popup", WS_POPUP, {0, 0, 485, 300}},
    };
    for (const Case& c : cases) {
        HWND window = CreateWindowExA(0, "Frames", c.name, c.style, 10, 20, 485, 300, nullptr,
                                      nullptr, nullptr, nullptr);
        RECT outer{};
        RECT client{};
        ASSERT_TRUE(GetWindowRect(window, &outer)) << c.name;
        ASSERT_TRUE(GetClientRect(window, &client)) << c.name;
        EXPECT_EQ(outer.left, 10) << c.name;
        EXPECT_EQ(outer.top, 20) << c.name;
        EXPECT_EQ(outer.right, 495) << c.name;
        EXPECT_EQ(outer.bottom, 320) << c.name;
        EXPECT_EQ(client.right, c.client.right) << c.name;
        EXPECT_EQ(client.bottom, c.client.bottom) << c.name;
        // The surface drawn on has the size of the client area, not of the outer rectangle.
        EXPECT_EQ(wl::WindowSurface(window)->width, c.client.right) << c.name;

        // Moved by the user, the backend reports where the client area is now: the frame goes
        // with it, and neither changes size.
        const RECT clientBefore = wl::ClientRectOnScreen(window);
        wl::NativeEvent moved;
        moved.type = wl::NativeEvent::Type::Moved;
        // Native events name their window by the backend's own handle, so it is looked up from the
        // HWND.
        moved.window = wl::LookupWindow(window)->native;
        moved.x = 100;
        moved.y = 50;
        wl::TranslateNativeEvent(moved);
        const RECT clientAfter = wl::ClientRectOnScreen(window);
        RECT outerAfter{};
        ASSERT_TRUE(GetWindowRect(window, &outerAfter)) << c.name;
        EXPECT_EQ(clientAfter.left, 100) << c.name;
        EXPECT_EQ(clientAfter.top, 50) << c.name;
        EXPECT_EQ(clientAfter.right - clientAfter.left, c.client.right) << c.name;
        EXPECT_EQ(clientAfter.bottom - clientAfter.top, c.client.bottom) << c.name;
        // The difference is the frame's left inset, measured before the move. For a captioned
        // window it is 3, so the outer left becomes 100 - 3 = 97, and the top 50 - 22 = 28; a bare
        // popup has no inset and lands on (100, 50) itself.
        EXPECT_EQ(outerAfter.left, 100 - (clientBefore.left - outer.left)) << c.name;
        EXPECT_EQ(outerAfter.top, 50 - (clientBefore.top - outer.top)) << c.name;
        EXPECT_EQ(outerAfter.right - outerAfter.left, 485) << c.name;
        EXPECT_EQ(outerAfter.bottom - outerAfter.top, 300) << c.name;
    }
}

TEST_F(WindowTest, MoveWindowKeepsOuterAndClientConsistent) {
    HWND window = Open(Script(), 0, false);
    // Centring as the main window does on an 800 x 600 screen.
    HDC screen = GetDC(GetDesktopWindow());
    EXPECT_EQ(GetDeviceCaps(screen, HORZRES), 800);
    EXPECT_EQ(GetDeviceCaps(screen, VERTRES), 600);
    ReleaseDC(GetDesktopWindow(), screen);
    // Integer division rounds 485 / 2 down to 242, so the left edge is 400 - 242 = 158 and the top
    // 300 - 150 = 150. The client area then starts at 158 + 3 = 161 and 150 + 22 = 172.
    EXPECT_TRUE(MoveWindow(window, 800 / 2 - 485 / 2, 600 / 2 - 300 / 2, 485, 300, TRUE));
    RECT outer{};
    GetWindowRect(window, &outer);
    EXPECT_EQ(outer.left, 158);
    EXPECT_EQ(outer.top, 150);
    EXPECT_EQ(wl::ClientRectOnScreen(window).left, 161);
    EXPECT_EQ(wl::ClientRectOnScreen(window).top, 172);
    // Nothing has been dispatched since Open, so this covers creating the hidden window as well as
    // moving it with repaint set to TRUE.
    EXPECT_FALSE(wl::testing::MessagesPending()) << "hidden: no paint";

    // The size given is the outer one: 206 - 6 = 200 and 125 - 25 = 100 remain for the client.
    EXPECT_TRUE(MoveWindow(window, 0, 0, 206, 125, TRUE));
    RECT client{};
    GetClientRect(window, &client);
    EXPECT_EQ(client.right, 200);
    EXPECT_EQ(client.bottom, 100);

    RECT desktop{};
    EXPECT_TRUE(GetWindowRect(GetDesktopWindow(), &desktop));
    EXPECT_EQ(desktop.right, 800);
    EXPECT_EQ(desktop.bottom, 600);
    EXPECT_TRUE(IsWindow(GetDesktopWindow()));
}

TEST_F(WindowTest, DialogIsPlacedByItsClientArea) {
    HWND owner = Open();
    const RECT ownerClient = wl::ClientRectOnScreen(owner);
    wl::TopLevelWindowParams params;
    params.kind = wl::WindowKind::Dialog;
    params.owner = owner;
    params.style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
    params.clientOrigin = POINT{ownerClient.left + 6, ownerClient.top + 6};
    params.clientWidth = 213;
    params.clientHeight = 81;
    params.procedure = RecordingProc;
    // Only the address matters: it must come back from GetWindowUserData and as the lParam of
    // WM_CREATE. RecordingProc never follows it.
    params.userData = &params;
    HWND dialog = wl::CreateTopLevelWindow(params);
    RECT outer{};
    GetWindowRect(dialog, &outer);
    // The frame is added around the client area: 6 - 3 = 3 to the right of the owner's client, 6 -
    // 22 = 16 above it, and 213 + 6 by 81 + 25 in size.
    EXPECT_EQ(outer.left, ownerClient.left + 3);
    EXPECT_EQ(outer.top, ownerClient.top - 16);
    EXPECT_EQ(outer.right - outer.left, 219);
    EXPECT_EQ(outer.bottom - outer.top, 106);
    EXPECT_EQ(wl::GetWindowOwner(dialog), owner);
    EXPECT_EQ(wl::GetWindowUserData(dialog), &params);
    // The owner's WM_CREATE is in the same recorder, so the search has to match the window too.
    const auto create =
        std::find_if(recorder.messages.begin(), recorder.messages.end(), [&](const Received& r) {
            return r.window == dialog && r.message == WM_CREATE;
        });
    ASSERT_NE(create, recorder.messages.end());
    EXPECT_EQ(create->lParam, reinterpret_cast<LPARAM>(&params));
}

} // namespace
} // namespace window_test
