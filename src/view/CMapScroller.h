#pragma once

#include <cstdint>

class CMapView;

enum class EScrollBar : uint8_t { Horizontal, Vertical };

// The scroll-bar messages. Back is left or up, forward is right or down, as on the bar;
// First and Last are the leftmost (top) and rightmost (bottom) ends.
enum class EScrollCode : uint8_t {
    LineBack,
    LineForward,
    PageBack,
    PageForward,
    ThumbPosition,
    ThumbTrack,
    First,
    Last,
    EndScroll,
};

// What the window has to do after a scroll message.
enum class EScrollResult : uint8_t {
    Nothing,
    Preview,  // the bar position and the picture's shift changed; the view did not
    Render,   // the pending scroll went into the view: render it
};

// Scrolling by the bars and the keyboard. While the user scrolls, the distance is only
// collected (the window shows the old picture shifted); the end of the scroll puts it
// into the view at once, so a long scroll renders the map once.
class CMapScroller {
public:
    explicit CMapScroller(CMapView& view) : m_view(view) {}

    // track is the thumb's position on the bar for ThumbTrack.
    EScrollResult Scroll(EScrollBar bar, EScrollCode code, int track = 0);

    // The scroll collected so far, in pixels: to the east, and to the north.
    int PendingX() const { return m_pendingX; }
    int PendingY() const { return m_pendingY; }
    bool IsPending() const { return m_pendingX != 0 || m_pendingY != 0; }
    // The bar's position during the scroll (the vertical bar counts from the top).
    int BarPosition(EScrollBar bar) const;

    // The keyboard: a line or page step that EndKeyScroll ends.
    EScrollResult ScrollByKey(EScrollBar bar, EScrollCode code);
    // Ends the scroll of every direction a key scrolled since the last call.
    EScrollResult EndKeyScroll();

private:
    EScrollResult ScrollX(EScrollCode code, int track);
    EScrollResult ScrollY(EScrollCode code, int track);
    // Clamps the change so that the scroll stays inside the map and collects it.
    EScrollResult Change(int& pending, int pos, int extent, int client, int change);

    CMapView& m_view;
    int m_pendingX = 0;
    int m_pendingY = 0;
    bool m_keyScrolledX = false;
    bool m_keyScrolledY = false;
};
