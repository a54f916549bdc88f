#include "gui/ToolbarIcons.h"

#include <QApplication>
#include <QFont>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QStyle>

#include "app/CommandIds.h"

namespace {

struct SIconChoice {
    int id;
    const char* themeName;
    QStyle::StandardPixmap standard;  // SP_CustomBase: none fits
    const char16_t* glyph;
};

constexpr QStyle::StandardPixmap kNone = QStyle::SP_CustomBase;

const SIconChoice kChoices[] = {
    {ID_NEW, "document-new", QStyle::SP_FileIcon, u"N"},
    {ID_ADD, "list-add", QStyle::SP_FileDialogNewFolder, u"+"},
    {ID_SAVE, "document-save", QStyle::SP_DialogSaveButton, u"S"},
    {ID_PRINT, "document-print", kNone, u"P"},
    {ID_MAP_PROPERTIES, "document-properties", QStyle::SP_FileDialogInfoView, u"i"},
    {ID_TOOL_FIRST + 0, "transform-move", kNone, u"\u2725"},
    {ID_TOOL_FIRST + 1, "zoom-fit-best", kNone, u"\u2315"},
    {ID_TOOL_FIRST + 2, "edit-select", kNone, u"\u2196"},
    {ID_TOOL_FIRST + 3, "find-location", kNone, u"\u2022"},
    {ID_TOOL_FIRST + 4, "object-rotate-right", kNone, u"\u25B3"},
    {ID_DRAW_POI, "", kNone, u"\u25C9"},
    {ID_DRAW_POLYLINE, "", kNone, u"\u223F"},
    {ID_DRAW_POLYGON, "", kNone, u"\u2B20"},
    {ID_MEASURE, "", kNone, u"\u21A6"},
    {ID_ZOOM_IN, "zoom-in", kNone, u"+"},
    {ID_ZOOM_OUT, "zoom-out", kNone, u"\u2212"},
    {ID_SHOW_LABELS, "format-text-bold", kNone, u"A"},
    {ID_SHOW_RULER, "measure", kNone, u"\u2194"},
    {ID_SHOW_GRID, "view-grid", kNone, u"#"},
    {ID_TRANSPARENT_POLYGONS, "view-paged", kNone, u"\u25A8"},
    {ID_UNDO, "edit-undo", QStyle::SP_ArrowBack, u"\u21B6"},
    {ID_REDO, "edit-redo", QStyle::SP_ArrowForward, u"\u21B7"},
    {ID_CUT, "edit-cut", kNone, u"\u2702"},
    {ID_COPY, "edit-copy", kNone, u"C"},
    {ID_PASTE, "edit-paste", kNone, u"V"},
    {ID_DELETE, "edit-delete", QStyle::SP_TrashIcon, u"\u2715"},
};

QIcon GlyphIcon(const QString& glyph) {
    QPixmap picture(24, 24);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    QFont font = QApplication::font();
    font.setPixelSize(17);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(QApplication::palette().color(QPalette::WindowText));
    painter.drawText(picture.rect(), Qt::AlignCenter, glyph);
    return QIcon(picture);
}

}  // namespace

QIcon CommandIcon(int id, const QStyle& style) {
    for (const SIconChoice& choice : kChoices) {
        if (choice.id != id) continue;
        const QString name = QString::fromLatin1(choice.themeName);
        if (!name.isEmpty() && QIcon::hasThemeIcon(name)) return QIcon::fromTheme(name);
        if (choice.standard != kNone) return style.standardIcon(choice.standard);
        return GlyphIcon(QString::fromUtf16(choice.glyph));
    }
    return {};
}
