#include <gtest/gtest.h>

#include <memory>

#include "app/CImageProperties.h"
#include "core/formats/polish/CTempFolder.h"
#include "model/CRasterImage.h"

namespace {

CRasterImage Image(const std::string& path) {
    CRasterImage image;
    image.rect = {19.25f, 49.5f, 19.75f, 49.75f};
    image.picture = std::make_shared<const CImageBuffer>(500, 250);
    image.path = path;
    return image;
}

std::string Field(const CImageProperties& p, const std::string& label) {
    for (const auto& f : p.Fields())
        if (f.label == label) return f.value;
    return "(missing)";
}

}  // namespace

TEST(ImageProperties, FileSizePlacementAndTheCalibrationPointsOfTheFile) {
    CTempFolder folder;
    const std::string path = folder.Write(
        "scan.map", "OziExplorer Map Data File Version 2.2\r\nscan\r\nscan.png\r\n1 ,Map Code,\r\nWGS 84,,\r\n"
                    "MMPNUM,4\r\nMMPXY,1,0,0\r\nMMPXY,2,500,0\r\nMMPXY,3,500,250\r\nMMPXY,4,0,250\r\n"
                    "MMPLL,1,  19.250000,  49.750000\r\nMMPLL,2,  19.750000,  49.750000\r\n"
                    "MMPLL,3,  19.750000,  49.500000\r\nMMPLL,4,  19.250000,  49.500000\r\nMMPXY,9,1,1\r\n");
    const CImageProperties p(Image(path));
    EXPECT_EQ(Field(p, "File name:"), path);
    EXPECT_EQ(Field(p, "Size:"), "500 x 250 pixels");
    EXPECT_EQ(Field(p, "Left:"), "E 19.250000");
    EXPECT_EQ(Field(p, "Top:"), "N 49.750000");
    EXPECT_EQ(Field(p, "Pixel size:"), "0.00100000 x 0.00100000 degrees");
    EXPECT_EQ(p.ReadCalibrationPoints(),
              "Point 1: pixel (0, 0) at 19.250000, 49.750000\n"
              "Point 2: pixel (500, 0) at 19.750000, 49.750000\n"
              "Point 3: pixel (500, 250) at 19.750000, 49.500000\n"
              "Point 4: pixel (0, 250) at 19.250000, 49.500000\n");
}

TEST(ImageProperties, WhatIsShownWithoutAFileOrPoints) {
    CTempFolder folder;
    struct SCase {
        std::string path;
        const char* text;
    };
    const SCase cases[] = {
        {folder.File("gone.map"), "(Can't open the file)"},
        {folder.Write("empty.map", "OziExplorer Map Data File Version 2.2\r\n"), "(No calibration points in the file)"},
        {folder.Write("half.map", "MMPXY,2,10,20\r\nMMPLL,3,bad\r\n"), "Point 2: pixel (10, 20)\n"},
        {"", "(No associated file)"},
    };
    for (const SCase& c : cases) EXPECT_EQ(CImageProperties(Image(c.path)).ReadCalibrationPoints(), c.text) << c.path;
}
