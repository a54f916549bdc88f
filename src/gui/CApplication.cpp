#include "gui/CApplication.h"

#include <QMessageBox>

#include <clocale>
#include <exception>

#include "io/Printf.h"

CApplication::CApplication(int& argc, char** argv) : QApplication(argc, argv) {
    // Qt takes the user's locale; numbers in messages and files stay in the C locale.
    std::setlocale(LC_NUMERIC, "C");
}

bool CApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        QMessageBox::critical(activeWindow(), QStringLiteral("Error"),
                              QString::fromStdString(StrPrintf("%s\nThe application will close.", e.what())));
        exit(1);
    }
    return false;
}
