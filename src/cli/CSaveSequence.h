#pragma once

#include <string>

class CMap;

// The save job's lines around writing the document to a file in one of the output
// formats: the log is cleared, the save is announced, warnings counted and timed.
class CSaveSequence {
public:
    enum class EFormat { Polish, GeoJson };

    // The output name that writes GeoJSON to standard output.
    static constexpr const char* kStandardOutput = "-";

    // The format named by the file's extension; false when it names none.
    static bool FormatOf(const std::string& path, EFormat& format);

    // False when the file could not be written; the old file, if any, is then unchanged.
    static bool Run(CMap& document, const std::string& path, EFormat format);
};
