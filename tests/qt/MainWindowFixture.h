#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QMessageBox>
#include <QPointer>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/CSettings.h"
#include "core/app/TestFormat.h"
#include "gui/CCommandActions.h"
#include "gui/CLevelsMenu.h"
#include "gui/CMainWindow.h"
#include "gui/CStatusBarWidget.h"
#include "io/CErrorLog.h"
#include "io/CFileFormat.h"
#include "platform/JobFlags.h"
#include "qt/CQtSettingsStore.h"
#include "qt/CloseWithEscape.h"
#include "qt/QtTestEnvironment.h"
#include "qt/RealInput.h"

// Acts on every modal box or dialog that opens while it lives, from the event loop,
// and keeps what each one said.
class CModalAnswerer {
public:
    explicit CModalAnswerer(std::function<void(QWidget*)> act) : m_act(std::move(act)) {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal == nullptr || modal == m_last) return;
            m_last = modal;
            if (auto* box = qobject_cast<QMessageBox*>(modal))
                texts.push_back(box->windowTitle() + ": " + box->text());
            else
                texts.push_back(modal->windowTitle());
            m_act(modal);
        });
        m_timer.start(5);
    }

    // Answers a message box with a click on the button, once the box has the keyboard.
    static std::function<void(QWidget*)> Press(QMessageBox::StandardButton button) {
        return [button](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            if (box == nullptr || box->button(button) == nullptr) return;
            QAbstractButton& answer = *box->button(button);
            if (RealInput::Activate(*box)) RealInput::Click(answer, answer.rect().center());
        };
    }

    // Closes a box or dialog with Escape once it has the keyboard; one that stays open is
    // a failure, and is closed anyway so that the test goes on.
    static std::function<void(QWidget*)> Escape() {
        return [](QWidget* modal) { CloseWithEscape(*modal); };
    }

    std::vector<QString> texts;

private:
    std::function<void(QWidget*)> m_act;
    QTimer m_timer;
    QWidget* m_last = nullptr;
};

// A main window on settings of its own (a temporary folder, never the user's).
class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir.path());
        RegisterAllFileFormats();
        RegisterTestFormat();
        ErrorLog().ClearLog();
        BusyFlag() = false;
        StopRequestFlag() = false;
        TestLoaderWaiting() = false;
    }

    void TearDown() override { m_window.reset(); }

    // The window as start-up leaves it, made on first use so that a test can fill the
    // settings first.
    CMainWindow& Window() {
        if (!m_window) {
            m_store = std::make_unique<CQtSettingsStore>();
            m_settings.OpenSettings(m_store.get());
            m_window = std::make_unique<CMainWindow>(m_settings, TestStyles());
            m_window->StartUp({});
        }
        return *m_window;
    }

    void Load(const std::vector<std::string>& files, bool open = true) {
        Window().Runner().StartLoad(files, open);
        FinishJob();
    }

    // Serves the window until the running job has ended and everything it asked of the
    // window has been done.
    void FinishJob() {
        const QDeadlineTimer deadline(30000);
        // Until the thread has ended, not only the busy flag: the stop request that joins it
        // would otherwise cut short the render the end of the load asked for.
        while ((BusyFlag() || !Window().Runner().JobEnded()) && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        ASSERT_FALSE(BusyFlag());
        Window().Runner().StopLoad();
        QCoreApplication::processEvents();
    }

    static std::string Sample() { return KARTEO_SOURCE_DIR "/data/sample.txt"; }
    std::string TempFile(const std::string& name, const std::string& text = {}) const {
        const std::string path = m_dir.filePath(QString::fromStdString(name)).toStdString();
        if (!text.empty()) {
            QFile file(QString::fromStdString(path));
            if (file.open(QIODevice::WriteOnly)) file.write(text.data(), static_cast<qint64>(text.size()));
        }
        return path;
    }
    QString ConfPath() const { return m_dir.path() + "/Velk/Karteo.conf"; }

    bool Enabled(int id) { return Window().Actions().Action(id)->isEnabled(); }
    bool Checked(int id) { return Window().Actions().Action(id)->isChecked(); }
    QString Text(int id) { return Window().Actions().Action(id)->text(); }
    QString Status(int part) { return Window().StatusBarWidget()->PartText(part); }
    std::string LastLogLine() const {
        const std::string& text = ErrorLog().Text();
        const size_t end = text.rfind("\r\n");
        return end == std::string::npos ? text : text.substr(end + 2);
    }

    QTemporaryDir m_dir;
    std::unique_ptr<CQtSettingsStore> m_store;
    CSettings m_settings;
    std::unique_ptr<CMainWindow> m_window;
};
