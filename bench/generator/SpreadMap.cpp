#include "generator/SpreadMap.h"

#include <cstdint>
#include <random>

std::unique_ptr<CMap> GenerateSpreadMap(int regions, bool randomLevels) {
    using A = SSpreadArea;
    auto map = std::make_unique<CMap>();
    // Levels without zoom entries: every level shows at every scale.
    map->levels = {24, 22, 20, 18};
    std::mt19937 random(1);
    std::uniform_real_distribution<double> lon(A::kWest, A::kWest + A::kWidth), lat(A::kSouth, A::kSouth + A::kHeight);
    std::uniform_real_distribution<double> step(-0.004, 0.004);
    const auto level = [&] { return randomLevels ? static_cast<uint32_t>(random() % 3) : 0u; };
    for (int i = 0; i < regions; ++i) {
        const int roll = i % 10;
        const uint16_t kind = roll < 2 ? KIND_POLYGON : roll < 6 ? KIND_POLYLINE : roll < 7 ? KIND_POINT : KIND_POI;
        CRgn& rgn = map->NewRegion(kind, kind == KIND_POLYGON ? 0x3c : kind == KIND_POLYLINE ? 0x06 : 0x2f01);
        const point_t start{lon(random), lat(random)};
        if (kind >= KIND_POLYLINE) {
            CRgnElement& e = rgn.Elements().emplace_back();
            e.level = level();
            point_t p = start;
            for (int k = 0; k < 6; ++k) {
                e.points.push_back(p);
                p = {p.x + step(random), p.y + step(random)};
            }
        } else {
            rgn.Origins().push_back({start, level(), 0, 0, false});
        }
        map->RefreshRegion(rgn);
    }
    map->UpdateAspect();
    return map;
}
