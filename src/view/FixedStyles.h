#pragma once

#include "model/CTypeDesc.h"

// The application-wide drawing objects of the renderer, the overlays and the selection.
namespace fixed_styles {

inline constexpr rgb_t kBlack{0, 0, 0};
inline constexpr rgb_t kWhite{255, 255, 255};
inline constexpr rgb_t kGrey{128, 128, 128};

inline constexpr SBrushStyle kWhiteBrush{EBrushStyle::Solid, kWhite};            // background, holes
inline constexpr SBrushStyle kWhiteCrossHatch{EBrushStyle::DiagonalCrossHatch, kWhite};  // holes, transparent
inline constexpr SBrushStyle kGreyBrush{EBrushStyle::Solid, kGrey};              // image placeholders
inline constexpr SBrushStyle kBlackCrossHatch{EBrushStyle::DiagonalCrossHatch, kBlack};  // empty map
inline constexpr SBrushStyle kNoBrush{};

inline constexpr SPenStyle kNullPen{};
inline constexpr SPenStyle kTrackPen{EPenStyle::Solid, 3, kGrey};  // waypoint and track regions
inline constexpr SPenStyle kBlackPen{EPenStyle::Solid, 1, kBlack};
inline constexpr SPenStyle kWhitePen3{EPenStyle::Solid, 3, kWhite};
inline constexpr SPenStyle kGridPen{EPenStyle::Solid, 1, {192, 192, 192}};
inline constexpr SPenStyle kSelectionPen{EPenStyle::Dot, 1, kBlack};

inline constexpr uint16_t kDefaultIcon = 135;
inline constexpr uint16_t kWaypointIcon = 208;

// The transparent-mode fill of a polygon type: a diagonal-cross hatch in its brush's colour.
constexpr SBrushStyle TransparentBrushOf(const CTypeDesc& type) {
    return type.hasTransparentBrush ? SBrushStyle{EBrushStyle::DiagonalCrossHatch, type.brush.color} : kNoBrush;
}

}  // namespace fixed_styles
