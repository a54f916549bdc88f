#pragma once

// The sort column and direction of a list whose column titles sort it. A click on the
// sort column reverses the direction; a click on another column makes it the sort column
// in the current direction. At first no column sorts and the direction is ascending.
class CListSortState {
public:
    static constexpr int kNoColumn = -1;

    void Click(int column) {
        if (column == m_column)
            m_descending = !m_descending;
        else
            m_column = column;
    }
    int Column() const { return m_column; }
    bool IsDescending() const { return m_descending; }

private:
    int m_column = kNoColumn;
    bool m_descending = false;
};
