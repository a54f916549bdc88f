#pragma once

#include <optional>
#include <string>

class QIODevice;

// libpng prints its errors straight to the console before it gives up on a file; a PNG
// whose chunks are cut short or fail their CRC is therefore recognised before it gets
// there. Returns what is wrong, or none for a sound file or one that is not PNG. Leaves
// the device at its start.
std::optional<std::string> FindPngDamage(QIODevice& device);
