# What dpkg-buildflags gives with hardening=+all: stack protector, format checks, fortified libc
# calls (they need optimisation, and a packager's own flags may already choose the level),
# position-independent executables, relocations read-only and bound at start. The Windows
# toolchain's linker has no such options, and its executables are not Debian's to judge.
if(NOT WENDLOW_HARDEN OR WIN32)
  return()
endif()
add_compile_options(-fstack-protector-strong -Wformat -Werror=format-security)
if(NOT CMAKE_CXX_FLAGS MATCHES "_FORTIFY_SOURCE")
  add_compile_definitions($<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:_FORTIFY_SOURCE=2>)
endif()
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
include(CheckPIESupported)
check_pie_supported()
add_link_options(-Wl,-z,relro -Wl,-z,now)
