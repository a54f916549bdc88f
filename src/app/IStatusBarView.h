#pragma once

#include <string_view>

// The status bar widget that shows what CStatusBar holds. Window thread only.
class IStatusBarView {
public:
    virtual ~IStatusBarView() = default;
    virtual void ShowPartText(int part, std::string_view text) = 0;
    virtual void ShowProgress(int percent) = 0;
};
