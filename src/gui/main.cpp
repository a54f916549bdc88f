#include <QIcon>
#include <QMessageBox>

#include <exception>
#include <string>
#include <vector>

#include "app/COutOfMemory.h"
#include "app/CSettings.h"
#include "gui/CApplication.h"
#include "gui/CMainWindow.h"
#include "io/CFileFormat.h"
#include "io/Printf.h"
#include "platform/ITextMeasure.h"
#include "platform/IImageDecoder.h"
#include "qt/CQtImageDecoder.h"
#include "qt/CQtSettingsStore.h"
#include "qt/CQtStyles.h"
#include "qt/CQtTextMeasure.h"

namespace {

// The settings store is used until the end of main.
class CSettingsSession {
public:
    CSettingsSession() { Settings().OpenSettings(&m_store); }
    ~CSettingsSession() { Settings().OpenSettings(nullptr); }
    CSettingsSession(const CSettingsSession&) = delete;
    CSettingsSession& operator=(const CSettingsSession&) = delete;

private:
    CQtSettingsStore m_store;
};

class CTextMeasureSession {
public:
    explicit CTextMeasureSession(const CQtStyles& styles) : m_measure(styles.Fonts()) { InstallTextMeasure(&m_measure); }
    ~CTextMeasureSession() { InstallTextMeasure(nullptr); }
    CTextMeasureSession(const CTextMeasureSession&) = delete;
    CTextMeasureSession& operator=(const CTextMeasureSession&) = delete;

private:
    CQtTextMeasure m_measure;
};

}  // namespace

int main(int argc, char** argv) {
    InstallOutOfMemoryHandler();
    CApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Velk"));
    QCoreApplication::setApplicationName(QStringLiteral("Karteo"));
    QIcon::setFallbackThemeName(QStringLiteral("Adwaita"));
    try {
        const CSettingsSession settings;
        RegisterAllFileFormats();
        CQtImageDecoder decoder;
        InstallImageDecoder(&decoder);
        CQtStyles styles;
        const CTextMeasureSession measure(styles);

        CMainWindow window(Settings(), styles);
        // The application object has taken its own options out of the arguments.
        const std::vector<std::string> files(argv + 1, argv + argc);
        window.StartUp(files);
        const int result = app.exec();
        InstallImageDecoder(nullptr);
        return result;
    } catch (const std::exception& e) {
        QMessageBox::critical(nullptr, QStringLiteral("Error"),
                              QString::fromStdString(StrPrintf("%s\nThe application will close.", e.what())));
        return 1;
    }
}
