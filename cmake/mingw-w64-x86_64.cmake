# Cross-compiling Wendlow for 64-bit Windows with Debian's MinGW-w64 (the posix thread model,
# which GoogleTest needs). The runtime is linked statically, so the .exe needs only the system's
# own DLLs. Tests and tools built here run under Wine when it is installed.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(triple x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${triple}-g++-posix)
set(CMAKE_RC_COMPILER ${triple}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

find_program(WENDLOW_WINE wine)
if(WENDLOW_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${WENDLOW_WINE})
endif()
