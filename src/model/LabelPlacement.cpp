#include "model/LabelPlacement.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "model/CRgn.h"
#include "model/CodePage.h"
#include "platform/ITextMeasure.h"

namespace {

double Cosine(float latitude) { return std::cos(M_PI * static_cast<double>(latitude) / 180.0); }

void SetAnchor(CRgn& rgn, point_t anchor, float direction) {
    rgn.labelAnchor = anchor;
    rgn.labelDirection = direction;
    rgn.flags |= RGN_LABEL_PLACED;
}

point_t Midpoint(const point_t& a, const point_t& b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2}; }

float Direction(const point_t& a, const point_t& b, double c) {
    return static_cast<float>(std::atan2(static_cast<double>(b.y) - a.y, c * (static_cast<double>(b.x) - a.x)));
}

}  // namespace

uint16_t MeasureLabel(const CRgn& rgn, unsigned codePage) {
    std::string_view label = rgn.label;
    if (label.empty()) return 0;
    if (label.substr(0, 5) == "~[0x2") label.remove_prefix(5);
    // Wider than any screen either way: the region keeps 16 bits.
    constexpr size_t kWidest = UINT16_MAX;
    if (rgn.extent == 0) return static_cast<uint16_t>(std::min(6 * label.size(), kWidest));
    const ELabelFont font = rgn.type != nullptr ? rgn.type->labelFont : ELabelFont::Common;
    const int width = TextMeasure().TextWidth(DecodeLabel(label, codePage), font);
    return width > 0 ? static_cast<uint16_t>(std::min(static_cast<size_t>(width), kWidest)) : 0;
}

void LabelAtCentroid(CRgn& rgn, unsigned codePage) {
    if (!rgn.Origins().empty()) {
        rgn.labelAnchor = rgn.Origins().front().point;
        rgn.flags |= RGN_LABEL_PLACED;
        return;
    }
    long double sx = 0;
    long double sy = 0;
    size_t n = 0;
    for (const CRgnElement& e : rgn.Elements()) {
        if (e.removed) continue;
        for (const point_t& p : e.points) {
            sx += p.x;
            sy += p.y;
            ++n;
        }
    }
    if (n > 0) SetAnchor(rgn, {static_cast<float>(sx / n), static_cast<float>(sy / n)}, 0);
    rgn.labelWidth = MeasureLabel(rgn, codePage);
}

void LabelAtLineMiddle(CRgn& rgn, unsigned codePage) {
    if (rgn.Elements().empty()) return;
    const CRgnElement& e = rgn.Elements()[rgn.Elements().size() / 2];
    if (e.removed || e.points.empty()) return;
    const double c = Cosine(e.points[0].y);
    auto segment = [&](size_t i) {
        const double dx = c * (static_cast<double>(e.points[i + 1].x) - e.points[i].x);
        const double dy = static_cast<double>(e.points[i + 1].y) - e.points[i].y;
        return std::sqrt(dx * dx + dy * dy);
    };
    double length = 0;
    for (size_t i = 0; i + 1 < e.points.size(); ++i) length += segment(i);
    const float half = static_cast<float>(length / 2);
    double sum = 0;
    for (size_t i = 0; i + 1 < e.points.size(); ++i) {
        sum += segment(i);
        if (sum > half) {
            SetAnchor(rgn, Midpoint(e.points[i], e.points[i + 1]), Direction(e.points[i], e.points[i + 1], c));
            break;
        }
    }
    rgn.labelWidth = MeasureLabel(rgn, codePage);
}

void LabelAtLongestChord(CRgn& rgn, unsigned codePage) {
    if (rgn.Elements().empty()) return;
    const CRgnElement& e = rgn.Elements().front();
    if (e.removed || e.points.size() < 2) return;
    const double c = Cosine(e.points[0].y);
    auto distance = [&](size_t i, size_t j) {
        const double dx = c * (static_cast<double>(e.points[j].x) - e.points[i].x);
        const double dy = static_cast<double>(e.points[j].y) - e.points[i].y;
        return dx * dx + dy * dy;
    };
    auto farthestFrom = [&](size_t from) {
        size_t best = 0;
        double bestDistance = distance(from, 0);
        for (size_t i = 1; i < e.points.size(); ++i) {
            const double d = distance(from, i);
            if (d > bestDistance) {
                bestDistance = d;
                best = i;
            }
        }
        return best;
    };
    const size_t a = farthestFrom(0);
    const size_t b = farthestFrom(a);
    const size_t k = b / 2;
    SetAnchor(rgn, Midpoint(e.points[k], e.points[k + 1]), Direction(e.points[k], e.points[k + 1], c));
    rgn.labelWidth = MeasureLabel(rgn, codePage);
}

void PlaceLabel(CRgn& rgn, unsigned codePage) {
    const ELabelPlacement placement = rgn.type != nullptr ? rgn.type->placeLabel : ELabelPlacement::LabelAtCentroid;
    switch (placement) {
        case ELabelPlacement::LabelAtCentroid: LabelAtCentroid(rgn, codePage); break;
        case ELabelPlacement::LabelAtLineMiddle: LabelAtLineMiddle(rgn, codePage); break;
        case ELabelPlacement::LabelAtLongestChord: LabelAtLongestChord(rgn, codePage); break;
    }
}
