#include "geo/DatumConversion.h"

#include <cmath>

#include "model/CMap.h"
#include "platform/JobFlags.h"

namespace {

// The ellipsoids and the Pulkovo 1942 to WGS 84 parameters, in single precision as
// they were published; the formulas below run in double on top of them.
struct SEllipsoid {
    float a;  // semi-major axis, metres
    float f;  // flattening
    constexpr float E2() const { return 2 * f - f * f; }
};

constexpr SEllipsoid kWgs84{6378137.0f, 0.0033528106f};
constexpr SEllipsoid kKrassovsky{6378245.0f, 0.0033523301f};

// Differential formulas use the mean of the two ellipsoids and their differences.
constexpr float kMeanA = (kWgs84.a + kKrassovsky.a) / 2;
constexpr float kMeanE2 = (kWgs84.E2() + kKrassovsky.E2()) / 2;
constexpr float kDeltaA = kWgs84.a - kKrassovsky.a;
constexpr float kDeltaE2 = kWgs84.E2() - kKrassovsky.E2();

constexpr float kDx = 23.92f;
constexpr float kDy = -141.27f;
constexpr float kDz = -80.9f;
constexpr float kWx = 0.0f;     // arc seconds
constexpr float kWy = -0.35f;   // arc seconds
constexpr float kWz = -0.82f;   // arc seconds
constexpr float kScale = -1.2e-7f;

constexpr float kPi = 3.1415927f;
constexpr float kOneBy180 = 0.0055555557f;
constexpr float kRho = 206264.81f;  // arc seconds per radian
constexpr float kOneBy3600 = 0.00027777778f;

// Molodensky-form shift with rotation and scale terms, Pulkovo 1942 to WGS 84.
template <class TPoint>
void PulkovoToWgs84(TPoint& point, double height) {
    using TValue = decltype(point.x);
    const double a = kMeanA;
    const double e2 = kMeanE2;
    const double b = point.y * static_cast<double>(kPi) * kOneBy180;
    const double l = point.x * static_cast<double>(kPi) * kOneBy180;
    const double sinB = std::sin(b);
    const double cosB = std::cos(b);
    const double sinL = std::sin(l);
    const double cosL = std::cos(l);
    const double cos2B = std::cos(2 * b);
    const double w = 1 - e2 * sinB * sinB;
    const double n = a / std::sqrt(w);
    const double m = a * (1 - e2) / std::pow(w, 1.5);

    const double dB = kRho / (m + height) *
                          (n / a * e2 * sinB * cosB * kDeltaA + (n * n / (a * a) + 1) * n * sinB * cosB * kDeltaE2 / 2 -
                           (kDx * cosL + kDy * sinL) * sinB + kDz * cosB) -
                      kWx * sinL * (1 + e2 * cos2B) + kWy * cosL * (1 + e2 * cos2B) - kRho * kScale * e2 * sinB * cosB;
    const double dL = kRho / ((n + height) * cosB) * (-kDx * sinL + kDy * cosL) +
                      std::tan(b) * (1 - e2) * (kWx * cosL + kWy * sinL) - kWz;

    point.y = static_cast<TValue>(point.y + dB * kOneBy3600);
    point.x = static_cast<TValue>(point.x + dL * kOneBy3600);
}

}  // namespace

void ConvertDatum(EDatum datum, point_t& point, float height) {
    if (datum == EDatum::Pulkovo1942) PulkovoToWgs84(point, height);
}

void ConvertDatum(EDatum datum, SFitPoint& point, double height) {
    if (datum == EDatum::Pulkovo1942) PulkovoToWgs84(point, height);
}

void ConvertMapDatum(CMap& map, EDatum datum, float height) {
    if (datum != EDatum::Pulkovo1942) return;
    for (auto list = map.rgns.rbegin(); list != map.rgns.rend(); ++list) {
        for (CRgn* rgn = list->First(); rgn != nullptr; rgn = rgn->nextInKind) {
            if (IsStopRequested()) return;
            if (rgn->IsDeleted()) continue;
            for (CRgnOrigin& origin : rgn->Origins())
                if (!origin.removed) ConvertDatum(datum, origin.point, height);
            for (CRgnElement& element : rgn->Elements()) {
                if (element.removed) continue;
                if (IsStopRequested()) return;
                element.points.Update([&](point_t& point) { ConvertDatum(datum, point, height); });
            }
            if ((rgn->flags & RGN_LABEL_PLACED) != 0) ConvertDatum(datum, rgn->labelAnchor, height);
        }
    }
}
