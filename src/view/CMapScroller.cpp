#include "view/CMapScroller.h"

#include "view/CMapView.h"

namespace {

EScrollResult Stronger(EScrollResult a, EScrollResult b) { return a > b ? a : b; }

}  // namespace

EScrollResult CMapScroller::Scroll(EScrollBar bar, EScrollCode code, int track) {
    return bar == EScrollBar::Horizontal ? ScrollX(code, track) : ScrollY(code, track);
}

EScrollResult CMapScroller::ScrollX(EScrollCode code, int track) {
    const int extent = m_view.ExtentWidth();
    const int w = m_view.ClientWidth();
    if (extent <= w) return EScrollResult::Nothing;
    const int pos = m_view.ScrollPosX();
    int change = 0;
    switch (code) {
        case EScrollCode::LineBack: change = -w / 20; break;
        case EScrollCode::LineForward: change = w / 20; break;
        case EScrollCode::PageBack: change = -w / 2; break;
        case EScrollCode::PageForward: change = w / 2; break;
        case EScrollCode::ThumbPosition: return EScrollResult::Nothing;
        case EScrollCode::ThumbTrack: change = track - pos - m_pendingX; break;
        case EScrollCode::First: change = -(pos + m_pendingX); break;
        case EScrollCode::Last: change = extent - pos - m_pendingX - w - 1; break;
        case EScrollCode::EndScroll:
            m_view.SetScrollPosX(pos + m_pendingX);
            m_pendingX = 0;
            return EScrollResult::Render;
    }
    return Change(m_pendingX, pos, extent, w, change);
}

EScrollResult CMapScroller::ScrollY(EScrollCode code, int track) {
    const int extent = m_view.ExtentHeight();
    const int h = m_view.ClientHeight();
    if (extent <= h) return EScrollResult::Nothing;
    const int pos = m_view.ScrollPosY();
    // The bar counts from the top, the view from the bottom.
    int change = 0;
    switch (code) {
        case EScrollCode::LineBack: change = h / 20; break;
        case EScrollCode::LineForward: change = -h / 20; break;
        case EScrollCode::PageBack: change = h / 2; break;
        case EScrollCode::PageForward: change = -h / 2; break;
        case EScrollCode::ThumbPosition: return EScrollResult::Nothing;
        case EScrollCode::ThumbTrack: change = extent - track - pos - m_pendingY - h - 1; break;
        case EScrollCode::First: change = extent - pos - m_pendingY - h - 1; break;
        case EScrollCode::Last: change = -(pos + m_pendingY); break;
        case EScrollCode::EndScroll:
            m_view.SetScrollPosY(pos + m_pendingY);
            m_pendingY = 0;
            return EScrollResult::Render;
    }
    return Change(m_pendingY, pos, extent, h, change);
}

EScrollResult CMapScroller::Change(int& pending, int pos, int extent, int client, int change) {
    if (pos + pending + change < 0)
        change = -(pos + pending);
    else if (pos + pending + change >= extent - client)
        change = extent - pos - pending - client - 1;
    if (change == 0) return EScrollResult::Nothing;
    pending += change;
    return EScrollResult::Preview;
}

int CMapScroller::BarPosition(EScrollBar bar) const {
    if (bar == EScrollBar::Horizontal) return m_view.ScrollPosX() + m_pendingX;
    return m_view.ExtentHeight() - m_view.ScrollPosY() - m_pendingY - m_view.ClientHeight() - 1;
}

EScrollResult CMapScroller::ScrollByKey(EScrollBar bar, EScrollCode code) {
    (bar == EScrollBar::Horizontal ? m_keyScrolledX : m_keyScrolledY) = true;
    return Scroll(bar, code);
}

EScrollResult CMapScroller::EndKeyScroll() {
    EScrollResult result = EScrollResult::Nothing;
    if (m_keyScrolledX) result = Stronger(result, ScrollX(EScrollCode::EndScroll, 0));
    if (m_keyScrolledY) result = Stronger(result, ScrollY(EScrollCode::EndScroll, 0));
    m_keyScrolledX = m_keyScrolledY = false;
    return result;
}
