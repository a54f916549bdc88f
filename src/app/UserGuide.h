#pragma once

#include <optional>
#include <string>
#include <vector>

// Where the installed user guide (README.md under share/doc/karteo) lies: beside the
// program's own prefix first (bin/../share/doc/karteo), then in the data folders of the
// desktop (XDG_DATA_DIRS), then in the source tree when the program runs from its build
// folder.
std::vector<std::string> UserGuideCandidates(const std::string& programFolder, const std::vector<std::string>& dataFolders);

// The first candidate that is a file.
std::optional<std::string> FindUserGuide(const std::vector<std::string>& candidates);

// What the user is told when the guide cannot be opened: where it was looked for.
std::string UserGuideMissingText(const std::vector<std::string>& candidates);
