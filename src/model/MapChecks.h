#pragma once

#include <cstdint>
#include <string>

class CMap;
class CFileLoader;

constexpr unsigned kMaxCheckThreads = 8;
// Maps of fewer regions are checked on one thread.
constexpr uint32_t kCheckSplitRegions = 20000;

// At most kMaxCheckThreads, and no more than the process may run on.
unsigned MapCheckThreads();

// Resets the map, lets the loader fill it and runs the map checks. False when the
// loader failed or the user asked to stop.
bool LoadWithChecks(CMap& map, const char* data, uint32_t size, const std::string& path, CFileLoader& loader,
                    unsigned checkThreads = MapCheckThreads());

// The checks alone, on a filled map (used by LoadWithChecks). On several threads the
// results and the log are those of one thread.
bool RunMapChecks(CMap& map, unsigned threads = MapCheckThreads(), uint32_t splitRegions = kCheckSplitRegions);
