#include "gui/CStatusBarWidget.h"

#include <QLabel>
#include <QHBoxLayout>
#include <QProgressBar>

CStatusBarWidget::CStatusBarWidget(QWidget* parent) : QStatusBar(parent), m_row(new QWidget(this)) {
    setSizeGripEnabled(true);
    // The parts have the pixel widths of a small system font.
    QFont small = font();
    small.setPixelSize(10);
    setFont(small);
    // One row of its own, so that the parts meet at their right edges without the gaps
    // the status bar leaves between its items.
    auto* row = new QHBoxLayout(m_row);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    int left = 0;
    for (int part = 0; part < CStatusBar::kPartCount; ++part) {
        QWidget* widget = nullptr;
        if (part == CStatusBar::kProgressBar) {
            m_progress = new QProgressBar(m_row);
            m_progress->setRange(0, 100);
            m_progress->setValue(0);
            m_progress->setTextVisible(false);
            widget = m_progress;
        } else {
            auto* label = new QLabel(m_row);
            const bool bordered = part != 3 && part != 6;
            label->setFrameStyle(bordered ? QFrame::Panel | QFrame::Sunken : QFrame::NoFrame);
            label->setIndent(2);
            widget = label;
        }
        widget->setFixedWidth(CStatusBar::kRightEdges[part] - left);
        left = CStatusBar::kRightEdges[part];
        m_parts[part] = widget;
        row->addWidget(widget);
    }
    addWidget(m_row);
    m_toolText = new QLabel(this);
    m_toolText->setIndent(4);
    addWidget(m_toolText, 1);
}

void CStatusBarWidget::ShowToolText(std::string_view text) {
    m_toolText->setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

QString CStatusBarWidget::ToolText() const { return m_toolText->text(); }

void CStatusBarWidget::ShowPartText(int part, std::string_view text) {
    if (auto* label = qobject_cast<QLabel*>(m_parts[part]))
        label->setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

void CStatusBarWidget::ShowProgress(int percent) { m_progress->setValue(percent); }

QString CStatusBarWidget::PartText(int part) const {
    const auto* label = qobject_cast<const QLabel*>(m_parts[part]);
    return label != nullptr ? label->text() : QString();
}

int CStatusBarWidget::ProgressValue() const { return m_progress->value(); }

int CStatusBarWidget::PartRightEdge(int part) const {
    const QWidget* widget = m_parts[part];
    return widget->mapTo(m_row, QPoint(widget->width(), 0)).x();
}
