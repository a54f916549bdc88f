#include <gtest/gtest.h>

#include "gui/CFileDialogs.h"
#include "io/CFileFormat.h"

namespace {

TEST(FileDialogs, OpenFilterBecomesQtNameFilters) {
    RegisterAllFileFormats();
    const QStringList expected{
        "All supported files (*.map *.mps *.plt *.txt *.wpt)",
        "Polish format (*.txt)",
        "MapSource exported text (*.txt)",
        "MapSource 4.x file (*.mps)",
        "OziExplorer waypoints (*.wpt)",
        "OziExplorer track (*.plt)",
        "OziExplorer map (*.map)",
        "All files (*)",
    };
    // The window tests' own format, when registered in this process, is left out.
    QStringList filters = CFileDialogs::NameFilters(BuildOpenFilter());
    filters.removeIf([](const QString& f) { return f.startsWith("Test ("); });
    filters.front().remove(" *.ktest");
    EXPECT_EQ(filters, expected);
}

}  // namespace
