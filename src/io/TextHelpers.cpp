#include "io/CErrorLog.h"
#include "io/CFileFormat.h"

bool CheckTextEncoding(const char* data, uint32_t size, bool quiet) {
    if (size < 2) return true;
    const auto b0 = static_cast<unsigned char>(data[0]);
    const auto b1 = static_cast<unsigned char>(data[1]);
    if (b0 == 0xFF && b1 == 0xFE) {
        if (!quiet) ErrorLog().Message("ERROR: Input file is in Unicode.");
        return false;
    }
    if (b0 == 0xEF && b1 == 0xBB) {
        if (!quiet) ErrorLog().Message("ERROR: Input file is in UTF-8.");
        return false;
    }
    return true;
}

const char* NextLine(const char* pos, const char* end) {
    for (const char* q = pos; q < end; ++q) {
        if (*q == '\n' || *q == '\r') return q + 1 < end ? q + 1 : end;
    }
    return end;
}
