#pragma once

#include <cstdint>
#include <fstream>

struct SViewStateRecord;

// The diagnostic view-state record: with KARTEO_VIEW_STATE_FILE=<path> in the environment
// the map view appends one line to that file after every render (view/ViewStateRecord.h),
// so that a program driving the window from outside can find map objects on the screen
// and knows when a render has finished. Without the variable it does nothing.
class CViewStateRecorder {
public:
    CViewStateRecorder();

    bool Enabled() const { return m_out.is_open(); }
    // Numbers the record and writes it, flushed at once: the reader polls the file.
    void Write(SViewStateRecord& record);

private:
    std::ofstream m_out;
    uint64_t m_renders = 0;
};
