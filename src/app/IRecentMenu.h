#pragma once

#include <string>
#include <vector>

// The recent-file entries of the File menu. Window thread only.
class IRecentMenu {
public:
    virtual ~IRecentMenu() = default;
    // Replaces the entries by these paths, most recent first (at most ten).
    virtual void BuildRecentMenu(const std::vector<std::string>& paths) = 0;
};
