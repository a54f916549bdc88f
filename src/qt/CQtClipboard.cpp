#include "qt/CQtClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "model/CodePage.h"

void CQtClipboard::Put(const std::string& bytes, unsigned codePage) {
    auto data = std::make_unique<QMimeData>();
    data->setData(QString::fromLatin1(kMimeType), QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
    data->setText(QString::fromStdString(DecodeLabel(bytes, codePage)));
    QGuiApplication::clipboard()->setMimeData(data.release());
}

std::optional<CQtClipboard::SContent> CQtClipboard::Get(unsigned targetCodePage) {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (data == nullptr) return std::nullopt;
    const QString type = QString::fromLatin1(kMimeType);
    if (data->hasFormat(type)) {
        const QByteArray bytes = data->data(type);
        return SContent{std::string(bytes.constData(), static_cast<size_t>(bytes.size())), false};
    }
    if (!data->hasText()) return std::nullopt;
    const std::string utf8 = data->text().toStdString();
    std::string bytes;
    if (!EncodeLabel(utf8, targetCodePage, bytes)) bytes = utf8;
    return SContent{std::move(bytes), true};
}
