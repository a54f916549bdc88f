#include "geo/PossiblePosition.h"

#include <cmath>
#include <string>

#include "io/CErrorLog.h"

namespace {

// Enough of a 43-digit number to recognise it, within the log's line length.
constexpr size_t kQuoteLength = 80;

std::string Quote(std::string_view written) {
    std::string quote(written.substr(0, kQuoteLength));
    if (written.size() > kQuoteLength) quote += "...";
    return quote;
}

}  // namespace

bool IsPossiblePosition(double lon, double lat) {
    return std::isfinite(lon) && std::isfinite(lat) && std::fabs(lat) <= 90 && std::fabs(lon) <= 180;
}

void WarnImpossiblePosition(uint32_t offset, std::string_view written) {
    ErrorLog().WarningAt(offset, "Impossible coordinates '%s'. The point is dropped.", Quote(written).c_str());
}

void WarnImpossiblePosition(std::string_view written) {
    ErrorLog().Warning("Impossible coordinates '%s'. The point is dropped.", Quote(written).c_str());
}
