#pragma once

#include <string>
#include <string_view>

class CMapView;
class ICanvas;
struct CRgn;

// Draws region labels at the anchors that label placement stored: horizontal, centred,
// rotated along the line (in whole degrees), as road shields, and elevations in metres.
// Label bytes are decoded from their region's code page before they are drawn.
class CLabelPainter {
public:
    CLabelPainter(ICanvas& canvas, const CMapView& view, unsigned codePage);

    // The routine of the region's catalogue entry.
    void Draw(const CRgn& rgn);

    void DrawLabelPlain(const CRgn& rgn);
    void DrawLabelPlainElevation(const CRgn& rgn);
    void DrawLabelCentred(const CRgn& rgn);
    void DrawLabelAlongLine(const CRgn& rgn);
    void DrawLabelAlongLineElevation(const CRgn& rgn);
    void DrawLabelShieldOrAlong(const CRgn& rgn);

private:
    void DrawPlain(const CRgn& rgn, std::string_view text);
    void DrawAlong(const CRgn& rgn, std::string_view text);
    void DrawShield(const CRgn& rgn, std::string_view text);

    ICanvas& m_canvas;
    const CMapView& m_view;
    const unsigned m_mapCodePage;
    unsigned m_codePage;  // of the region being drawn
    std::string m_text;  // decoded label, reused
};

// An elevation label in feet as metres ("1000" gives "305"); a label that is 0 or no
// number comes back as it is.
std::string ElevationText(std::string_view label);

// The hexadecimal code of a "~[0x..]" label prefix and the text after it.
struct SShieldLabel {
    bool hasCode = false;
    unsigned long code = 0;
    std::string_view text;  // after the "]" when something follows it, else the whole label
};
SShieldLabel ParseShieldLabel(std::string_view label);
