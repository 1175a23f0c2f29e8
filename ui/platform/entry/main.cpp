// The process entry: hands over to the program's WinMain, as the platform's start-up code does.
#include "ui/platform/entry/standard_streams.h"
#include "ui/platform/facade.h"

int main() {
    wl::OpenStandardStreams();
    return WinMain(GetModuleHandleA(nullptr), nullptr, const_cast<char*>(""), SW_SHOWDEFAULT);
}
