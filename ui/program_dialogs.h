// The program's dialog templates as in-code data for the layer, which has no resources to read
// them from. The process entry registers them before WinMain runs; on Windows they are the
// executable's own resources (.rc) and this is not built.
#pragma once

void RegisterProgramDialogs();
