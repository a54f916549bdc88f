#pragma once

#include <cstdint>

// Drawing styles of the catalogue, held as data. The renderer turns them into the
// platform's pens and brushes once at start-up.

struct rgb_t {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    friend bool operator==(const rgb_t&, const rgb_t&) = default;
};

enum class EPenStyle : uint8_t { Null, Solid, Dash, Dot };

struct SPenStyle {
    EPenStyle style = EPenStyle::Null;
    uint8_t width = 1;
    rgb_t color;
    bool IsNull() const { return style == EPenStyle::Null; }
    friend bool operator==(const SPenStyle&, const SPenStyle&) = default;
};

enum class EBrushStyle : uint8_t {
    None,
    Solid,
    BackwardDiagonalHatch,
    DiagonalCrossHatch,
    GreenPattern,     // 16 x 16 green with an olive cross (forests, woods)
    CemeteryPattern,  // pattern from 8 x 8 bitmap 153
};

struct SBrushStyle {
    EBrushStyle style = EBrushStyle::None;
    rgb_t color;
    bool IsNone() const { return style == EBrushStyle::None; }
    friend bool operator==(const SBrushStyle&, const SBrushStyle&) = default;
};

enum class ELabelFont : uint8_t { Common, BoldCity };

enum class ELabelPlacement : uint8_t { LabelAtCentroid, LabelAtLineMiddle, LabelAtLongestChord };

enum class ELabelDrawing : uint8_t {
    DrawLabelPlain,
    DrawLabelPlainElevation,
    DrawLabelCentred,
    DrawLabelAlongLine,
    DrawLabelAlongLineElevation,
    DrawLabelShieldOrAlong,
};

// One entry of the object type catalogue.
struct CTypeDesc {
    uint32_t code = 0;  // kind * 65536 + type code
    const char* name = "";
    SBrushStyle brush;
    SPenStyle pen;
    SPenStyle extraPen;
    ELabelFont labelFont = ELabelFont::Common;
    rgb_t labelColor;
    uint16_t icon = 135;
    ELabelPlacement placeLabel = ELabelPlacement::LabelAtCentroid;
    ELabelDrawing drawLabel = ELabelDrawing::DrawLabelPlain;
    // A diagonal-cross hatch in the colour of brush, for polygons shown transparent.
    bool hasTransparentBrush = false;

    uint16_t Kind() const { return static_cast<uint16_t>(code >> 16); }
    uint16_t TypeCode() const { return static_cast<uint16_t>(code & 0xffff); }
};
