// Reading the resources a desktop puts on the root window (as xrdb leaves them: one
// "name: value" a line). Free of X11 headers, so that tests can feed it strings.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace wl {

// The value of the resource named exactly `name`, without the blanks around it; the last line of
// that name wins, as in a resource database. Nothing when no line names it.
std::optional<std::string> ResourceValue(std::string_view resources, std::string_view name);

} // namespace wl
