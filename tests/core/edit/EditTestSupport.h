#pragma once

#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "edit/CHitItem.h"
#include "edit/IEditView.h"
#include "model/CMap.h"
#include "platform/IPrompts.h"

inline void PrintTo(const CHitItem& item, std::ostream* os) {
    *os << "{list " << item.list << ", region " << item.region << ", element " << item.element << ", origin "
        << item.origin << ", image " << item.image << "}";
}

// Answers questions as told and records every box shown while installed.
class CScriptedPrompts final : public IPrompts {
public:
    CScriptedPrompts() : m_previous(InstallPrompts(this)) {}
    ~CScriptedPrompts() override { InstallPrompts(m_previous); }
    CScriptedPrompts(const CScriptedPrompts&) = delete;
    CScriptedPrompts& operator=(const CScriptedPrompts&) = delete;

    void MessageBox(const std::string& text, const std::string&) override { messages.push_back(text); }
    void ErrorBox(const std::string& text) override { errors.push_back(text); }
    bool AskYesNo(const std::string& text, const std::string& caption) override {
        questions.push_back(caption + ": " + text);
        return answerYes;
    }
    EAnswer AskYesNoCancel(const std::string& text, const std::string& caption) override {
        questions.push_back(caption + ": " + text);
        return answerYes ? EAnswer::Yes : EAnswer::No;
    }

    bool answerYes = true;
    std::vector<std::string> messages;
    std::vector<std::string> errors;
    std::vector<std::string> questions;

private:
    IPrompts* m_previous;
};

class CCountingView final : public IEditView {
public:
    void Redraw() override { ++redraws; }
    void Repaint() override { ++repaints; }
    void UpdateMenus() override { ++menuUpdates; }
    int redraws = 0;
    int repaints = 0;
    int menuUpdates = 0;
};

// Everything an edit may change, as plain values, so that two states of a document
// compare with ==.
struct SElementState {
    std::vector<point_t> points;
    rect_t bounds;
    float size, area;
    bool hole, removed;
    friend bool operator==(const SElementState&, const SElementState&) = default;
};

struct SRegionState {
    const CRgn* address;
    const CTypeDesc* type;
    uint16_t typeCode, kind;
    std::vector<SElementState> elements;
    std::vector<std::tuple<float, float, bool>> origins;
    std::string label;
    point_t anchor;
    float direction;
    uint32_t labelWidth;
    float extent, meanArea;
    rect_t bounds;
    uint32_t flags;
    bool deleted;
    friend bool operator==(const SRegionState&, const SRegionState&) = default;
};

struct SMapState {
    std::vector<std::vector<SRegionState>> lists;
    std::vector<std::pair<uint32_t, uint32_t>> counts;  // count, deleted count
    std::vector<const CRgn*> fileChain;
    std::vector<bool> filesRemoved;
    std::vector<std::pair<rect_t, bool>> images;
    rect_t bounds;
    uint32_t maxPoints;
    std::vector<std::string> headerLines;
    friend bool operator==(const SMapState&, const SMapState&) = default;
};

inline SMapState Capture(const CMap& map) {
    SMapState s;
    for (const CRgnList& list : map.rgns) {
        auto& out = s.lists.emplace_back();
        s.counts.emplace_back(list.Count(), list.DeletedCount());
        list.ForEach([&](const CRgn& r) {
            SRegionState rs{&r, r.type, r.typeCode, r.kind, {}, {}, r.label.str(), r.labelAnchor, r.labelDirection,
                            r.labelWidth, r.extent, r.meanArea, r.Bounds(), r.flags, r.IsDeleted()};
            for (const CRgnElement& e : r.Elements())
                rs.elements.push_back({{e.points.begin(), e.points.end()}, e.Bounds(), e.size, e.area, e.hole, e.removed});
            for (const CRgnOrigin& o : r.Origins()) rs.origins.emplace_back(o.point.x, o.point.y, o.removed);
            out.push_back(std::move(rs));
        });
    }
    for (const CRgn* r = map.firstInFile; r != nullptr; r = r->nextInFile) s.fileChain.push_back(r);
    for (const auto& f : map.files) s.filesRemoved.push_back(f->removed);
    for (const auto& i : map.images) s.images.emplace_back(i->rect, i->removed);
    s.bounds = map.bounds;
    s.maxPoints = map.maxPoints;
    s.headerLines = map.otherHeaderLines;
    return s;
}

// Small maps built point by point, with their derived values computed as after a load.
class CMapBuilder {
public:
    explicit CMapBuilder(CMap& map) : m_map(map) {}

    CRgn& Region(uint16_t kind, uint16_t type, std::vector<std::vector<point_t>> elements,
                 std::vector<point_t> origins = {}) {
        CRgn& rgn = m_map.NewRegion(kind, type);
        for (auto& points : elements) {
            CRgnElement& e = rgn.Elements().emplace_back();
            e.points = std::move(points);
        }
        for (const point_t& p : origins) rgn.Origins().push_back({p, 0, 0, 0, false});
        m_map.RefreshRegion(rgn);
        return rgn;
    }
    CRgn& Polygon(std::vector<std::vector<point_t>> rings, uint16_t type = 0x3c) {
        return Region(KIND_POLYGON, type, std::move(rings));
    }
    CRgn& Polyline(std::vector<point_t> points, uint16_t type = 0x01) {
        return Region(KIND_POLYLINE, type, {std::move(points)});
    }
    CRgn& Poi(point_t at, uint16_t type = 0x2f01) { return Region(KIND_POI, type, {}, {at}); }
    // A track of an attached file: drawn, never written, removed with its file.
    CRgn& Track(std::vector<point_t> points, const std::string& path) {
        CRgn& rgn = Polyline(std::move(points), 0);
        rgn.flags |= RGN_ATTACHED;
        rgn.file = &m_map.NewFile(path, true);
        return rgn;
    }
    CRasterImage& Image(rect_t rect, const std::string& path) {
        CRasterImage& image = m_map.NewImage();
        image.rect = rect;
        image.path = path;
        m_map.bounds.Extend(rect);
        return image;
    }

private:
    CMap& m_map;
};

// Names the first part in which two states differ, for readable failures.
inline std::string FirstDifference(const SMapState& a, const SMapState& b) {
    if (a.counts != b.counts) return "list counts";
    if (a.fileChain != b.fileChain) return "file-order chain";
    if (a.filesRemoved != b.filesRemoved) return "file records";
    if (a.images != b.images) return "images";
    if (!(a.bounds == b.bounds)) return "map bounds";
    if (a.maxPoints != b.maxPoints) return "max points";
    if (a.headerLines != b.headerLines) return "header lines";
    for (size_t k = 0; k < a.lists.size() && k < b.lists.size(); ++k) {
        if (a.lists[k].size() != b.lists[k].size()) return "list " + std::to_string(k) + " length";
        for (size_t i = 0; i < a.lists[k].size(); ++i) {
            const SRegionState& x = a.lists[k][i];
            const SRegionState& y = b.lists[k][i];
            if (x == y) continue;
            const std::string where = "list " + std::to_string(k) + " region " + std::to_string(i) + ": ";
            if (x.elements != y.elements) return where + "elements";
            if (x.origins != y.origins) return where + "origins";
            if (x.label != y.label) return where + "label";
            if (!(x.bounds == y.bounds)) return where + "bounds";
            if (x.flags != y.flags) return where + "flags";
            return where + "derived values";
        }
    }
    return "";
}
