# wendlow_windows_identity(TARGET DESCRIPTION): gives a Windows executable its icon, version
# resource and manifest (identity.rc.in). The icon is rendered from data/icons/wendlow.svg at
# build time, once for all executables.
find_package(Python3 REQUIRED COMPONENTS Interpreter)

set(WENDLOW_ICON_FILE ${PROJECT_BINARY_DIR}/data/windows/wendlow.ico)
set(icons ${PROJECT_SOURCE_DIR}/data/icons)
# -B: no byte-code cache in the source tree.
add_custom_command(OUTPUT ${WENDLOW_ICON_FILE}
  COMMAND Python3::Interpreter -B ${icons}/make_windows_icon.py ${WENDLOW_ICON_FILE}
  DEPENDS ${icons}/make_windows_icon.py ${icons}/make_icons.py ${icons}/wendlow.svg VERBATIM)
add_custom_target(wendlow_windows_icon DEPENDS ${WENDLOW_ICON_FILE})


# Called from other directories too: what it needs is worked out inside.
function(wendlow_windows_identity target description)
  include(${PROJECT_SOURCE_DIR}/cmake/LicenseNotice.cmake)
  set(WENDLOW_ICON_FILE ${PROJECT_BINARY_DIR}/data/windows/wendlow.ico)
  set(WENDLOW_VERSION_4
    ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.0)
  string(REPLACE "." "," WENDLOW_VERSION_COMMAS ${WENDLOW_VERSION_4})
  set(WENDLOW_DESCRIPTION "${description}")
  set(WENDLOW_INTERNAL_NAME ${target})
  set(WENDLOW_ORIGINAL_NAME ${target}.exe)
  set(dir ${PROJECT_BINARY_DIR}/data/windows/${target})
  set(WENDLOW_MANIFEST_FILE ${dir}/${target}.manifest)
  configure_file(${PROJECT_SOURCE_DIR}/data/windows/wendlow.manifest.in ${WENDLOW_MANIFEST_FILE}
    @ONLY)
  configure_file(${PROJECT_SOURCE_DIR}/data/windows/identity.rc.in ${dir}/identity.rc @ONLY)
  target_sources(${target} PRIVATE ${dir}/identity.rc)
  set_source_files_properties(${dir}/identity.rc PROPERTIES
    OBJECT_DEPENDS "${WENDLOW_ICON_FILE};${WENDLOW_MANIFEST_FILE}")
  add_dependencies(${target} wendlow_windows_icon)
endfunction()
