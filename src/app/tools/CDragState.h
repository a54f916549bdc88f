#pragma once

// The one drag of the mouse tools: only one can be in progress. The window keeps the
// mouse while a button is down, so a drag, which starts on a press, never loses it.
class CDragState {
public:
    bool IsDragging() const { return m_dragging; }
    int StartX() const { return m_startX; }
    int StartY() const { return m_startY; }
    int X() const { return m_x; }
    int Y() const { return m_y; }

    // Does nothing while a drag is in progress.
    void Start(int x, int y) {
        if (m_dragging) return;
        m_startX = m_x = x;
        m_startY = m_y = y;
        m_dragging = true;
    }
    void MoveTo(int x, int y) {
        if (!m_dragging) return;
        m_x = x;
        m_y = y;
    }
    void End() { m_dragging = false; }

private:
    bool m_dragging = false;
    int m_startX = 0;
    int m_startY = 0;
    int m_x = 0;
    int m_y = 0;
};
