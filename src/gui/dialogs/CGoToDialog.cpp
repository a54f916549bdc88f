#include "gui/dialogs/CGoToDialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/GoToPosition.h"

CGoToDialog::CGoToDialog(std::function<void(const point_t&)> goTo, QWidget* parent)
    : QDialog(parent), m_goTo(std::move(goTo)), m_field(new QLineEdit(this)), m_message(new QLabel(this)) {
    setWindowTitle(QStringLiteral("Go to"));
    setModal(false);
    auto* prompt = new QLabel(QStringLiteral("&Position (latitude, longitude):"), this);
    prompt->setBuddy(m_field);
    m_field->setPlaceholderText(QStringLiteral("59.437, 24.745 or N59\u00b026.2' E24\u00b044.7'"));
    m_message->setWordWrap(true);
    m_message->setStyleSheet(QStringLiteral("color: #b00000"));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    m_go = buttons->addButton(QStringLiteral("&Go"), QDialogButtonBox::AcceptRole);
    m_go->setDefault(true);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_go, &QPushButton::clicked, this, [this] { Go(); });
    connect(m_field, &QLineEdit::textChanged, m_message, &QLabel::clear);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(prompt);
    layout->addWidget(m_field);
    layout->addWidget(m_message);
    layout->addWidget(buttons);
    resize(380, sizeHint().height());
}

void CGoToDialog::Open() {
    show();
    raise();
    activateWindow();
    m_field->setFocus(Qt::ShortcutFocusReason);
    m_field->selectAll();
}

void CGoToDialog::Go() {
    const QByteArray text = m_field->text().trimmed().toUtf8();
    const SGoToPosition parsed = ParseGoToPosition(std::string_view(text.constData(), static_cast<size_t>(text.size())));
    if (!parsed.ok) {
        m_message->setText(QString::fromStdString(parsed.error));
        m_field->setFocus();
        return;
    }
    m_message->clear();
    hide();
    m_goTo(parsed.position);
}
