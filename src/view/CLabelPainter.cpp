#include "view/CLabelPainter.h"

#include <charconv>
#include <cmath>

#include "io/Printf.h"
#include "model/CRgn.h"
#include "model/CodePage.h"
#include "platform/ICanvas.h"
#include "view/CMapView.h"
#include "view/FixedStyles.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kFeetPerMetre = 3.28084;

bool FirstVisibleOrigin(const CRgn& rgn, const CMapView& view, point_t& point) {
    const bool attached = (rgn.flags & RGN_ATTACHED) != 0;
    for (const CRgnOrigin& o : rgn.origins) {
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

CLabelPainter::CLabelPainter(ICanvas& canvas, const CMapView& view, unsigned codePage)
    : m_canvas(canvas), m_view(view), m_mapCodePage(codePage), m_codePage(codePage) {}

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
    m_canvas.DrawText(m_view.ToScreenX(anchor.x) + 2, m_view.ToScreenY(anchor.y) + 2, m_text, style);
}

void CLabelPainter::DrawLabelCentred(const CRgn& rgn) {
    STextStyle style;
    style.font = rgn.type->labelFont;
    style.color = rgn.type->labelColor;
    style.align = ETextAlign::CentreBaseline;
    m_text = DecodeLabel(rgn.label, m_codePage);
    m_canvas.DrawText(m_view.ToScreenX(rgn.labelAnchor.x) + 2, m_view.ToScreenY(rgn.labelAnchor.y) + 2, m_text, style);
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
    m_canvas.DrawText(static_cast<int>(x - 3 * std::sin(a)) + 2, static_cast<int>(y - 3 * std::cos(a)) + 2, m_text,
                      style);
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
    m_canvas.FillRect(box, fixed_styles::kWhiteBrush);
    m_canvas.FrameRect(box, fixed_styles::kBlack);
    STextStyle style;
    style.color = fixed_styles::kBlack;
    style.align = ETextAlign::CentreMiddle;
    m_canvas.DrawText((box.left + box.right) / 2, (box.top + box.bottom) / 2, m_text, style);
}
