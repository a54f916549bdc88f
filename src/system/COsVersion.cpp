#include "system/COsVersion.h"

#include <sys/utsname.h>

namespace {

// Reads a decimal number at pos; leaves value at 0 when there is none.
int TakeNumber(std::string_view text, size_t& pos) {
    int value = 0;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9' && value < 100000)
        value = value * 10 + (text[pos++] - '0');
    return value;
}

}  // namespace

COsVersion COsVersion::Parse(std::string_view sysname, std::string_view release) {
    COsVersion version;
    version.family = std::string(sysname);
    size_t pos = 0;
    version.major = TakeNumber(release, pos);
    if (pos < release.size() && release[pos] == '.') {
        ++pos;
        version.minor = TakeNumber(release, pos);
    }
    // "6.8.0-45-generic": the separator after the minor number belongs to neither part.
    if (pos < release.size() && (release[pos] == '.' || release[pos] == '-')) ++pos;
    version.rest = std::string(release.substr(pos));
    return version;
}

COsVersion COsVersion::Current() {
    utsname names{};
    if (uname(&names) != 0) return COsVersion{};
    return Parse(names.sysname, names.release);
}
