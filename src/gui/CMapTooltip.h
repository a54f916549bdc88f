#pragma once

#include <QLabel>

// The map view's tooltip: a small window of its own placed exactly where the view says,
// which the platform's tooltip, with its own offset from the cursor, is not. Like the
// platform's, it goes away at the next key, click or wheel turn anywhere in the program,
// and when a window (a menu, a dialog) opens or the active window changes.
class CMapTooltip final : public QLabel {
    Q_OBJECT
public:
    static constexpr int kMaxLength = 128;

    explicit CMapTooltip(QWidget* parent);

    // Shows the text, cut to kMaxLength characters, with the tooltip's bottom-left
    // corner at the screen position.
    void ShowAt(const QPoint& bottomLeft, const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void hideEvent(QHideEvent* event) override;
};
