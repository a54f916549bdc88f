#pragma once

#include <atomic>
#include <chrono>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "io/CErrorLog.h"
#include "io/CFileFormat.h"
#include "model/CMap.h"
#include "platform/JobFlags.h"

// Files of the "ktest" format start with "KTEST" and hold one command a line:
//   poi X Y   a point of interest at longitude X, latitude Y
//   warn      a warning
//   fail      the load fails
//   wait      the load waits for a stop request, then fails
// The format is native, as the Polish format is. Shared by the logic and the window tests.

// True once a "wait" line has been reached since the last reset.
inline std::atomic<bool>& TestLoaderWaiting() {
    static std::atomic<bool> waiting{false};
    return waiting;
}

class CTestLoader final : public CFileLoader {
public:
    bool Detect(const char* data, uint32_t size) override { return size >= 5 && std::string(data, 5) == "KTEST"; }

    bool Load(const char* data, uint32_t size, const std::string& path, CMap& map) override {
        map.NewFile(path, false);
        map.noHeader = true;
        std::istringstream lines(std::string(data, size));
        std::string command;
        lines >> command;  // the KTEST tag
        while (lines >> command) {
            if (command == "poi") {
                point_t p;
                lines >> p.x >> p.y;
                CRgn& rgn = map.NewRegion(KIND_POI, 0x2f01);
                rgn.Elements().push_back({});
                rgn.Elements().back().points.push_back(p);
            } else if (command == "warn") {
                ErrorLog().Warning("Test warning.");
            } else if (command == "fail") {
                return false;
            } else if (command == "wait") {
                TestLoaderWaiting() = true;
                while (!IsStopRequested()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
                return false;
            }
        }
        return true;
    }
};

inline void RegisterTestFormat() {
    static CFileFormat format{[] { return std::unique_ptr<CFileLoader>(std::make_unique<CTestLoader>()); }, "ktest",
                              "Test (*.ktest)", "*.ktest", false, true};
    static const bool registered = [] {
        RegisterFileFormat(format);
        return true;
    }();
    (void)registered;
}
