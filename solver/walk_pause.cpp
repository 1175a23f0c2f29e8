#include "solver/walk_pause.h"

#ifdef _WIN32

namespace {

bool endAsked = false;

// Looks into the queue without taking anything out (messages sent from other threads are
// still delivered, as by any wait on the queue).
bool Waiting(UINT message) {
    MSG msg;
    return PeekMessageA(&msg, nullptr, message, message, PM_NOREMOVE) != 0 &&
           (message != WM_SYSCOMMAND || (msg.wParam & 0xFFF0) == SC_CLOSE);
}

bool EndAsked() {
    return Waiting(WM_QUIT) || Waiting(WM_CLOSE) || Waiting(WM_SYSCOMMAND);
}

} // namespace

bool WalkPause(DWORD milliseconds) {
    const DWORD start = GetTickCount();
    while (!endAsked) {
        endAsked = EndAsked();
        const DWORD passed = GetTickCount() - start;
        if (endAsked || passed >= milliseconds) {
            break;
        }
        // Wakes up when anything new comes in; the system takes in its own events meanwhile.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, milliseconds - passed, QS_ALLINPUT);
    }
    return !endAsked;
}

#else

bool WalkPause(DWORD milliseconds) {
    Sleep(milliseconds);
    return true;
}

#endif
