#include "gui/dialogs/CAffineDialog.h"

#include <QButtonGroup>
#include <QMoveEvent>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>

#include "app/CSettings.h"
#include "app/SAffineDialogModel.h"
#include "app/SettingNames.h"
#include "geo/CAffineState.h"

CAffineDialog::CAffineDialog(const CAffineState& state, CSettings& settings, SHandlers handlers, QWidget* mapView)
    : QDialog(mapView), m_state(state), m_settings(settings), m_handlers(std::move(handlers)), m_mapView(mapView) {
    setWindowTitle(QStringLiteral("Affine transformation"));
    setModal(false);
    auto* layout = new QGridLayout(this);
    auto* group = new QButtonGroup(this);
    const QString names[3] = {QStringLiteral("&1st"), QStringLiteral("&2nd"), QStringLiteral("&3rd")};
    for (int i = 0; i < 3; ++i) {
        const size_t n = static_cast<size_t>(i);
        m_pairs[n] = new QRadioButton(names[i], this);
        m_show[n] = new QPushButton(QStringLiteral("..."), this);
        m_clear[n] = new QPushButton(QStringLiteral("X"), this);
        for (QPushButton* b : {m_show[n], m_clear[n]}) {
            b->setAutoDefault(false);
            b->setFixedWidth(28);
        }
        group->addButton(m_pairs[n], i);
        layout->addWidget(m_pairs[n], i, 0);
        layout->addWidget(m_show[n], i, 1);
        layout->addWidget(m_clear[n], i, 2);
        connect(m_show[n], &QPushButton::clicked, this, [this, i] { m_handlers.centreOnPair(i); });
        connect(m_clear[n], &QPushButton::clicked, this, [this, i] {
            m_handlers.clearPair(i);
            Refresh();
        });
    }
    connect(group, &QButtonGroup::idClicked, this, [this](int pair) {
        m_handlers.selectPair(pair);
        Refresh();
    });
    m_apply = new QPushButton(QStringLiteral("&Apply"), this);
    m_info = new QPushButton(QStringLiteral("&Info..."), this);
    m_apply->setAutoDefault(false);
    m_info->setAutoDefault(false);
    layout->addWidget(m_apply, 3, 0, 1, 3);
    layout->addWidget(m_info, 4, 0, 1, 3);
    connect(m_apply, &QPushButton::clicked, this, [this] {
        m_handlers.apply();
        Refresh();
    });
    connect(m_info, &QPushButton::clicked, this, &CAffineDialog::ShowInfo);
    Refresh();

    adjustSize();
    m_mapView->installEventFilter(this);
}

void CAffineDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (m_mapView->isVisible()) Place();
}

bool CAffineDialog::eventFilter(QObject* watched, QEvent* event) {
    // Shown with the tool before the window is on the screen: placed once the map view is.
    if (watched == m_mapView && event->type() == QEvent::Show && isVisible()) Place();
    return QDialog::eventFilter(watched, event);
}

void CAffineDialog::Place() {
    if (m_placed) return;
    // Where the user left it, in the map view's coordinates.
    move(m_mapView->mapToGlobal(QPoint(static_cast<int>(m_settings.Get(kAffTransX)),
                                       static_cast<int>(m_settings.Get(kAffTransY)))));
    m_placed = true;
}

void CAffineDialog::Refresh() {
    const SAffineDialogModel model = SAffineDialogModel::Of(m_state);
    for (size_t i = 0; i < 3; ++i) {
        m_pairs[i]->setChecked(model.current == static_cast<int>(i));
        m_show[i]->setEnabled(model.pairSet[i]);
        m_clear[i]->setEnabled(model.pairSet[i]);
    }
    m_apply->setEnabled(model.applyEnabled);
}

QString CAffineDialog::InfoText() const { return QString::fromStdString(m_state.NetParametersText()); }

void CAffineDialog::ShowInfo() {
    QMessageBox box(QMessageBox::Information, QStringLiteral("Affine transformation"), InfoText(), QMessageBox::Ok, this);
    box.exec();
}

void CAffineDialog::moveEvent(QMoveEvent* event) {
    QDialog::moveEvent(event);
    if (!m_placed) return;
    const QPoint at = m_mapView->mapFromGlobal(pos());
    const auto [x, y] = SAffineDialogModel::StoredPosition(at.x(), at.y());
    m_settings.Set(kAffTransX, x);
    m_settings.Set(kAffTransY, y);
}

void CAffineDialog::reject() {
    QDialog::reject();
    m_handlers.closed();
}
