// What the program's arguments ask for before any window opens: its usage, its version, or
// nothing it knows, which ends the program with status 2 as command-line programs do.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct CommandLineAnswer {
    int status = 0;
    bool toStandardError = false;
    std::string text;
};

// Empty when the program is to run; the arguments are read in order, the first that answers
// decides.
std::optional<CommandLineAnswer> AnswerCommandLine(const std::vector<std::string>& arguments);

// WinMain is handed the arguments as one string: they are split at blanks, and double quotes
// keep blanks inside one argument.
std::vector<std::string> SplitCommandLine(const char* commandLine);

// Writes the answer's text to its stream; returns the exit status, 1 when standard output
// could not take the text.
int GiveAnswer(const CommandLineAnswer& answer);
