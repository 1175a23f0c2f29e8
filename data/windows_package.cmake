# The Windows build's package: `cpack` in the build directory makes a .zip holding wendlow.exe.
set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME wendlow)
set(CPACK_PACKAGE_VENDOR "Wendlow developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "maze generator and solver")
set(CPACK_SYSTEM_NAME windows-x86_64)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
include(CPack)
