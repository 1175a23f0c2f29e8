// The headless backend for tests: no display, a screen of the test's size, input from a script,
// presented frames kept for the test to read, and Sleep that only adds up the time asked for.
//
// Script input is delivered only when the program waits for messages with nothing else to do
// (queue empty, no paint due), the way a person's clicks arrive between the program's steps.
// Steps marked DuringSleep arrive while the program sleeps and wait in the queue until after.
// When the script is exhausted and the program would block, the newest shown top-level window
// that has not been asked yet gets a close request, as if the user closed it; when every window
// has been asked, GetMessageA returns -1. So a scenario runs the real WinMain to its end.
//
// Use: wl::testing::UseScriptedBackend(800, 600, script) before creating windows, and
// wl::testing::ResetLayer() after the test (every window gone without messages, queue emptied,
// classes unregistered, no backend).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ui/platform/basic_types.h"
#include "ui/platform/engine/backend.h"
#include "ui/platform/engine/surface.h"

namespace wl::testing {

// Which window a step is for, decided when the step is delivered (the window may not exist
// when the script is written).
using WindowPick = std::function<HWND()>;
WindowPick ActiveWindowPick();
WindowPick WindowTitled(std::string title); // the newest window with this title
WindowPick TheWindow(HWND window);

// The script clock: separate clicks are further apart than the double-click time unless a
// smaller gap is asked for.
constexpr DWORD kClickGap = 600;
constexpr DWORD kStepGap = 50;

struct ScriptStep {
    enum class Kind { Event, Check, Wait };
    Kind kind = Kind::Event;
    NativeEvent event;      // its window is filled in from `pick` on delivery
    WindowPick pick;        // null for keys
    bool wholeArea = false; // Expose: the picked window's whole client area
    std::function<void()> check;
    DWORD advance = 0; // script clock milliseconds before the step
    bool duringSleep = false;
};

class Script {
public:
    // Mouse steps use client coordinates of the picked window; points outside it are allowed.
    Script& Press(WindowPick window, int x, int y, DWORD after = kClickGap);
    Script& Release(WindowPick window, int x, int y, DWORD after = kStepGap);
    Script& Click(WindowPick window, int x, int y);
    Script& DoubleClick(WindowPick window, int x, int y);
    Script& Move(WindowPick window, int x, int y);
    // Keys go to the active window, as on the platform. `character` is what the key types
    // (0 for none); Key is a press and a release.
    Script& KeyDown(WPARAM vk, unsigned char character = 0, bool alt = false, bool shift = false);
    Script& KeyUp(WPARAM vk, bool alt = false, bool shift = false);
    Script& Key(WPARAM vk, unsigned char character = 0, bool alt = false, bool shift = false);
    // Each character as a key press and release (letters, digits and space get their key codes).
    Script& Type(const std::string& text);
    // The native close request (close box / window manager) and an exposure of the whole area.
    Script& Close(WindowPick window);
    Script& Expose(WindowPick window);
    // The process is asked to end (a termination signal).
    Script& Quit();
    // Runs `check` when the program next waits, after everything before it was handled.
    Script& Check(std::function<void()> check);
    // Advances the script clock.
    Script& Wait(DWORD ms);
    // Appends `steps` to arrive while the program sleeps (during the first Sleep after the steps
    // before them were delivered).
    Script& DuringSleep(const Script& steps);

    std::vector<ScriptStep> steps;

private:
    Script& Add(ScriptStep step);
};

void UseScriptedBackend(int screenWidth, int screenHeight, Script script = Script());
void ResetLayer();

// True when GetMessageA would return without waiting for the script: a posted message, the
// quit message or a paint is due.
bool MessagesPending();

// What the screen shows of a window: every presented area of its client surface put on a black
// picture, or null when it was never presented. The titled form also finds windows already
// destroyed.
const Surface* LastPresented(HWND window);
const Surface* LastPresentedTitled(const std::string& title);
// The area of the window's last present.
RECT LastPresentedArea(HWND window);
int PresentCount(HWND window);
int PresentCountTitled(const std::string& title);
// All milliseconds asked of Sleep, and how often it was called.
DWORD TotalSleep();
int SleepCount();
// Steps that could not be delivered (no such window, DuringSleep without a Sleep, steps left
// when the program stopped waiting for input); empty when the script ran as written.
std::vector<std::string> ScriptProblems();

} // namespace wl::testing
