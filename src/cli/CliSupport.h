#pragma once

#include <cstdio>
#include <memory>
#include <string>

class CProgressBar;

constexpr int kExitClean = 0;     // loaded (and written) without warnings
constexpr int kExitWarnings = 1;  // done, with warnings in the log
constexpr int kExitFailed = 2;    // a file could not be loaded or written, or bad arguments

// Prints the error log as it holds it, one line per line, with the platform's line ends.
void PrintLog(std::FILE* out);

// One line on standard error: "karteo-cli COMMAND: MESSAGE ..."; returns kExitFailed.
int UsageError(const char* command, const std::string& message);

// The bar on standard error when it is a terminal and not made quiet; none otherwise.
std::unique_ptr<CProgressBar> MakeProgressBar(bool quiet);

// The usage text of the whole tool.
void PrintUsage(std::FILE* out);
