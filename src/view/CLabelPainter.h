#pragma once

#include <string>
#include <string_view>

class CLabelLayout;
class CMapView;
class ICanvas;
struct CRgn;
struct SScreenRect;
struct STextStyle;

// Draws region labels at the anchors that label placement stored: horizontal, centred,
// rotated along the line (in whole degrees), as road shields, and elevations in metres.
// Label bytes are decoded from their region's code page before they are drawn.
class CLabelPainter {
public:
    // With a layout, labels get a halo, keep clear of the labels and icons already in it
    // (a point's label moves to a free place around its icon, or is left out) and a text
    // already drawn near the same place is not drawn again. Without one, every label is
    // drawn where its routine puts it.
    CLabelPainter(ICanvas& canvas, const CMapView& view, unsigned codePage, CLabelLayout* layout = nullptr);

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
    // Draws m_text in the style with its top-left corner at the first free one of the
    // candidate boxes; false when none is free. Keeps the box in the layout.
    bool PlaceAndDraw(const SScreenRect* candidates, int count, const STextStyle& style, int anchorX, int anchorY,
                      bool overIcons);
    // A label of the same text is already drawn near the anchor.
    bool Duplicate(int anchorX, int anchorY, int width) const;

    ICanvas& m_canvas;
    const CMapView& m_view;
    const unsigned m_mapCodePage;
    unsigned m_codePage;  // of the region being drawn
    CLabelLayout* m_layout;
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
