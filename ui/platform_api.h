// The platform API the program is written against: the system's own headers on Windows, our
// layer (ui/platform/) elsewhere. Program code includes this header and no other platform header,
// so the same files build on both.
#pragma once

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
// The message crackers, among them the signed coordinates of a mouse message.
#include <windowsx.h>
#else
#include "ui/platform/facade.h"
#endif
