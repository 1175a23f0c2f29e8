// The process entry on Linux: with the standard descriptors made sure of first, it answers the
// arguments that need no window (before any display is opened, so that --help works without
// one), puts in place what the platform's start-up code and the executable's resources provide
// on Windows (the native backend, Wayland or X11, and the dialog templates), then hands over to
// the program's WinMain.
#include <string>
#include <vector>

#include "ui/command_line.h"
#include "ui/platform/native/native_backend.h"
#include "ui/platform/x11/standard_streams.h"
#include "ui/platform_api.h"
#include "ui/program_dialogs.h"

int main(int argc, char** argv) {
    wl::OpenStandardStreams();
    // argv[0] is the program's name, when there is one.
    const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    if (const auto answer = AnswerCommandLine(arguments)) {
        return GiveAnswer(*answer);
    }
    wl::InstallBackend(wl::CreateNativeBackend());
    RegisterProgramDialogs();
    return WinMain(GetModuleHandleA(nullptr), nullptr, const_cast<char*>(""), SW_SHOWDEFAULT);
}
