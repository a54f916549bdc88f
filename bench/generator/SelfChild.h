#pragma once

#include <optional>
#include <string>
#include <vector>

// Runs this program again as a child with the arguments (the first is its name) and
// returns what the child wrote to standard output; nothing when it could not be started
// or did not exit with status 0. Benchmarks load in a child so that its peak resident
// size is the load's own.
std::optional<std::string> RunThisProgram(const std::vector<std::string>& args);
