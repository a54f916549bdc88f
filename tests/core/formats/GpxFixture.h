#pragma once

// A GPX file with known tracks and waypoints, and GPSBabel to turn it into the foreign
// formats that the readers take: the converted files are the oracle for the readers.

#include <gtest/gtest.h>

#include "core/formats/AttachedFileTestSupport.h"
#include "io/CFileFormat.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

struct SGpxPoint {
    double lat = 0;
    double lon = 0;
};

struct SGpxTrack {
    std::string name;
    std::vector<std::vector<SGpxPoint>> segments;
};

struct SGpxWaypoint {
    std::string name;
    SGpxPoint at;
    std::string symbol;
};

struct SGpxData {
    std::vector<SGpxTrack> tracks;
    std::vector<SGpxWaypoint> waypoints;

    std::string Xml() const {
        std::ostringstream xml;
        xml << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<gpx version=\"1.1\" creator=\"karteo tests\" xmlns=\"http://www.topografix.com/GPX/1/1\">\n";
        for (const SGpxWaypoint& w : waypoints)
            xml << "<wpt lat=\"" << Format(w.at.lat) << "\" lon=\"" << Format(w.at.lon) << "\"><name>" << w.name
                << "</name><sym>" << w.symbol << "</sym></wpt>\n";
        for (const SGpxTrack& t : tracks) {
            xml << "<trk><name>" << t.name << "</name>\n";
            for (const auto& segment : t.segments) {
                xml << "<trkseg>\n";
                for (const SGpxPoint& p : segment)
                    xml << "<trkpt lat=\"" << Format(p.lat) << "\" lon=\"" << Format(p.lon) << "\"/>\n";
                xml << "</trkseg>\n";
            }
            xml << "</trk>\n";
        }
        xml << "</gpx>\n";
        return xml.str();
    }

    std::vector<std::vector<SGpxPoint>> AllSegments() const {
        std::vector<std::vector<SGpxPoint>> all;
        for (const SGpxTrack& t : tracks) all.insert(all.end(), t.segments.begin(), t.segments.end());
        return all;
    }

private:
    static std::string Format(double v) {
        char text[32];
        std::snprintf(text, sizeof text, "%.6f", v);
        return text;
    }
};

// Values on the micro-degree grid that the GPX text holds exactly.
inline double Micro(double v) { return std::round(v * 1e6) / 1e6; }

inline std::vector<SGpxPoint> Wiggle(size_t count, double lat, double lon, double dlat, double dlon) {
    std::vector<SGpxPoint> points;
    for (size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i);
        points.push_back({Micro(lat + dlat * t + 0.001 * std::sin(t / 7)), Micro(lon + dlon * t + 0.001 * std::cos(t / 5))});
    }
    return points;
}

// Thousands of points over both hemispheres, segments of several points each (the map
// checks drop one-point polylines) and the antimeridian.
inline SGpxData MakeGpxData() {
    SGpxData data;
    data.tracks.push_back({"Moscow loop", {Wiggle(2500, 55.5, 37.3, 1e-4, 2e-4), Wiggle(700, 55.9, 37.9, -1e-4, 1e-4)}});
    data.tracks.push_back({"Andes", {Wiggle(1200, -33.4, -70.6, -2e-4, -1e-4)}});
    data.tracks.push_back({"Dateline", {Wiggle(60, -16.8, 179.9, 1e-4, 1e-3), Wiggle(40, -16.7, -179.99, 1e-4, 1e-4),
                                        Wiggle(3, 64.1, -21.9, 1e-3, 1e-3)}});
    data.waypoints = {
        {"Kremlin", {55.752023, 37.617499}, "Building"},
        {"Cape Horn", {-55.98, -67.274722}, "Summit"},
        {"Ross, Sea", {-75.5, -175.25}, "Waypoint"},
        {"Suva", {-18.1416, 178.4419}, "Car"},
        {"Reykjavik", {64.146582, -21.9426}, "Park"},
    };
    return data;
}

// A folder of its own for each test, as the tests may run in parallel.
inline std::filesystem::path TestFolder() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::filesystem::path folder =
        std::filesystem::path(KARTEO_BINARY_DIR) / "gpsbabel" / (std::string(info->test_suite_name()) + "." + info->name());
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

inline bool HaveGpsbabel() { return std::system("command -v gpsbabel >/dev/null 2>&1") == 0; }

// Converts the GPX text with a fixed GPSBabel command line: "gpsbabel -i gpx -f in <filters> -o <format> -F out".
inline bool ConvertWithGpsbabel(const SGpxData& data, const std::filesystem::path& out, const std::string& filters,
                                const std::string& format) {
    const std::filesystem::path in = out.parent_path() / "in.gpx";
    std::ofstream(in) << data.Xml();
    const std::string command = "gpsbabel -i gpx -f '" + in.string() + "' " + filters + " -o " + format + " -F '" +
                                out.string() + "' >/dev/null 2>&1";
    return std::system(command.c_str()) == 0 && std::filesystem::exists(out);
}

inline std::string ReadWholeFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// A test of files GPSBabel writes, read back through the load entry; skipped without GPSBabel.
class CGpsbabelTest : public CAttachedFileTest {
protected:
    void SetUp() override {
        CAttachedFileTest::SetUp();
        if (!HaveGpsbabel()) GTEST_SKIP() << "gpsbabel is not installed";
        RegisterAllFileFormats();
    }
};
