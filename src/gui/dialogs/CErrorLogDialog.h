#pragma once

#include <QDialog>

#include <string>
#include <vector>

#include "model/CodePage.h"

class CErrorLog;
class CErrorLogTextBox;

// "Error log": the whole log in a read-only text box. A double click on a warning with an
// offset opens "Source text" at that offset in the file the warning came from; the
// document's own file when the log did not record one. Close, Enter or Escape end it.
class CErrorLogDialog final : public QDialog {
    Q_OBJECT
public:
    // Text quoted from a file reads in that file's code page: the document's, or the one
    // listed for an attached map.
    CErrorLogDialog(const CErrorLog& log, std::string documentPath, unsigned codePage, QWidget* parent,
                    FileCodePages fileCodePages = {});

    const CErrorLogTextBox& TextBox() const { return *m_text; }

private:
    void OpenSourceOfLine(int line);
    unsigned CodePageOfLine(size_t line) const;

    const CErrorLog& m_log;
    const std::string m_documentPath;
    const unsigned m_codePage;
    const FileCodePages m_fileCodePages;
    std::vector<std::string> m_lines;
    CErrorLogTextBox* m_text;
};
