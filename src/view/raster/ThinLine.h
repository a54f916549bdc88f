#pragma once

#include <climits>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/ICanvas.h"
#include "view/raster/SPixelTarget.h"

// An aliased one-pixel polyline, solid or dashed, with the pixels and the dash phase of
// the painting system of the platform's one-pixel stroker for the whole picture: each
// segment is cut to the picture (a pixel beyond each edge), stepped along its longer
// axis in fixed point with half-pixel caps at the line's ends, a pixel left out or added
// where segments meet so that the line neither doubles nor breaks, and the pattern
// counted along the pixels stepped inside the picture. Only the clip's pixels change; a
// segment beside the clip's rows is worked out without stepping its pixels, so the cost of
// a band is its segments, not every pixel of the line.
class CThinLineStroker {
public:
    // pattern: dash and gap lengths in pixels, alternately; empty for a solid line.
    void Draw(const SPixelTarget& target, std::span<const SScreenPoint> points, uint32_t color,
              std::span<const double> pattern);

private:
    struct SPixel {
        int x, y;
    };
    enum EDirection { TopToBottom = 1, BottomToTop = 2, LeftToRight = 4, RightToLeft = 8 };
    static constexpr int kVertical = 3, kHorizontal = 12;
    enum ECaps { NoCaps = 0, CapBegin = 1, CapEnd = 2 };
    // No last pixel to meet: the line's start, or a segment cut at the picture's edge.
    static constexpr int kNoPixel = INT_MIN;

    bool Segment(double x1, double y1, double x2, double y2, int caps);
    // The direction and last pixel of a segment, as if drawn, without drawing it.
    void EndOf(double x1, double y1, double x2, double y2);
    bool ClipToPicture(double& x1, double& y1, double& x2, double& y2);
    // The pattern's state at a run of pixels from start to stop (26.6, along the stepped
    // axis), and the line's phase moved past them.
    struct SDash {
        const std::vector<int>* ends;
        int offset;
        int index;
        int on;
        bool Shows() const { return ((index + on) & 1) != 0; }
    };
    SDash StartDash(bool reverse, int start, int stop);
    void Advance(SDash& dash) const;
    bool RowsMissClip(int firstRow, int lastRow) const {
        return std::max(firstRow, lastRow) < m_target.clip.top || std::min(firstRow, lastRow) >= m_target.clip.bottom;
    }

    SPixelTarget m_target;
    uint32_t m_color = 0;
    double m_xmin = 0, m_xmax = 0, m_ymin = 0, m_ymax = 0;
    std::vector<int> m_pattern;  // where each dash or gap ends, 26.6
    std::vector<int> m_reversePattern;
    int m_patternLength = 0;
    int m_patternOffset = 0;
    SPixel m_lastPixel{kNoPixel, kNoPixel};  // where the last segment ended
    int m_lastDir = 0;
    bool m_lastAxisAligned = false;
};
