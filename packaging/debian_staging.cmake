# Run by cpack on its staging tree, after its own stripping and before the package is made: the
# game moves from usr/bin to usr/games, where Debian keeps games, while maze-dump, a tool, stays
# in usr/bin beside its section-1 manual page (a lintian override says so); both, and the backend
# modules in usr/lib/wendlow/backends, lose the compiler's version notes, as Debian's own
# stripping removes them. The game finds the modules at ../lib/wendlow/backends from its own
# directory, from games/ as from bin/. They are a level below usr/lib/wendlow because cpack adds
# ldconfig calls, which lintian rejects, for shared objects in any directory just below usr/lib.
set(root "${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
foreach(name wendlow maze-dump)
  if(NOT EXISTS "${root}/bin/${name}")
    message(FATAL_ERROR "no ${name} in ${root}/bin")
  endif()
endforeach()
file(MAKE_DIRECTORY "${root}/games")
file(RENAME "${root}/bin/wendlow" "${root}/games/wendlow")
set(overrides "${root}/share/lintian/overrides")
file(MAKE_DIRECTORY "${overrides}")
file(COPY_FILE "${CPACK_WENDLOW_LINTIAN_OVERRIDES}" "${overrides}/wendlow")
foreach(program "${root}/games/wendlow" "${root}/bin/maze-dump"
    "${root}/lib/wendlow/backends/wendlow-x11.so" "${root}/lib/wendlow/backends/wendlow-wayland.so")
  execute_process(
    COMMAND "${CPACK_WENDLOW_OBJCOPY}" --remove-section=.comment --remove-section=.note
            "${program}"
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "objcopy failed on ${program}")
  endif()
endforeach()
