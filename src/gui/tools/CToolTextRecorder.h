#pragma once

#include <fstream>
#include <string_view>

// A diagnostic like the view-state record: with KARTEO_TOOL_TEXT_FILE=<path> in the
// environment every line the drawing and measuring tools show in the status bar is
// appended to that file, so that a program driving the window from outside can read the
// measured figures. Without the variable it does nothing.
class CToolTextRecorder {
public:
    CToolTextRecorder();
    void Write(std::string_view text);

private:
    std::ofstream m_out;
};
