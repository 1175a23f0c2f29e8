#include "ui/platform/engine/resource_string.h"

namespace wl {

namespace {

std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t") + 1 - first);
}

} // namespace

// Split by hand rather than with a string stream: a stream sets up the C++ locale, which costs
// start-up time and memory for nothing here.
std::optional<std::string> ResourceValue(std::string_view resources, std::string_view name) {
    std::optional<std::string> value;
    std::size_t begin = 0;
    while (begin < resources.size()) {
        std::size_t end = resources.find('\n', begin);
        if (end == std::string_view::npos) {
            end = resources.size();
        }
        const std::string_view line = resources.substr(begin, end - begin);
        begin = end + 1;
        const auto colon = line.find(':');
        if (colon != std::string_view::npos && Trimmed(line.substr(0, colon)) == name) {
            value = std::string(Trimmed(line.substr(colon + 1)));
        }
    }
    return value;
}

} // namespace wl
