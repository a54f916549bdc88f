#pragma once

#include <string>

enum class EAnswer { Yes, No, Cancel };

// Questions and boxes the logic shows to the user. Text may hold '\n' line breaks.
class IPrompts {
public:
    virtual ~IPrompts() = default;
    // A message box with the information icon.
    virtual void MessageBox(const std::string& text, const std::string& caption) = 0;
    // The error box: modal, with the stop icon.
    virtual void ErrorBox(const std::string& text) = 0;
    virtual bool AskYesNo(const std::string& text, const std::string& caption) = 0;
    virtual EAnswer AskYesNoCancel(const std::string& text, const std::string& caption) = 0;
};

// The installed prompts; the headless default writes to standard error and answers No.
IPrompts& Prompts();
IPrompts* InstallPrompts(IPrompts* prompts);
