# Reads LICENSE once for everything that repeats its notice (the Debian copyright file, the
# Windows version resource and installer): WENDLOW_COPYRIGHT is what follows "Copyright (c) " (the
# years and the holder), WENDLOW_COPYRIGHT_HOLDER the holder alone, WENDLOW_LICENSE_LINES the
# licence text after that line, one list item per line, blank lines kept.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE)
file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE license_lines)
set(WENDLOW_COPYRIGHT "")
set(WENDLOW_LICENSE_LINES "")
foreach(line IN LISTS license_lines)
  if(line MATCHES "^Copyright \\(c\\) (.+)$")
    set(WENDLOW_COPYRIGHT "${CMAKE_MATCH_1}")
  elseif(WENDLOW_COPYRIGHT AND (WENDLOW_LICENSE_LINES OR NOT line STREQUAL ""))
    # An empty item would vanish from the list: a blank line is kept as a single space.
    if(line STREQUAL "")
      set(line " ")
    endif()
    list(APPEND WENDLOW_LICENSE_LINES "${line}")
  endif()
endforeach()
if(NOT WENDLOW_COPYRIGHT OR NOT WENDLOW_LICENSE_LINES)
  message(FATAL_ERROR "LICENSE has no \"Copyright (c) ...\" line followed by the licence text")
endif()
string(REGEX REPLACE "^[0-9, -]+ " "" WENDLOW_COPYRIGHT_HOLDER "${WENDLOW_COPYRIGHT}")
