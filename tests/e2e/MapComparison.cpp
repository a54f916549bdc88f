#include "MapComparison.h"

#include <span>
#include <mutex>
#include <sstream>
#include <stdexcept>

#include "io/CFileFormat.h"
#include "model/CPointList.h"

namespace {

void RegisterFormatsOnce() {
    static std::once_flag once;
    std::call_once(once, [] { RegisterAllFileFormats(); });
}

std::string PointText(point_t p) {
    std::ostringstream out;
    out.precision(9);
    out << '(' << p.y << ',' << p.x << ')';
    return out.str();
}

// Compares two point lists of the same place in both maps; only a list of the same length
// can have moved points.
void ComparePoints(std::size_t region, std::size_t element, CPointView a,
                   CPointView b, const std::string& where, SMapDifferences& out) {
    if (a.size() != b.size()) {
        out.others.push_back(where + ": " + std::to_string(a.size()) + " points became " + std::to_string(b.size()));
        return;
    }
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!(a[i] == b[i])) out.points.push_back({region, element, i, a[i], b[i]});
}

void CompareRegions(std::size_t n, const CRgn& a, const CRgn& b, SMapDifferences& out) {
    const std::string where = "region " + std::to_string(n) + " \"" + a.label.str() + "\"";
    if (a.kind != b.kind || a.typeCode != b.typeCode)
        out.others.push_back(where + ": kind or type changed");
    if (a.label != b.label) out.labels.push_back({n, a.label.str(), b.label.str()});
    if (a.comment != b.comment) out.others.push_back(where + ": comment changed");
    constexpr uint32_t kWrittenFlags = RGN_DIR_INDICATOR | RGN_HAS_DIR_INDICATOR;
    if ((a.flags & kWrittenFlags) != (b.flags & kWrittenFlags)) out.others.push_back(where + ": direction changed");

    if (a.Elements().size() != b.Elements().size()) {
        out.others.push_back(where + ": element count changed");
    } else {
        for (std::size_t e = 0; e < a.Elements().size(); ++e) {
            if (a.Elements()[e].level != b.Elements()[e].level)
                out.others.push_back(where + ": level of element " + std::to_string(e) + " changed");
            ComparePoints(n, e, a.Elements()[e].points, b.Elements()[e].points, where + " element " + std::to_string(e),
                          out);
        }
    }
    if (a.Origins().size() != b.Origins().size()) {
        out.others.push_back(where + ": origin count changed");
    } else {
        for (std::size_t o = 0; o < a.Origins().size(); ++o) {
            if (a.Origins()[o].level != b.Origins()[o].level)
                out.others.push_back(where + ": level of origin " + std::to_string(o) + " changed");
            ComparePoints(n, o, std::span<const point_t>(&a.Origins()[o].point, 1), std::span<const point_t>(&b.Origins()[o].point, 1), where + " origin " + std::to_string(o),
                          out);
        }
    }
}

}  // namespace

std::unique_ptr<CMap> LoadMap(const std::string& path) {
    RegisterFormatsOnce();
    auto map = std::make_unique<CMap>();
    bool native = false;
    if (!LoadFile(path, *map, native)) throw std::runtime_error("cannot load " + path);
    return map;
}

std::vector<const CRgn*> SavedRegions(const CMap& map) {
    std::vector<const CRgn*> regions;
    for (const CRgn* r = map.firstInFile; r != nullptr; r = r->nextInFile)
        if (!r->IsDeleted() && (r->flags & RGN_ATTACHED) == 0) regions.push_back(r);
    return regions;
}

SMapDifferences CompareMaps(const CMap& before, const CMap& after) {
    SMapDifferences out;
    if (before.levels != after.levels || before.zooms != after.zooms) out.others.push_back("levels or zooms changed");
    if (before.otherHeaderLines != after.otherHeaderLines) out.others.push_back("header lines changed");
    const std::vector<const CRgn*> a = SavedRegions(before);
    const std::vector<const CRgn*> b = SavedRegions(after);
    if (a.size() != b.size()) {
        out.others.push_back(std::to_string(a.size()) + " regions became " + std::to_string(b.size()));
        return out;
    }
    for (std::size_t n = 0; n < a.size(); ++n) CompareRegions(n, *a[n], *b[n], out);
    return out;
}

std::string Describe(const SMapDifferences& d) {
    std::ostringstream out;
    for (const SLabelChange& c : d.labels)
        out << "region " << c.region << ": label \"" << c.before << "\" became \"" << c.after << "\"\n";
    for (const SPointMove& m : d.points)
        out << "region " << m.region << " element " << m.element << " point " << m.index << ": "
            << PointText(m.before) << " moved to " << PointText(m.after) << "\n";
    for (const std::string& other : d.others) out << other << "\n";
    return out.str();
}
