#pragma once

#include <string>
#include <string_view>

// The running system as the crash report names it: "Linux", 6, 8, "0-45-generic".
struct COsVersion {
    std::string family;
    int major = 0;
    int minor = 0;
    std::string rest;

    // From uname's system name and kernel release text.
    static COsVersion Parse(std::string_view sysname, std::string_view release);
    static COsVersion Current();
};
