#include <gtest/gtest.h>

#include "gui/CFileDialogs.h"
#include "io/CFileFormat.h"

namespace {

TEST(FileDialogs, OpenFilterBecomesQtNameFilters) {
    RegisterAllFileFormats();
    const QStringList expected{
        "All supported files (*.geojson *.gpx *.json *.map *.mp *.mps *.plt *.txt *.wpt)",
        "Polish format (*.mp *.txt)",
        "GPS exchange format (*.gpx)",
        "GeoJSON (*.json)",
        "GeoJSON (*.geojson)",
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
    // Patterns are sorted, so it may stand first in the list of all supported files.
    filters.front().remove("*.ktest ").remove(" *.ktest");
    EXPECT_EQ(filters, expected);
}

}  // namespace
