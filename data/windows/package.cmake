# What the Windows build gives its users, in two forms from one install tree: `cpack` makes a
# .zip, the `msi` target a Windows Installer package (wendlow.wxs). Both hold the stripped
# programs, the licence, a short README.txt and maze-dump's manual page as text. The text files
# get Windows line ends, which every Notepad shows.
include(${PROJECT_SOURCE_DIR}/cmake/LicenseNotice.cmake)
set(windows_dir ${CMAKE_CURRENT_BINARY_DIR}/windows)

function(wendlow_windows_text name text)
  string(REGEX REPLACE "\r?\n" "\r\n" text "${text}")
  file(WRITE ${windows_dir}/${name} "${text}")
endfunction()

file(READ ${PROJECT_SOURCE_DIR}/LICENSE license)
wendlow_windows_text(LICENSE.txt "${license}")
set(WENDLOW_README_RULE "Wendlow ${PROJECT_VERSION} for Windows")
string(REGEX REPLACE "." "=" WENDLOW_README_RULE "${WENDLOW_README_RULE}")
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/windows/README.txt.in ${windows_dir}/README.unix @ONLY)
file(READ ${windows_dir}/README.unix readme)
wendlow_windows_text(README.txt "${readme}")

# The manual page as plain text (UTF-8, the bullet and dagger the page uses), not hyphenated.
find_program(WENDLOW_GROFF groff REQUIRED)
set(dump_page ${PROJECT_SOURCE_DIR}/tools/maze_dump/maze-dump.1)
set(dump_text ${windows_dir}/maze-dump.txt)
add_custom_command(OUTPUT ${dump_text}
  COMMAND ${WENDLOW_GROFF} -man -t -Tutf8 -P-c -P-b -P-u -rHY=0 ${dump_page} | sed "s/$/\\r/"
          > ${dump_text}
  DEPENDS ${dump_page} VERBATIM)
add_custom_target(maze_dump_text ALL DEPENDS ${dump_text})

install(TARGETS maze-dump RUNTIME DESTINATION .)
install(FILES ${windows_dir}/LICENSE.txt ${windows_dir}/README.txt ${dump_text} DESTINATION .)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME wendlow)
set(CPACK_PACKAGE_VENDOR "${WENDLOW_COPYRIGHT_HOLDER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "maze generator and solver")
set(CPACK_SYSTEM_NAME windows-x86_64)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
set(CPACK_STRIP_FILES ON)
include(CPack)

# The installer, beside the zip: `cmake --build BUILD --target msi`. It is made from the same
# files, installed stripped into a staging tree of its own.
find_program(WENDLOW_WIXL wixl)
if(WENDLOW_WIXL)
  set(stage ${windows_dir}/msi-stage)
  set(WENDLOW_MSI ${PROJECT_BINARY_DIR}/wendlow-${PROJECT_VERSION}-windows-x86_64.msi)
  add_custom_command(OUTPUT ${WENDLOW_MSI}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${stage}
    COMMAND ${CMAKE_COMMAND} --install ${PROJECT_BINARY_DIR} --prefix ${stage} --strip
    COMMAND ${CMAKE_COMMAND} -DWIXL=${WENDLOW_WIXL} -DSTAGE=${stage}
            -DICON=${PROJECT_BINARY_DIR}/data/windows/wendlow.ico -DVERSION=${PROJECT_VERSION}
            "-DPUBLISHER=${WENDLOW_COPYRIGHT_HOLDER}" -DOUTPUT=${WENDLOW_MSI}
            -P ${CMAKE_CURRENT_SOURCE_DIR}/windows/make_msi.cmake
    DEPENDS wendlow maze-dump maze_dump_text ${CMAKE_CURRENT_SOURCE_DIR}/windows/wendlow.wxs
            ${CMAKE_CURRENT_SOURCE_DIR}/windows/make_msi.cmake
    VERBATIM)
  add_custom_target(msi DEPENDS ${WENDLOW_MSI})
else()
  message(STATUS "wixl not found (Debian's wixl package): no `msi` target")
endif()
