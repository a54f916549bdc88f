#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "formats/mapsource/CMapSourceTextLoader.h"
#include "io/CFileFormat.h"

TEST(RegisteredFormats, TrackAndWaypointFormatsAreTriedInTheirOrder) {
    RegisterAllFileFormats();
    std::vector<const CFileFormat*> formats;
    for (const CFileFormat* f = FirstFileFormat(); f != nullptr; f = f->next) formats.push_back(f);

    const struct {
        std::string name;
        std::string extension;
        uint32_t filterLength;
    } expected[] = {
        {"GPS exchange format (*.gpx)", "gpx", 34},
        {"GeoJSON (*.json)", "json", 24},
        {"GeoJSON (*.geojson)", "geojson", 30},
        {"MapSource exported text (*.txt)", "txt", 38},
        {"MapSource 4.x file (*.mps)", "mps", 33},
        {"OziExplorer waypoints (*.wpt)", "wpt", 36},
        {"OziExplorer track (*.plt)", "plt", 32},
    };
    // In trial order, and ahead of the Polish format and the calibration reader.
    ASSERT_GE(formats.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(formats[i]->displayName, expected[i].name);
        EXPECT_EQ(formats[i]->extension, expected[i].extension);
        EXPECT_EQ(formats[i]->pattern, "*." + expected[i].extension);
        EXPECT_EQ(formats[i]->FilterLength(), expected[i].filterLength);
        EXPECT_FALSE(formats[i]->primary);
        EXPECT_FALSE(formats[i]->native);
    }
}

TEST(RegisteredFormats, MapSourceExportIsRecognisedUnderAnUpperCaseExtension) {
    RegisterAllFileFormats();
    std::string text = "Grid\tLat/Lon hddd.ddddd\xB0\r\nDatum\tWGS 84\r\n\r\nHeader\tName\r\n";
    for (int i = 0; i < 8; ++i) text += "\r\n";
    bool native = true;
    const auto loader = FindFileFormat(text.data(), static_cast<uint32_t>(text.size()), "/gps/EXPORT.TXT", native);
    ASSERT_NE(loader, nullptr);
    EXPECT_NE(dynamic_cast<CMapSourceTextLoader*>(loader.get()), nullptr);
    EXPECT_FALSE(native);
}
