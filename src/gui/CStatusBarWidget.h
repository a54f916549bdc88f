#pragma once

#include <QStatusBar>

#include <array>

#include "app/CStatusBar.h"
#include "app/IStatusBarView.h"

class QLabel;
class QProgressBar;

// The main window's status bar: eight parts at fixed right edges, part 1 a progress bar,
// parts 3 and 6 empty and without border.
class CStatusBarWidget final : public QStatusBar, public IStatusBarView {
    Q_OBJECT
public:
    explicit CStatusBarWidget(QWidget* parent);

    void ShowPartText(int part, std::string_view text) override;
    void ShowProgress(int percent) override;
    void ShowToolText(std::string_view text) override;
    QString ToolText() const;

    QString PartText(int part) const;
    int ProgressValue() const;
    // The part's right edge from the left edge of the first part, as laid out.
    int PartRightEdge(int part) const;

private:
    QWidget* m_row;
    std::array<QWidget*, CStatusBar::kPartCount> m_parts{};
    QProgressBar* m_progress = nullptr;
    QLabel* m_toolText = nullptr;
};
