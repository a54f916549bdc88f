#pragma once

#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// An option of one subcommand beyond the common ones, e.g. render's "--size" (takes a value).
struct SOptionSpec {
    std::string_view name;
    bool takesValue = false;
};

// What a subcommand accepts besides FILE..., -q, -h and "--".
struct SCommandSpec {
    bool takesOutput = false;  // -o, --output
    bool takesStrict = false;  // --strict
    std::span<const SOptionSpec> extra;
};

// The arguments of one subcommand after its name.
struct SCliOptions {
    std::vector<std::string> files;  // "-" is standard input
    std::string output;              // -o; "-" is standard output
    bool quiet = false;              // no progress bar
    bool help = false;
    bool strict = false;             // warnings make the exit status 1
    // The extra options in the order given, with their values ("" for a switch).
    std::vector<std::pair<std::string, std::string>> extra;
};

// Parses the arguments; on failure returns false with a one-line reason in error.
// "--" ends the options, so that a file name may begin with '-'. A long option's value
// may follow it as the next argument or after '=' ("--size=640x480").
bool ParseCliOptions(std::span<char* const> args, const SCommandSpec& spec, SCliOptions& options, std::string& error);
