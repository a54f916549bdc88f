#include "qt/CQtImageDecoderMessages.h"

#include <QString>
#include <QtGlobal>
#include <mutex>

#include "io/CErrorLog.h"

namespace {

thread_local int t_decoding = 0;
QtMessageHandler g_previous = nullptr;

void Route(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (t_decoding == 0) {
        if (g_previous != nullptr) g_previous(type, context, text);
        return;
    }
    const QByteArray line = text.toUtf8();
    if (type == QtDebugMsg || type == QtInfoMsg)
        ErrorLog().Message("%s", line.constData());
    else
        ErrorLog().Warning("%s", line.constData());
}

}  // namespace

void CQtImageDecoderMessages::Install() {
    static std::once_flag once;
    std::call_once(once, [] { g_previous = qInstallMessageHandler(Route); });
}

CQtImageDecoderMessages::CQtImageDecoderMessages() { ++t_decoding; }
CQtImageDecoderMessages::~CQtImageDecoderMessages() { --t_decoding; }
