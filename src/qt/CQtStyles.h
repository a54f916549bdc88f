#pragma once

#include <QBrush>
#include <QPen>

#include <cstdint>
#include <mutex>
#include <unordered_map>

#include "model/CTypeDesc.h"
#include "qt/CQtIconSet.h"
#include "qt/CQtLabelFonts.h"

// The drawing objects of the catalogue and of the view, made once at start-up
// (InitTypeStyles) from the styles held as data: pens, brushes, hatches, pattern
// brushes, the label fonts and the icons. A style met later (a tool's pen) is made
// on first use and kept. Needs the Qt application object. Pens and brushes may be asked
// for from the threads of a banded render pass; a made one never moves.
class CQtStyles {
public:
    CQtStyles();
    CQtStyles(const CQtStyles&) = delete;
    CQtStyles& operator=(const CQtStyles&) = delete;

    const QPen& Pen(const SPenStyle& style);
    const QBrush& Brush(const SBrushStyle& style);
    // White on the dot pattern's set bits, black elsewhere: exclusive-or inverts them.
    const QBrush& XorPattern() const { return m_xorPattern; }
    const CQtLabelFonts& Fonts() const { return m_fonts; }
    const CQtIconSet& Icons() const { return m_icons; }

    static uint64_t Key(const SPenStyle& style);
    static uint64_t Key(const SBrushStyle& style);

private:
    void InitTypeStyles();
    static QPen MakePen(const SPenStyle& style);
    QBrush MakeBrush(const SBrushStyle& style) const;

    CQtLabelFonts m_fonts;
    CQtIconSet m_icons;
    QImage m_forestPattern;
    QBrush m_xorPattern;
    std::unordered_map<uint64_t, QPen> m_pens;
    std::unordered_map<uint64_t, QBrush> m_brushes;
    std::mutex m_lock;  // over the two maps
};
