#include "view/CLabelPainter.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <cmath>

#include "io/Printf.h"
#include "model/CRgn.h"
#include "model/CodePage.h"
#include "platform/ICanvas.h"
#include "view/CLabelLayout.h"
#include "view/CMapView.h"
#include "view/FixedStyles.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kFeetPerMetre = 3.28084;

bool FirstVisibleOrigin(const CRgn& rgn, const CMapView& view, point_t& point) {
    const bool attached = (rgn.flags & RGN_ATTACHED) != 0;
    for (const CRgnOrigin& o : rgn.Origins()) {
        if (o.removed || (!attached && !view.IsLevelVisible(o.level))) continue;
        point = o.point;
        return true;
    }
    return false;
}

}  // namespace

std::string ElevationText(std::string_view label) {
    std::size_t pos = 0;
    while (pos < label.size() && (label[pos] == ' ' || label[pos] == '\t')) ++pos;
    double v = 0;
    const auto result = std::from_chars(label.data() + pos, label.data() + label.size(), v);
    if (result.ec != std::errc() || v == 0 || !std::isfinite(v)) return std::string(label);
    if (v < 0) return StrPrintf("-%d", static_cast<int>(std::floor(-v / kFeetPerMetre + 0.5)));
    return StrPrintf("%d", static_cast<int>(std::floor(v / kFeetPerMetre + 0.5)));
}

SShieldLabel ParseShieldLabel(std::string_view label) {
    SShieldLabel shield;
    shield.text = label;
    constexpr std::string_view kPrefix = "~[0x";
    if (label.substr(0, kPrefix.size()) != kPrefix) return shield;
    const std::string_view rest = label.substr(kPrefix.size());
    const std::size_t close = rest.find(']');
    if (close != std::string_view::npos && close + 1 < rest.size()) shield.text = rest.substr(close + 1);
    const auto result = std::from_chars(rest.data(), rest.data() + rest.size(), shield.code, 16);
    shield.hasCode = result.ec == std::errc();
    return shield;
}

CLabelPainter::CLabelPainter(ICanvas& canvas, const CMapView& view, unsigned codePage, CLabelLayout* layout)
    : m_canvas(canvas), m_view(view), m_mapCodePage(codePage), m_codePage(codePage), m_layout(layout) {}

namespace {

// Part of an icon's 32 x 32 box is transparent margin that labels may cover.
constexpr int kIconMargin = 5;
// The gap between an icon and its label.
constexpr int kGap = 2;

// The box of text of the extent whose top-left corner is at (x, y).
SScreenRect BoxAt(int x, int y, const STextExtent& e) { return {x, y, x + e.width, y + e.height}; }

// The box of text drawn centred on its baseline at (x, y), turned by the angle: the
// upright box around the turned one.
SScreenRect TurnedBox(int x, int y, const STextExtent& e, int degrees) {
    const double a = degrees * 3.14159265358979323846 / 180;
    const double c = std::abs(std::cos(a)), s = std::abs(std::sin(a));
    const double w = e.width, h = e.height;
    // The text's cell runs from 0.8 of its height above the baseline to 0.2 below; the
    // middle of the cell lies 0.3 of the height above the baseline, across the text.
    const double mx = x - 0.3 * h * std::sin(a);
    const double my = y - 0.3 * h * std::cos(a);
    const double hw = (w * c + h * s) / 2, hh = (w * s + h * c) / 2;
    return {static_cast<int>(std::floor(mx - hw)), static_cast<int>(std::floor(my - hh)),
            static_cast<int>(std::ceil(mx + hw)), static_cast<int>(std::ceil(my + hh))};
}

}  // namespace

namespace {

bool OutranksIcons(const CRgn& rgn) {
    // A city's or a named area's label may cover the icons of lesser points, never labels.
    const uint16_t kind = rgn.EffectiveKind();
    const int major = rgn.EffectiveTypeCode() >> 8;
    return kind == KIND_POLYGON || ((kind == KIND_POI || kind == KIND_POINT) && major >= 0x01 && major <= 0x11);
}

}  // namespace

bool CLabelPainter::Duplicate(int anchorX, int anchorY, int width) const {
    return m_layout->HasTextNear(m_text, {anchorX, anchorY}, std::max(48, width));
}

bool CLabelPainter::PlaceAndDraw(const SScreenRect* candidates, int count, const STextStyle& style, int anchorX,
                                 int anchorY, bool overIcons) {
    for (int i = 0; i < count; ++i) {
        if (!m_layout->IsFree(candidates[i], overIcons)) continue;
        STextStyle topLeft = style;
        topLeft.align = ETextAlign::LeftTop;
        m_canvas.DrawText(candidates[i].left, candidates[i].top, m_text, topLeft);
        m_layout->TakeLabel(candidates[i], m_text, {anchorX, anchorY});
        return true;
    }
    return false;
}

void CLabelPainter::Draw(const CRgn& rgn) {
    m_codePage = RegionCodePage(rgn, m_mapCodePage);
    switch (rgn.type->drawLabel) {
        case ELabelDrawing::DrawLabelPlain: DrawLabelPlain(rgn); break;
        case ELabelDrawing::DrawLabelPlainElevation: DrawLabelPlainElevation(rgn); break;
        case ELabelDrawing::DrawLabelCentred: DrawLabelCentred(rgn); break;
        case ELabelDrawing::DrawLabelAlongLine: DrawLabelAlongLine(rgn); break;
        case ELabelDrawing::DrawLabelAlongLineElevation: DrawLabelAlongLineElevation(rgn); break;
        case ELabelDrawing::DrawLabelShieldOrAlong: DrawLabelShieldOrAlong(rgn); break;
    }
}

void CLabelPainter::DrawLabelPlain(const CRgn& rgn) { DrawPlain(rgn, rgn.label); }

void CLabelPainter::DrawLabelPlainElevation(const CRgn& rgn) { DrawPlain(rgn, ElevationText(rgn.label)); }

void CLabelPainter::DrawPlain(const CRgn& rgn, std::string_view text) {
    point_t anchor = rgn.labelAnchor;
    if ((rgn.flags & RGN_LABEL_PLACED) == 0 && !FirstVisibleOrigin(rgn, m_view, anchor)) return;
    STextStyle style;
    style.font = rgn.type->labelFont;
    style.color = rgn.type->labelColor;
    style.align = ETextAlign::LeftTop;
    m_text = DecodeLabel(text, m_codePage);
    const int x = m_view.ToScreenX(anchor.x);
    const int y = m_view.ToScreenY(anchor.y);
    if (m_layout == nullptr) {
        m_canvas.DrawText(x + 2, y + 2, m_text, style);
        return;
    }
    style.halo = true;
    const STextExtent e = m_canvas.MeasureText(m_text, style.font);
    if (Duplicate(x, y, e.width)) return;

    // A label of an object drawn by its icon goes beside the icon: right of it, left,
    // below, above, then at its corners. Without an icon it starts where the routine
    // puts it and tries the same places around the point.
    point_t origin;
    const bool icon = rgn.type->icon != 0 && FirstVisibleOrigin(rgn, m_view, origin) && origin == anchor;
    SScreenRect around{x, y, x, y};
    if (icon) {
        const SScreenRect box = m_canvas.IconBox(x, y, (rgn.flags & RGN_ATTACHED) != 0 ? fixed_styles::kWaypointIcon : rgn.type->icon);
        around = {box.left + kIconMargin, box.top + kIconMargin, box.right - kIconMargin, box.bottom - kIconMargin};
    }
    const int cx = (around.left + around.right) / 2;
    const int cy = (around.top + around.bottom) / 2;
    const int right = around.right + kGap, left = around.left - kGap - e.width;
    const int below = around.bottom + kGap, above = around.top - kGap - e.height;
    const SScreenRect candidates[] = {
        icon ? BoxAt(right, cy - e.height / 2, e) : BoxAt(x + 2, y + 2, e),
        BoxAt(icon ? left : x - 2 - e.width, cy - e.height / 2, e),
        BoxAt(cx - e.width / 2, below, e),
        BoxAt(cx - e.width / 2, above, e),
        BoxAt(right, above, e),
        BoxAt(left, above, e),
        BoxAt(right, below, e),
        BoxAt(left, below, e),
    };
    PlaceAndDraw(candidates, static_cast<int>(std::size(candidates)), style, x, y, OutranksIcons(rgn));
}

void CLabelPainter::DrawLabelCentred(const CRgn& rgn) {
    STextStyle style;
    style.font = rgn.type->labelFont;
    style.color = rgn.type->labelColor;
    style.align = ETextAlign::CentreBaseline;
    m_text = DecodeLabel(rgn.label, m_codePage);
    const int x = m_view.ToScreenX(rgn.labelAnchor.x) + 2;
    const int y = m_view.ToScreenY(rgn.labelAnchor.y) + 2;
    if (m_layout == nullptr) {
        m_canvas.DrawText(x, y, m_text, style);
        return;
    }
    style.halo = true;
    const STextExtent e = m_canvas.MeasureText(m_text, style.font);
    if (Duplicate(x, y, e.width)) return;
    // Centred on the anchor, else clear above or below it (past an icon in the middle).
    const SScreenRect centred = TurnedBox(x, y, e, 0);
    const int shift = std::max(e.height, 16) + 6;
    const SScreenRect candidates[] = {
        centred,
        BoxAt(centred.left, centred.top - shift, e),
        BoxAt(centred.left, centred.top + shift, e),
    };
    PlaceAndDraw(candidates, static_cast<int>(std::size(candidates)), style, x, y, OutranksIcons(rgn));
}

void CLabelPainter::DrawLabelAlongLine(const CRgn& rgn) { DrawAlong(rgn, rgn.label); }

void CLabelPainter::DrawLabelAlongLineElevation(const CRgn& rgn) { DrawAlong(rgn, ElevationText(rgn.label)); }

void CLabelPainter::DrawAlong(const CRgn& rgn, std::string_view text) {
    if ((rgn.flags & RGN_LABEL_PLACED) == 0) return;
    // Never upside down.
    double a = rgn.labelDirection;
    if (a >= kPi / 2) a -= kPi;
    if (a < -kPi / 2) a += kPi;
    const int x = m_view.ToScreenX(rgn.labelAnchor.x);
    const int y = m_view.ToScreenY(rgn.labelAnchor.y);
    STextStyle style;
    style.font = ELabelFont::Common;  // the rotated fonts are the common font turned
    style.color = rgn.type->labelColor;
    style.align = ETextAlign::CentreBaseline;
    style.angle = static_cast<int>(std::floor(a / kPi * 180 + 0.5));
    m_text = DecodeLabel(text, m_codePage);
    const int tx = static_cast<int>(x - 3 * std::sin(a)) + 2;
    const int ty = static_cast<int>(y - 3 * std::cos(a)) + 2;
    if (m_layout != nullptr) {
        // A turned label stays on its line: where that is taken, it is left out.
        style.halo = true;
        const SScreenRect box = TurnedBox(tx, ty, m_canvas.MeasureText(m_text, style.font), style.angle);
        if (Duplicate(x, y, box.Width()) || !m_layout->IsFree(box)) return;
        m_layout->TakeLabel(box, m_text, {x, y});
    }
    m_canvas.DrawText(tx, ty, m_text, style);
}

void CLabelPainter::DrawLabelShieldOrAlong(const CRgn& rgn) {
    if ((rgn.flags & RGN_LABEL_PLACED) == 0) return;
    const SShieldLabel shield = ParseShieldLabel(rgn.label);
    if (shield.hasCode && shield.code >= 0x2a && shield.code <= 0x2f)
        DrawShield(rgn, shield.text);
    else
        DrawAlong(rgn, shield.text);
}

void CLabelPainter::DrawShield(const CRgn& rgn, std::string_view text) {
    m_text = DecodeLabel(text, m_codePage);
    const STextExtent extent = m_canvas.MeasureText(m_text, ELabelFont::Common);
    const int halfWidth = (extent.width + 4) / 2;
    const int halfHeight = extent.height / 2;
    const int x = m_view.ToScreenX(rgn.labelAnchor.x);
    const int y = m_view.ToScreenY(rgn.labelAnchor.y);
    const SScreenRect box{x - halfWidth, y - halfHeight, x + halfWidth, y + halfHeight};
    if (m_layout != nullptr) {
        const SScreenRect frame{box.left, box.top, box.right + 1, box.bottom + 1};
        if (!m_layout->IsFree(frame)) return;
        m_layout->TakeLabel(frame, m_text, {x, y});
    }
    m_canvas.FillRect(box, fixed_styles::kWhiteBrush);
    m_canvas.FrameRect(box, fixed_styles::kBlack);
    STextStyle style;
    style.color = fixed_styles::kBlack;
    style.align = ETextAlign::CentreMiddle;
    m_canvas.DrawText((box.left + box.right) / 2, (box.top + box.bottom) / 2, m_text, style);
}
