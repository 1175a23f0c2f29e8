# The Wayland backend: the protocols' client code is generated from the XML files Debian ships.
enable_language(C)
pkg_check_modules(WL_WAYLAND_DEPS REQUIRED IMPORTED_TARGET wayland-client xkbcommon)
pkg_get_variable(wayland_protocols_dir wayland-protocols pkgdatadir)
if(NOT wayland_protocols_dir)
  message(FATAL_ERROR "wayland-protocols is missing (bash scripts/deps installs it)")
endif()
find_program(WAYLAND_SCANNER wayland-scanner REQUIRED)

set(protocol_out ${CMAKE_CURRENT_BINARY_DIR}/wayland-protocols)
file(MAKE_DIRECTORY ${protocol_out}/wayland)
set(protocol_sources)
foreach(protocol stable/xdg-shell/xdg-shell unstable/xdg-decoration/xdg-decoration-unstable-v1
    stable/viewporter/viewporter staging/fractional-scale/fractional-scale-v1)
  get_filename_component(name ${protocol} NAME)
  set(xml ${wayland_protocols_dir}/${protocol}.xml)
  add_custom_command(OUTPUT ${protocol_out}/wayland/${name}.h ${protocol_out}/${name}.c
    COMMAND ${WAYLAND_SCANNER} client-header ${xml} ${protocol_out}/wayland/${name}.h
    COMMAND ${WAYLAND_SCANNER} private-code ${xml} ${protocol_out}/${name}.c
    DEPENDS ${xml} VERBATIM)
  list(APPEND protocol_sources ${protocol_out}/${name}.c ${protocol_out}/wayland/${name}.h)
endforeach()
add_library(wendlow_wayland_protocols STATIC ${protocol_sources})
target_include_directories(wendlow_wayland_protocols PUBLIC ${protocol_out})
target_link_libraries(wendlow_wayland_protocols PUBLIC PkgConfig::WL_WAYLAND_DEPS)

# What the backend decides without a compositor (key repeat, the scale), for the layer's tests.
set(wayland_rule_sources wayland/key_repeat.cpp wayland/surface_scale.cpp)
set(wayland_sources wayland/seat_input.cpp wayland/shm_buffers.cpp wayland/title_bar.cpp
  wayland/wayland_backend.cpp)
add_library(wendlow_wayland_rules STATIC ${wayland_rule_sources})
target_link_libraries(wendlow_wayland_rules PUBLIC wendlow_gdi)
add_library(wendlow_wayland STATIC ${wayland_sources})
target_link_libraries(wendlow_wayland PUBLIC wendlow_user wendlow_text wendlow_wayland_rules
  wendlow_wayland_protocols)
