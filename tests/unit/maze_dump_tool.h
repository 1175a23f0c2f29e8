// Where maze-dump's tests find the tool: the one this build made, whose path the build names.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>

inline std::filesystem::path MazeDumpPath() {
    return WENDLOW_MAZE_DUMP;
}

// A test of the tool fails, never skips, when the tool is not there.
inline void ExpectMazeDumpBuilt() {
    ASSERT_TRUE(std::filesystem::exists(MazeDumpPath())) << "no maze-dump at " << MazeDumpPath();
}
