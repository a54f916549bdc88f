#pragma once

#include <span>
#include <string>
#include <vector>

// The arguments of one subcommand after its name.
struct SCliOptions {
    std::vector<std::string> files;
    std::string output;  // -o; only convert takes it
    bool quiet = false;  // no progress bar
    bool help = false;
};

// Parses the arguments; on failure returns false with a one-line reason in error.
// "--" ends the options, so that a file name may begin with '-'.
bool ParseCliOptions(std::span<char* const> args, bool takesOutput, SCliOptions& options, std::string& error);
