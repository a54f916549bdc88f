#pragma once

#include <string_view>

// The status bar widget that shows what CStatusBar holds. Window thread only.
class IStatusBarView {
public:
    virtual ~IStatusBarView() = default;
    virtual void ShowPartText(int part, std::string_view text) = 0;
    virtual void ShowProgress(int percent) = 0;
    // The drawing and measuring tools' line, right of the parts.
    virtual void ShowToolText(std::string_view) {}
};
