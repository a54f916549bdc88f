#include "qt/CQtSettingsStore.h"

#include <limits>

namespace {

QString Key(std::string_view name) { return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())); }

bool IsDecimal(const QString& text) {
    if (text.isEmpty()) return false;
    for (const QChar c : text)
        if (c < u'0' || c > u'9') return false;
    return true;
}

}  // namespace

CQtSettingsStore::CQtSettingsStore()
    : m_settings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Velk"), QStringLiteral("Karteo")),
      m_available(m_settings.status() == QSettings::NoError && m_settings.isWritable()) {}

std::optional<uint32_t> CQtSettingsStore::ReadNumber(std::string_view name) const {
    if (!m_available) return std::nullopt;
    const QVariant value = m_settings.value(Key(name));
    bool ok = false;
    qulonglong number = 0;
    switch (value.typeId()) {
        // A text file store gives every value back as text: a number is digits alone.
        case QMetaType::QString:
            if (!IsDecimal(value.toString())) return std::nullopt;
            number = value.toString().toULongLong(&ok);
            break;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
            ok = value.toLongLong() >= 0;
            number = value.toULongLong();
            break;
        default: return std::nullopt;
    }
    if (!ok || number > std::numeric_limits<uint32_t>::max()) return std::nullopt;
    return static_cast<uint32_t>(number);
}

std::optional<std::string> CQtSettingsStore::ReadString(std::string_view name) const {
    if (!m_available) return std::nullopt;
    const QVariant value = m_settings.value(Key(name));
    if (value.typeId() != QMetaType::QString) return std::nullopt;
    return value.toString().toStdString();
}

void CQtSettingsStore::WriteNumber(std::string_view name, uint32_t value) {
    if (!m_available) return;
    m_settings.setValue(Key(name), static_cast<quint32>(value));
    m_settings.sync();
}

void CQtSettingsStore::WriteString(std::string_view name, std::string_view value) {
    if (!m_available) return;
    m_settings.setValue(Key(name), QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size())));
    m_settings.sync();
}
