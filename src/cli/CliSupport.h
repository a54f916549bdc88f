#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "cli/CLoadSequence.h"

class CMap;
class CProgressBar;

constexpr int kExitClean = 0;     // done; for check also: no warnings
constexpr int kExitWarnings = 1;  // check: loaded with warnings; convert and render: the same with --strict
constexpr int kExitFailed = 2;    // a file could not be loaded or written, or bad arguments

// Prints the error log, one line per line, each ended by LF whatever the log holds.
void PrintLog(std::FILE* out);

// One line on standard error, "karteo-cli: COMMAND: MESSAGE (see karteo-cli COMMAND --help)",
// or without a command "karteo-cli: MESSAGE (see karteo-cli --help)"; returns kExitFailed.
int UsageError(std::string_view command, const std::string& message);

// A failure after the arguments were understood, such as an unwritable output:
// "karteo-cli: COMMAND: MESSAGE" on standard error; returns kExitFailed.
int CommandError(std::string_view command, const std::string& message);

// The exit status of a command that wrote its output: warnings count only when strict.
int WrittenExitStatus(bool strict, bool warned);

// The bar on standard error when it is a terminal and not made quiet; none otherwise.
std::unique_ptr<CProgressBar> MakeProgressBar(bool quiet);

// Loads the files into the document as the editor's Open does, with the progress bar of
// MakeProgressBar and Ctrl+C as the stop request for as long as the load runs.
CLoadSequence::EResult LoadWithProgress(CMap& document, const std::vector<std::string>& files, bool quiet);
