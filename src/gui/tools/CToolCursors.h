#pragma once

#include <QCursor>

#include <array>

#include "app/tools/EToolCursor.h"

// The tools' cursors, drawn once at start-up: a black outline over white, so that they
// read on any map.
class CToolCursors {
public:
    CToolCursors();

    const QCursor& Cursor(EToolCursor cursor) const { return m_cursors[static_cast<std::size_t>(cursor)]; }

private:
    std::array<QCursor, kToolCursorCount> m_cursors;
};
