#include "gui/tools/CToolCursors.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

constexpr int kSize = 32;

QPixmap EmptyPicture() {
    QPixmap picture(kSize, kSize);
    picture.fill(Qt::transparent);
    return picture;
}

// Fills the path white and outlines it black.
void Outlined(QPainter& p, const QPainterPath& path) {
    p.setPen(QPen(Qt::black, 1.2));
    p.setBrush(Qt::white);
    p.drawPath(path);
}

// An open hand seen from the palm: four fingers and a thumb. closed bends the fingers.
QPixmap Hand(bool closed) {
    QPixmap picture = EmptyPicture();
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath hand;
    const int fingerTop = closed ? 11 : 4;
    for (int i = 0; i < 4; ++i) hand.addRoundedRect(QRectF(8 + 4 * i, fingerTop + (i == 0 || i == 3 ? 2 : 0), 4, 14), 2, 2);
    hand.addRoundedRect(QRectF(3, closed ? 15 : 13, 7, 4), 2, 2);  // thumb
    hand.addRoundedRect(QRectF(8, 14, 16, 12), 4, 4);              // palm
    Outlined(p, hand.simplified());
    return picture;
}

QPixmap NoDrag() {
    QPixmap picture = Hand(false);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(200, 0, 0), 2.5));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(17, 17, 13, 13));
    p.drawLine(QPointF(19, 28), QPointF(28, 19));
    return picture;
}

enum class ELensMark { Plus, Minus, Rectangle };

// A magnifying glass with its lens centred on (11, 11).
QPixmap Magnifier(ELensMark mark, bool pressed) {
    QPixmap picture = EmptyPicture();
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(17, 17), QPointF(28, 28));
    p.setPen(QPen(Qt::black, 1.5));
    p.setBrush(pressed ? QColor(190, 190, 190) : QColor(Qt::white));
    p.drawEllipse(QPointF(11, 11), 8, 8);
    p.setPen(QPen(Qt::black, 2));
    switch (mark) {
        case ELensMark::Plus:
            p.drawLine(QPointF(7, 11), QPointF(15, 11));
            p.drawLine(QPointF(11, 7), QPointF(11, 15));
            break;
        case ELensMark::Minus: p.drawLine(QPointF(7, 11), QPointF(15, 11)); break;
        case ELensMark::Rectangle:
            p.setPen(QPen(Qt::black, 1, Qt::DotLine));
            p.setBrush(Qt::NoBrush);
            p.drawRect(QRectF(7, 8, 8, 6));
            break;
    }
    return picture;
}

// A cross with a gap at its centre (15, 15), where the hotspot is.
void CrossHairs(QPainter& p) {
    for (const QColor& colour : {QColor(Qt::white), QColor(Qt::black)}) {
        p.setPen(QPen(colour, colour == Qt::white ? 3 : 1));
        p.drawLine(15, 2, 15, 11);
        p.drawLine(15, 19, 15, 28);
        p.drawLine(2, 15, 11, 15);
        p.drawLine(19, 15, 28, 15);
    }
}

QPixmap OverPoint() {
    QPixmap picture = EmptyPicture();
    QPainter p(&picture);
    CrossHairs(p);
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    p.drawRect(12, 12, 6, 6);
    return picture;
}

// Four arrows out of the point being dragged.
QPixmap DragPoint() {
    QPixmap picture = EmptyPicture();
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath arrows;
    const QPointF c(15.5, 15.5);
    for (int quarter = 0; quarter < 4; ++quarter) {
        QTransform turn;
        turn.translate(c.x(), c.y());
        turn.rotate(90.0 * quarter);
        QPainterPath arrow;
        arrow.moveTo(-1.5, -4);
        arrow.lineTo(-1.5, -9);
        arrow.lineTo(-4.5, -9);
        arrow.lineTo(0, -14);
        arrow.lineTo(4.5, -9);
        arrow.lineTo(1.5, -9);
        arrow.lineTo(1.5, -4);
        arrow.closeSubpath();
        arrows.addPath(turn.map(arrow));
    }
    Outlined(p, arrows);
    p.setPen(Qt::black);
    p.setBrush(Qt::black);
    p.drawEllipse(c, 2.5, 2.5);
    return picture;
}

// Cross hairs with a small pen nib, for drawing and measuring.
QPixmap DrawCross() {
    QPixmap picture = EmptyPicture();
    QPainter p(&picture);
    CrossHairs(p);
    p.setPen(Qt::black);
    p.setBrush(QColor(220, 0, 0));
    p.drawEllipse(QPointF(15.5, 15.5), 1.5, 1.5);
    return picture;
}

QPixmap AffinePair(int number) {
    QPixmap picture = EmptyPicture();
    QPainter p(&picture);
    CrossHairs(p);
    QFont font;
    font.setPixelSize(11);
    font.setBold(true);
    p.setFont(font);
    const QRect box(19, 18, 12, 13);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRect(box);
    p.setPen(Qt::black);
    p.drawText(box, Qt::AlignCenter, QString::number(number));
    return picture;
}

}  // namespace

CToolCursors::CToolCursors() {
    const auto set = [this](EToolCursor role, const QCursor& cursor) { m_cursors[static_cast<std::size_t>(role)] = cursor; };
    set(EToolCursor::Arrow, QCursor(Qt::ArrowCursor));
    set(EToolCursor::Hand, QCursor(Hand(false), 15, 15));
    set(EToolCursor::Grab, QCursor(Hand(true), 15, 18));
    set(EToolCursor::NoDrag, QCursor(NoDrag(), 15, 15));
    set(EToolCursor::Zoom, QCursor(Magnifier(ELensMark::Plus, false), 11, 11));
    set(EToolCursor::ZoomPressed, QCursor(Magnifier(ELensMark::Plus, true), 11, 11));
    set(EToolCursor::ZoomOut, QCursor(Magnifier(ELensMark::Minus, true), 11, 11));
    set(EToolCursor::ZoomRect, QCursor(Magnifier(ELensMark::Rectangle, false), 11, 11));
    set(EToolCursor::OverPoint, QCursor(OverPoint(), 15, 15));
    set(EToolCursor::DragPoint, QCursor(DragPoint(), 15, 15));
    set(EToolCursor::AffinePair1, QCursor(AffinePair(1), 15, 15));
    set(EToolCursor::AffinePair2, QCursor(AffinePair(2), 15, 15));
    set(EToolCursor::AffinePair3, QCursor(AffinePair(3), 15, 15));
    set(EToolCursor::Draw, QCursor(DrawCross(), 15, 15));
}
