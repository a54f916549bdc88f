#include "gui/tools/CToolTextRecorder.h"

#include <cstdlib>

CToolTextRecorder::CToolTextRecorder() {
    if (const char* path = std::getenv("KARTEO_TOOL_TEXT_FILE"); path != nullptr && *path != '\0')
        m_out.open(path, std::ios::out | std::ios::app);
}

void CToolTextRecorder::Write(std::string_view text) {
    if (!m_out.is_open()) return;
    m_out << text << '\n' << std::flush;
}
