#include "geo/PossiblePosition.h"

#include <cmath>
#include <string>

#include "io/CErrorLog.h"

namespace {

// Enough of a 43-digit number to recognise it, within the log's line length.
constexpr size_t kQuoteLength = 80;

}  // namespace

bool IsPossiblePosition(double lon, double lat) {
    return std::isfinite(lon) && std::isfinite(lat) && std::fabs(lat) <= 90 && std::fabs(lon) <= 180;
}

void WarnImpossiblePosition(uint32_t offset, std::string_view written) {
    std::string quote(written.substr(0, kQuoteLength));
    if (written.size() > kQuoteLength) quote += "...";
    ErrorLog().WarningAt(offset, "Impossible coordinates '%s'. The point is dropped.", quote.c_str());
}
