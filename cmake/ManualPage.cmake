# wendlow_manual_page(PAGE): installs the troff page PAGE (a path such as foo.6) compressed into
# the manual section its suffix names, as man finds it and Debian wants it.
# wendlow_compressed(SOURCE COMPRESSED): the build rule that makes COMPRESSED from SOURCE, as
# Debian compresses manual pages and changelogs. gzip -n leaves the name and time out, so the
# same file always gives the same bytes.
include_guard(GLOBAL)
include(GNUInstallDirs)
find_program(WENDLOW_GZIP gzip REQUIRED)

function(wendlow_compressed source compressed)
  add_custom_command(OUTPUT ${compressed}
    COMMAND ${WENDLOW_GZIP} -9 -n -c ${source} > ${compressed}
    DEPENDS ${source} VERBATIM)
endfunction()

function(wendlow_manual_page page)
  get_filename_component(name ${page} NAME)
  get_filename_component(source ${page} ABSOLUTE)
  string(REGEX MATCH "[0-9]$" section ${name})
  if(NOT section)
    message(FATAL_ERROR "manual page ${page} has no section suffix")
  endif()
  set(compressed ${CMAKE_CURRENT_BINARY_DIR}/${name}.gz)
  wendlow_compressed(${source} ${compressed})
  string(MAKE_C_IDENTIFIER "manual_page_${name}" target)
  add_custom_target(${target} ALL DEPENDS ${compressed})
  install(FILES ${compressed} DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section})
endfunction()
