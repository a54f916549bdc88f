#pragma once

#include <QStringList>

#include <optional>
#include <string>
#include <vector>

class QWidget;

// The Open, Add and Save As dialogs.
class CFileDialogs {
public:
    // The chosen files of the Open dialog (open) or the Add dialog; none when cancelled.
    std::vector<std::string> ShowOpenDialog(QWidget* owner, bool open);
    // The Save As dialog preset with the file name; none when cancelled.
    std::optional<std::string> AskSaveFileName(QWidget* owner, const std::string& preset);

    // The Open/Add filter (name, pattern pairs, NUL-separated) as Qt name filters: the
    // patterns go inside the brackets, blank-separated, and "*.*" becomes "*", which on
    // this platform also matches names without a dot.
    static QStringList NameFilters(const std::string& filter);

private:
    // The filter the user last chose, kept until the program ends.
    int m_filterIndex = 0;
};
