// The scripted backend: native windows are records, input comes from the test's script.
#include <cstddef>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "ui/platform/engine/held_events.h"
#include "ui/platform/engine/window_state.h"
#include "ui/platform/testing/scripted.h"

namespace wl::testing {

namespace {

// Stays in the map after its window is destroyed, so a test can still read the last frame and the
// count by title.
struct NativeRecord {
    std::string title;
    bool shown = false;
    bool destroyed = false;
    // Set on the first close request made by CloseNext, which then passes the window over; this is
    // what lets a run end even if a window ignores the request.
    bool askedToClose = false;
    std::optional<Surface> lastFrame; // what the screen shows: only presented areas reach it
    RECT lastArea{0, 0, 0, 0};
    int presents = 0;
};

// WaitEvent hands out events from two places: first those that Pause put into `arrived`, then the
// script itself. Time is only the `clock` number, moved on by steps and pauses, so a test does not
// really wait.
class ScriptedBackend final : public Backend {
public:
    ScriptedBackend(int width, int height, std::vector<ScriptStep> steps)
        : screenWidth(width), screenHeight(height), script(steps.begin(), steps.end()) {}

    int ScreenWidth() override { return screenWidth; }
    int ScreenHeight() override { return screenHeight; }

    // Ids rise from 1 and are not reused, so the map's key order is the order of creation.
    // NewestTitled and CloseNext rely on this when they walk the map backwards.
    NativeId CreateNativeWindow(const NativeWindowParams& params) override {
        const NativeId id = nextId++;
        natives[id].title = params.title;
        return id;
    }
    void DestroyNativeWindow(NativeId window) override {
        if (auto it = natives.find(window); it != natives.end()) {
            it->second.destroyed = true;
            it->second.shown = false;
        }
    }
    void ShowNativeWindow(NativeId window, bool show) override {
        if (auto it = natives.find(window); it != natives.end()) {
            it->second.shown = show;
        }
    }
    void MoveNativeWindow(NativeId, int, int, int, int) override {}
    void Present(NativeId window, const Surface& surface, const RECT& area) override {
        auto it = natives.find(window);
        if (it == natives.end()) {
            return;
        }
        std::optional<Surface>& frame = it->second.lastFrame;
        // A change of size starts a new black picture, and what was presented at the old size is
        // lost.
        if (!frame || frame->width != surface.width || frame->height != surface.height) {
            frame.emplace(surface.width, surface.height, 0); // black, as an unpainted window
        }
        // Clips the area to the surface, since at() is called for each pixel. On a 100 by 50
        // surface the area {-5, 10, 120, 60} copies x 0 to 99 and y 10 to 49.
        const int left = std::max(0, static_cast<int>(area.left));
        const int top = std::max(0, static_cast<int>(area.top));
        const int right = std::min(surface.width, static_cast<int>(area.right));
        const int bottom = std::min(surface.height, static_cast<int>(area.bottom));
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x) {
                frame->at(x, y) = surface.at(x, y);
            }
        }
        // Kept as the caller gave it, before clipping; the present is counted even when clipping
        // left no pixels to copy.
        it->second.lastArea = area;
        ++it->second.presents;
    }
    void SetInputFocus(NativeId) override {}

    // A negative timeout means the program would block. Only then is the script moved on; a poll
    // sees no more than what arrived during a pause.
    bool WaitEvent(NativeEvent& event, int timeoutMs) override {
        if (arrived.Take(event)) {
            return true;
        }
        if (timeoutMs >= 0) {
            return false; // script input only comes when the program would block
        }
        while (!script.empty()) {
            // The step leaves the script before it is delivered, so a check that itself waits for
            // messages goes on with the next step instead of meeting itself again.
            ScriptStep step = std::move(script.front());
            script.pop_front();
            if (step.duringSleep) {
                problems.push_back("a DuringSleep step was reached without a Sleep");
            }
            // Waits, checks and steps without a window give no event, so the loop goes on to the
            // next step within the same call.
            if (Deliver(step, event)) {
                return true;
            }
        }
        return CloseNext(event);
    }

    // The clock moves on before the steps are delivered, so their events carry times after the
    // sleep: at 1000, a pause of 200 and a step with an advance of 50 give an event at 1250.
    bool Pause(DWORD ms, const std::function<bool(const NativeEvent&)>& endsPause) override {
        totalSleep += ms;
        ++sleepCount;
        clock += ms;
        bool ended = false;
        // Takes only the unbroken run at the front. A DuringSleep step behind an ordinary one
        // stays until that one is delivered and the program sleeps again.
        while (!script.empty() && script.front().duringSleep) {
            ScriptStep step = std::move(script.front());
            script.pop_front();
            NativeEvent event;
            if (Deliver(step, event)) {
                arrived.Push(event);
                // Once one event has ended the pause, `endsPause` is not asked again, but the rest
                // of the run is still delivered.
                ended = ended || endsPause(event);
            }
        }
        return ended;
    }

    DWORD Now() override { return clock; }
    bool HasArrived() const { return !arrived.Empty(); }
    // What is left of the script, e.g. "1 input event, 1 check"; empty when all was delivered.
    std::string Undelivered() const {
        std::size_t checks = 0;
        for (const ScriptStep& step : script) {
            checks += step.kind == ScriptStep::Kind::Check ? 1 : 0;
        }
        // Events and waits are counted together: two clicks' worth of four events, one wait and
        // two checks give "5 input or wait step(s), 2 check(s)".
        const std::size_t others = script.size() - checks;
        std::string out = others > 0 ? std::to_string(others) + " input or wait step(s)" : "";
        if (checks > 0) {
            out += (out.empty() ? "" : ", ") + std::to_string(checks) + " check(s)";
        }
        return out;
    }

    // The pointer stays good as long as the backend lives: records are not erased, and a map does
    // not move its entries when others are added.
    const NativeRecord* Record(NativeId id) const {
        auto it = natives.find(id);
        return it != natives.end() ? &it->second : nullptr;
    }
    const NativeRecord* NewestTitled(const std::string& title) const {
        for (auto it = natives.rbegin(); it != natives.rend(); ++it) {
            if (it->second.title == title) {
                return &it->second;
            }
        }
        return nullptr;
    }

    DWORD totalSleep = 0;
    int sleepCount = 0;
    std::vector<std::string> problems;

private:
    // Fills `event` for an input step; false for steps that deliver nothing.
    bool Deliver(ScriptStep& step, NativeEvent& event) {
        // Comes before the kind is looked at: a Wait step is nothing but this advance, and a step
        // that finds no window still uses up its time.
        clock += step.advance;
        switch (step.kind) {
        case ScriptStep::Kind::Wait:
            return false;
        case ScriptStep::Kind::Check:
            step.check();
            return false;
        case ScriptStep::Kind::Event:
            break;
        }
        event = step.event;
        event.time = clock;
        // Keys and the quit request have no pick and keep the event's default window. Otherwise
        // the handle is looked up now, and a step whose window is gone is noted and dropped.
        if (step.pick) {
            const Window* window = LookupWindow(step.pick());
            if (window == nullptr) {
                problems.push_back("no window for a scripted step");
                return false;
            }
            event.window = window->native;
            if (step.wholeArea) {
                // Read from the surface at delivery, so the area fits the size the window has by
                // then.
                event.area = RECT{0, 0, window->surface.width, window->surface.height};
            }
        }
        return true;
    }

    bool CloseNext(NativeEvent& event) {
        // The first pass takes shown windows, the second takes hidden ones too, both newest first.
        // With 1 shown, 2 hidden and 3 shown, and none destroyed in between, three calls ask 3, 1
        // and then 2.
        for (bool shownOnly : {true, false}) {
            for (auto it = natives.rbegin(); it != natives.rend(); ++it) {
                NativeRecord& record = it->second;
                if (!record.destroyed && !record.askedToClose && (record.shown || !shownOnly)) {
                    record.askedToClose = true;
                    event = NativeEvent{};
                    event.type = NativeEvent::Type::CloseRequest;
                    event.window = it->first;
                    event.time = clock;
                    return true;
                }
            }
        }
        return false;
    }

    int screenWidth;
    int screenHeight;
    std::deque<ScriptStep> script;
    HeldEvents arrived; // what came during a pause, under the engine's bound
    std::map<NativeId, NativeRecord> natives;
    NativeId nextId = 1;
    DWORD clock = 1000;
};

// Does not own the backend, which is handed over in UseScriptedBackend. While it is null the query
// functions below answer with null, 0 or empty results.
ScriptedBackend* current = nullptr;

ScriptStep InputStep(NativeEvent::Type type, WindowPick pick, int x, int y, DWORD advance) {
    ScriptStep step;
    step.event.type = type;
    step.event.x = x;
    step.event.y = y;
    step.pick = std::move(pick);
    step.advance = advance;
    return step;
}

ScriptStep KeyStep(NativeEvent::Type type, WPARAM vk, unsigned char character, bool alt,
                   bool shift) {
    ScriptStep step;
    step.event.type = type;
    step.event.vk = vk;
    step.event.character = character;
    step.event.alt = alt;
    step.event.shift = shift;
    step.advance = kStepGap;
    return step;
}

// Both cases of a letter share the upper-case code and differ in `shift`: 'a' gives 'A' without
// it, 'A' gives 'A' with it. Other characters, such as '!', give 0 and travel only as the typed
// character.
WPARAM KeyCodeOf(unsigned char c, bool& shift) {
    shift = c >= 'A' && c <= 'Z';
    if (c >= 'a' && c <= 'z') {
        return static_cast<WPARAM>(c - 'a' + 'A');
    }
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ') {
        return c;
    }
    return 0;
}

} // namespace

WindowPick ActiveWindowPick() {
    return [] { return ActiveWindow(); };
}

// Compares the title the layer holds now, whereas the titled queries below compare the one given
// at creation. Windows already being destroyed are passed over.
WindowPick WindowTitled(std::string title) {
    return [title = std::move(title)]() -> HWND {
        const auto& windows = TheLayer().windows;
        for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
            if (it->second->title == title && !it->second->destroying) {
                return it->second->handle;
            }
        }
        return nullptr;
    };
}

WindowPick TheWindow(HWND window) {
    return [window] { return window; };
}

Script& Script::Add(ScriptStep step) {
    steps.push_back(std::move(step));
    return *this;
}

Script& Script::Press(WindowPick window, int x, int y, DWORD after) {
    return Add(InputStep(NativeEvent::Type::ButtonDown, std::move(window), x, y, after));
}

Script& Script::Release(WindowPick window, int x, int y, DWORD after) {
    return Add(InputStep(NativeEvent::Type::ButtonUp, std::move(window), x, y, after));
}

Script& Script::Click(WindowPick window, int x, int y) {
    Press(window, x, y);
    return Release(std::move(window), x, y);
}

// The second press comes 100 ms after the first, 50 for the release and 50 for its own gap,
// instead of the 650 between two separate clicks.
Script& Script::DoubleClick(WindowPick window, int x, int y) {
    Click(window, x, y);
    Press(window, x, y, kStepGap);
    return Release(std::move(window), x, y);
}

Script& Script::Move(WindowPick window, int x, int y) {
    return Add(InputStep(NativeEvent::Type::Motion, std::move(window), x, y, kStepGap));
}

Script& Script::KeyDown(WPARAM vk, unsigned char character, bool alt, bool shift) {
    return Add(KeyStep(NativeEvent::Type::KeyDown, vk, character, alt, shift));
}

Script& Script::KeyUp(WPARAM vk, bool alt, bool shift) {
    return Add(KeyStep(NativeEvent::Type::KeyUp, vk, 0, alt, shift));
}

Script& Script::Key(WPARAM vk, unsigned char character, bool alt, bool shift) {
    KeyDown(vk, character, alt, shift);
    return KeyUp(vk, alt, shift);
}

// Each character takes 100 ms of script clock, 50 for the press and 50 for the release. The cast
// keeps characters above 127 from turning negative.
Script& Script::Type(const std::string& text) {
    for (char c : text) {
        const auto character = static_cast<unsigned char>(c);
        bool shift = false;
        const WPARAM vk = KeyCodeOf(character, shift);
        Key(vk, character, false, shift);
    }
    return *this;
}

Script& Script::Close(WindowPick window) {
    return Add(InputStep(NativeEvent::Type::CloseRequest, std::move(window), 0, 0, kStepGap));
}

Script& Script::Quit() {
    ScriptStep step;
    step.event.type = NativeEvent::Type::QuitRequest;
    step.advance = kStepGap;
    return Add(std::move(step));
}

Script& Script::Expose(WindowPick window) {
    ScriptStep step = InputStep(NativeEvent::Type::Exposure, std::move(window), 0, 0, kStepGap);
    step.wholeArea = true;
    return Add(std::move(step));
}

Script& Script::Check(std::function<void()> check) {
    ScriptStep step;
    step.kind = ScriptStep::Kind::Check;
    step.check = std::move(check);
    return Add(std::move(step));
}

Script& Script::Wait(DWORD ms) {
    ScriptStep step;
    step.kind = ScriptStep::Kind::Wait;
    step.advance = ms;
    return Add(std::move(step));
}

// Marks copies, so `more` can be used again. Checks and waits are marked too, and run inside the
// pause.
Script& Script::DuringSleep(const Script& more) {
    for (ScriptStep step : more.steps) {
        step.duringSleep = true;
        Add(std::move(step));
    }
    return *this;
}

void UseScriptedBackend(int screenWidth, int screenHeight, Script script) {
    ResetWindowPart();
    auto backend =
        std::make_unique<ScriptedBackend>(screenWidth, screenHeight, std::move(script.steps));
    // Taken before the move, which leaves `backend` empty.
    current = backend.get();
    InstallBackend(std::move(backend));
}

// Read results before calling this: afterwards the presented frames, counts and script problems
// can no longer be reached.
void ResetLayer() {
    ResetWindowPart();
    current = nullptr;
}

bool MessagesPending() {
    const Layer& layer = TheLayer();
    // Events held from a pause count as well, because WaitEvent returns them without touching the
    // script.
    if (!layer.queue.empty() || layer.quitPending ||
        (current != nullptr && current->HasArrived())) {
        return true;
    }
    for (const auto& [key, window] : layer.windows) {
        if (NeedsPaint(*window)) {
            return true;
        }
    }
    return false;
}

// The picture belongs to the backend and changes with later presents, so copy it to compare two
// moments, and do not keep the pointer past ResetLayer.
const Surface* LastPresented(HWND window) {
    const Window* record = LookupWindow(window);
    const NativeRecord* native =
        current != nullptr && record != nullptr ? current->Record(record->native) : nullptr;
    return native != nullptr && native->lastFrame ? &*native->lastFrame : nullptr;
}

// Looks only at the newest window with the title: if that one was never presented the answer is
// null, even when an older one was.
const Surface* LastPresentedTitled(const std::string& title) {
    const NativeRecord* native = current != nullptr ? current->NewestTitled(title) : nullptr;
    return native != nullptr && native->lastFrame ? &*native->lastFrame : nullptr;
}

RECT LastPresentedArea(HWND window) {
    const Window* record = LookupWindow(window);
    const NativeRecord* native =
        current != nullptr && record != nullptr ? current->Record(record->native) : nullptr;
    return native != nullptr ? native->lastArea : RECT{0, 0, 0, 0};
}

int PresentCount(HWND window) {
    const Window* record = LookupWindow(window);
    const NativeRecord* native =
        current != nullptr && record != nullptr ? current->Record(record->native) : nullptr;
    return native != nullptr ? native->presents : 0;
}

// Counts the newest window's presents, not the sum over windows that share the title.
int PresentCountTitled(const std::string& title) {
    const NativeRecord* native = current != nullptr ? current->NewestTitled(title) : nullptr;
    return native != nullptr ? native->presents : 0;
}

DWORD TotalSleep() {
    return current != nullptr ? current->totalSleep : 0;
}
int SleepCount() {
    return current != nullptr ? current->sleepCount : 0;
}

std::vector<std::string> ScriptProblems() {
    if (current == nullptr) {
        return {};
    }
    // Works on a copy, so asking twice does not record the leftover steps twice.
    std::vector<std::string> problems = current->problems;
    // A step the program never waited for would pass silently; a check among them never looked.
    if (const std::string left = current->Undelivered(); !left.empty()) {
        problems.push_back("never delivered, the program stopped waiting first: " + left);
    }
    return problems;
}

} // namespace wl::testing
