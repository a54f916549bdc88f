#include "gui/CFileDialogs.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

#include "io/CFileFormat.h"

QStringList CFileDialogs::NameFilters(const std::string& filter) {
    QStringList names;
    std::vector<std::string> parts;
    for (size_t start = 0; start < filter.size();) {
        const size_t end = filter.find('\0', start);
        if (end == start || end == std::string::npos) break;
        parts.push_back(filter.substr(start, end - start));
        start = end + 1;
    }
    for (size_t i = 0; i + 1 < parts.size(); i += 2) {
        QString name = QString::fromStdString(parts[i]);
        const qsizetype bracket = name.lastIndexOf(QStringLiteral(" ("));
        if (bracket >= 0) name.truncate(bracket);
        QStringList patterns = QString::fromStdString(parts[i + 1]).split(u';', Qt::SkipEmptyParts);
        for (QString& pattern : patterns)
            if (pattern == QStringLiteral("*.*")) pattern = QStringLiteral("*");
        names << name + QStringLiteral(" (") + patterns.join(u' ') + u')';
    }
    return names;
}

std::vector<std::string> CFileDialogs::ShowOpenDialog(QWidget* owner, bool open) {
    QFileDialog dialog(owner);
    if (!open) dialog.setWindowTitle(QStringLiteral("Add"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    const QStringList filters = NameFilters(BuildOpenFilter());
    dialog.setNameFilters(filters);
    if (m_filterIndex < filters.size()) dialog.selectNameFilter(filters[m_filterIndex]);
    if (dialog.exec() != QDialog::Accepted) return {};
    m_filterIndex = static_cast<int>(filters.indexOf(dialog.selectedNameFilter()));
    if (m_filterIndex < 0) m_filterIndex = 0;

    std::vector<std::string> files;
    for (const QString& file : dialog.selectedFiles()) files.push_back(QFile::encodeName(file).toStdString());
    return files;
}

std::optional<std::string> CFileDialogs::AskSaveFileName(QWidget* owner, const std::string& preset) {
    QFileDialog dialog(owner);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(QStringLiteral("Polish format (*.mp *.txt)"));
    // The document keeps the extension it came with; a new map is saved as today's .mp.
    dialog.setDefaultSuffix(QFileInfo(QFile::decodeName(preset.c_str())).suffix().compare(u"txt", Qt::CaseInsensitive) == 0
                                ? QStringLiteral("txt")
                                : QStringLiteral("mp"));
    if (!preset.empty()) dialog.selectFile(QFile::decodeName(preset.c_str()));
    for (;;) {
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
        const QString file = dialog.selectedFiles().front();
        const QFileInfo info(file);
        if (!info.exists() || info.isWritable()) return QFile::encodeName(file).toStdString();
        QMessageBox::warning(&dialog, dialog.windowTitle(),
                             file + QStringLiteral("\nThis file is set to read-only.\nTry again with a different file name."));
    }
}
