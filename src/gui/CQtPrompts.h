#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include "platform/IPrompts.h"

// Message boxes owned by the main window. A box asked for from the load thread is shown
// by the window thread while the load thread waits for the answer. Installed for its
// lifetime; made on the window thread.
class CQtPrompts final : public IPrompts {
public:
    explicit CQtPrompts(QWidget* owner = nullptr);
    ~CQtPrompts() override;
    CQtPrompts(const CQtPrompts&) = delete;
    CQtPrompts& operator=(const CQtPrompts&) = delete;

    void SetOwner(QWidget* owner) { m_owner = owner; }

    void MessageBox(const std::string& text, const std::string& caption) override;
    void ErrorBox(const std::string& text) override;
    bool AskYesNo(const std::string& text, const std::string& caption) override;
    EAnswer AskYesNoCancel(const std::string& text, const std::string& caption) override;

private:
    QObject m_context;
    QPointer<QWidget> m_owner;
    IPrompts* m_previous;
};
