// The process entry on Linux: with the standard descriptors made sure of first, it puts in place
// what the platform's start-up code and the executable's resources provide on Windows (the
// native backend, Wayland or X11, and the dialog templates), then hands over to the program's
// WinMain.
#include "ui/platform/native/native_backend.h"
#include "ui/platform/x11/standard_streams.h"
#include "ui/platform_api.h"
#include "ui/program_dialogs.h"

int main() {
    wl::OpenStandardStreams();
    wl::InstallBackend(wl::CreateNativeBackend());
    RegisterProgramDialogs();
    return WinMain(GetModuleHandleA(nullptr), nullptr, const_cast<char*>(""), SW_SHOWDEFAULT);
}
