# Run by cpack on its staging tree, after its own stripping and before the package is made: the
# programs move from usr/bin to usr/games, where Debian keeps the programs of a games package
# (maze-dump belongs to the game, and a games package with usr/bin is refused by lintian), and
# lose the compiler's version notes, as Debian's own stripping removes them.
set(root "${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
file(GLOB programs "${root}/bin/*")
if(NOT programs)
  message(FATAL_ERROR "no programs in ${root}/bin to move to games")
endif()
file(MAKE_DIRECTORY "${root}/games")
foreach(program IN LISTS programs)
  get_filename_component(name "${program}" NAME)
  file(RENAME "${program}" "${root}/games/${name}")
  execute_process(
    COMMAND "${CPACK_WENDLOW_OBJCOPY}" --remove-section=.comment --remove-section=.note
            "${root}/games/${name}"
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "objcopy failed on ${name}")
  endif()
endforeach()
file(REMOVE_RECURSE "${root}/bin")
