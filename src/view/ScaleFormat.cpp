#include "view/ScaleFormat.h"

#include <cmath>

#include "io/Printf.h"

float NiceScale(float scale) {
    const double l = std::log10(40.0 * scale);
    const double e = std::floor(l);
    const double m = std::pow(10.0, l - e);
    return static_cast<float>(std::floor(10.0 * m + 0.5) * 0.1 * std::pow(10.0, e) * 0.025);
}

int FormatScaleDistance(float scale, std::string& text) {
    const double l = std::log10(40.0 * scale);
    const double fl = std::floor(l);
    const double d = std::pow(10.0, fl) * std::pow(10.0, l - fl);
    const int pixels = static_cast<int>(std::floor(d / scale + 0.5));

    const bool km = d >= 1000;
    const double v = km ? d * 0.001 : d;
    const char* unit = km ? "km" : "m";
    if (v < 0.1) {
        text = StrPrintf("%.1f %s", v, unit);
    } else {
        const int i = static_cast<int>(std::floor(v + 0.001));
        const int t = static_cast<int>(std::floor(std::fmod(v + 0.01, 1.0) * 10 + 0.5));
        text = t == 0 ? StrPrintf("%d %s", i, unit) : StrPrintf("%d.%d %s", i, t, unit);
    }
    return pixels;
}

std::string FormatScaleRatio(float scale) {
    // 64 bits: an unclamped full-map scale of a huge map may pass the int range.
    return StrPrintf("1 : %lld", static_cast<long long>(std::floor(static_cast<double>(scale) * 4000)));
}
