#pragma once

#include <QIcon>

class QStyle;

// The toolbar picture of a command: the desktop's icon theme where it has one, else one
// of the style's standard pictures, else a short glyph drawn in the text colour.
QIcon CommandIcon(int id, const QStyle& style);
