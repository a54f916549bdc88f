#pragma once

#include <string>

class QImage;
class QIODevice;

// Writes a 32-bit RGB picture as an 8-bit RGB PNG through libpng, at the zlib level given.
// Qt's writer lets libpng try every row filter on every row, which took most of the time;
// map pictures, mostly flat colour, come out as small or smaller with unfiltered rows.
// False with a reason when the device took not every byte.
bool WritePng(const QImage& picture, QIODevice& device, int level, std::string& error);
