/*
 * Splits a raw command line into arguments, chooses the reply to them and prints it. Splitting and
 * choosing only build values; GiveAnswer alone writes, and its result is the exit status to use.
 * No reply at all means that no arguments were given.
 */
#include "ui/command_line.h"

#include <cstdio>

namespace {

constexpr const char* kUsage = "Usage: wendlow [--help | --version]\n"
                               "Generates perfect mazes in a window and solves them.\n"
                               "\n"
                               "  --help     print this help and exit\n"
                               "  --version  print the version and exit\n"
                               "\n"
                               "Without arguments it opens its window; the manual page wendlow(6)\n"
                               "says the rest.\n";

} // namespace

std::optional<CommandLineAnswer> AnswerCommandLine(const std::vector<std::string>& arguments) {
    // Every branch returns, so the first argument alone decides: "--help x" prints the help with
    // status 0, "x --help" gives 2.
    for (const std::string& argument : arguments) {
        if (argument == "--help") {
            return CommandLineAnswer{0, false, kUsage};
        }
        if (argument == "--version") {
            return CommandLineAnswer{0, false, "wendlow " WENDLOW_VERSION "\n"};
        }
        return CommandLineAnswer{2, true,
                                 "wendlow: unknown argument \"" + argument +
                                     "\" (wendlow --help lists them)\n"};
    }
    return std::nullopt;
}

std::vector<std::string> SplitCommandLine(const char* commandLine) {
    std::vector<std::string> arguments;
    std::string current;
    // Kept apart from current being empty, so that "" still counts as an argument. Quotes are
    // dropped and may sit inside a word: a "b c"d gives a and b cd.
    bool inArgument = false;
    bool quoted = false;
    for (const char* c = commandLine; c != nullptr && *c != '\0'; ++c) {
        if (*c == '"') {
            quoted = !quoted;
            inArgument = true;
        } else if ((*c == ' ' || *c == '\t') && !quoted) {
            if (inArgument) {
                arguments.push_back(current);
                current.clear();
                inArgument = false;
            }
        } else {
            current += *c;
            inArgument = true;
        }
    }
    if (inArgument) {
        arguments.push_back(current);
    }
    return arguments;
}

int GiveAnswer(const CommandLineAnswer& answer) {
    std::FILE* stream = answer.toStandardError ? stderr : stdout;
    // Both results count: some C runtimes report a failed write only in fputs's own result.
    const bool written = std::fputs(answer.text.c_str(), stream) >= 0;
    // The flush brings out errors that buffering hid. A failure on standard error leaves the
    // status as it was, since there is nowhere else to report it.
    if ((std::fflush(stream) != 0 || !written) && stream == stdout) {
        std::fputs("wendlow: cannot write to standard output\n", stderr);
        return 1;
    }
    return answer.status;
}
