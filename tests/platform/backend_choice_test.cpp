// Which native window system the program tries first, from its environment.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "ui/platform/engine/backend_choice.h"

namespace {

using wl::NativeSystem;

struct ChoiceCase {
    const char* name;
    std::map<std::string, std::string> environment;
    // The answer the fake file check gives for whatever path it is asked about.
    bool wayland0Exists;
    std::vector<NativeSystem> order;
};

// GoogleTest finds this by argument-dependent lookup and shows the case's name in place of a dump
// of its bytes.
void PrintTo(const ChoiceCase& c, std::ostream* out) {
    *out << c.name;
}

class BackendChoice : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(BackendChoice, TriesTheBackendsInOrder) {
    const ChoiceCase& c = GetParam();
    std::vector<std::string> probed;
    // The environment and the file check are passed in as functions, so the machine running the
    // test has no influence on the result.
    const wl::BackendChoice choice = wl::ChooseBackends(
        [&c](const char* name) -> std::optional<std::string> {
            // An absent variable gives nullopt and an empty one gives an empty string, a
            // difference that the empty WAYLAND_DISPLAY case relies on.
            const auto it = c.environment.find(name);
            return it != c.environment.end() ? std::optional(it->second) : std::nullopt;
        },
        [&](const std::string& path) {
            probed.push_back(path);
            return c.wayland0Exists;
        });
    EXPECT_EQ(choice.order, c.order);
    // No probe at all is accepted; if there is one, it must ask for exactly this socket.
    for (const std::string& path : probed) {
        EXPECT_EQ(path, "/run/user/1000/wayland-0");
    }
}

// Has to agree with the directory in the path expected above.
const std::string kRuntime = "/run/user/1000";

// Without a forced choice both systems are listed, Wayland first if WAYLAND_DISPLAY is not empty
// or the wayland-0 socket exists. A forced choice leaves a single entry with no fallback, even
// against signs of the other system, and an unknown name leaves none.
INSTANTIATE_TEST_SUITE_P(
    Environments, BackendChoice,
    ::testing::Values(
        ChoiceCase{"nothing_set", {}, false, {NativeSystem::X11, NativeSystem::Wayland}},
        ChoiceCase{
            "display_only", {{"DISPLAY", ":0"}}, false, {NativeSystem::X11, NativeSystem::Wayland}},
        ChoiceCase{"wayland_display",
                   {{"DISPLAY", ":0"}, {"WAYLAND_DISPLAY", "wayland-1"}},
                   false,
                   {NativeSystem::Wayland, NativeSystem::X11}},
        ChoiceCase{"empty_wayland_display_is_unset",
                   {{"WAYLAND_DISPLAY", ""}},
                   false,
                   {NativeSystem::X11, NativeSystem::Wayland}},
        ChoiceCase{"wayland_0_socket",
                   {{"XDG_RUNTIME_DIR", kRuntime}},
                   true,
                   {NativeSystem::Wayland, NativeSystem::X11}},
        ChoiceCase{"runtime_dir_without_socket",
                   {{"XDG_RUNTIME_DIR", kRuntime}},
                   false,
                   {NativeSystem::X11, NativeSystem::Wayland}},
        ChoiceCase{"forced_x11",
                   {{"WAYLAND_DISPLAY", "wayland-1"}, {"WENDLOW_BACKEND", "x11"}},
                   true,
                   {NativeSystem::X11}},
        ChoiceCase{
            "forced_wayland", {{"WENDLOW_BACKEND", "wayland"}}, false, {NativeSystem::Wayland}},
        ChoiceCase{"forced_nonsense", {{"WENDLOW_BACKEND", "mir"}}, true, {}}));

TEST(BackendChoiceForce, NamesTheBadValue) {
    const wl::BackendChoice choice = wl::ChooseBackends(
        [](const char* name) -> std::optional<std::string> {
            return std::string(name) == "WENDLOW_BACKEND" ? std::optional<std::string>("X11")
                                                          : std::nullopt;
        },
        [](const std::string&) { return false; });
    // The match is case-sensitive: "x11" is accepted, but "X11" is refused and handed back
    // unchanged.
    EXPECT_TRUE(choice.order.empty());
    EXPECT_EQ(choice.badForce, "X11");
}

} // namespace
