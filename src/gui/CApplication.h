#pragma once

#include <QApplication>

// The application object. An exception that reaches the event loop shows
// "%s\nThe application will close." in an error box and ends the program.
class CApplication final : public QApplication {
public:
    CApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};
