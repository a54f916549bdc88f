#pragma once

#include <cstdio>
#include <string_view>

// The usage text of the whole tool.
void PrintUsage(std::FILE* out);

// The help of one subcommand; false when there is no such command.
bool PrintCommandHelp(std::string_view command, std::FILE* out);

// "karteo-cli VERSION" and the licence line.
void PrintVersion(std::FILE* out);
