#include "gui/CViewStateRecorder.h"

#include <cstdlib>

#include "view/ViewStateRecord.h"

CViewStateRecorder::CViewStateRecorder() {
    if (const char* path = std::getenv("KARTEO_VIEW_STATE_FILE"); path != nullptr && *path != '\0')
        m_out.open(path, std::ios::out | std::ios::trunc);
}

void CViewStateRecorder::Write(SViewStateRecord& record) {
    if (!Enabled()) return;
    record.render = ++m_renders;
    m_out << FormatViewStateRecord(record) << '\n' << std::flush;
}
