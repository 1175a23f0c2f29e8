// The pause after each step of an animated solve. On Linux it is the layer's Sleep, which the
// layer cuts short once the end of the program is asked for. On Windows the system's Sleep
// knows no such rule, and a walk held the close of its window until the walk was over: there the
// pause waits for the thread's messages instead, without taking any, and once a request to end
// is among them (the close command, a close message, the quit message) this pause and every
// later one returns at once. What the request does is left to the message loop after the walk.
#pragma once

#include "ui/platform_api.h"

// False once the end is asked for, where the walk's remaining steps need not be drawn: on
// Windows, whose drawing through Wine takes long enough per step to hold the end for seconds.
// The layer's drawing on Linux is quick, and the walk draws there to its end.
bool WalkPause(DWORD milliseconds);
