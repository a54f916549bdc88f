#pragma once

#include <cstdint>
#include <string>

#include "model/ChecksAhead.h"

class CMap;
class CFileLoader;

constexpr unsigned kMaxCheckThreads = 8;
// Maps of fewer regions are checked on one thread.
constexpr uint32_t kCheckSplitRegions = 20000;

// At most kMaxCheckThreads, and no more than the process may run on.
unsigned MapCheckThreads();

// Resets the map, lets the loader fill it and runs the map checks. False when the
// loader failed or the user asked to stop. forDrawing: see RunMapChecks' buildDetail.
bool LoadWithChecks(CMap& map, const char* data, uint32_t size, const std::string& path, CFileLoader& loader,
                    unsigned checkThreads = MapCheckThreads(), bool forDrawing = false);

// What the checks read of the map's header.
SCheckHeader CheckHeaderOf(const CMap& map);
// The checks of the regions of a piece of a file, made by the thread that read it into a
// map of its own and logging nothing: every region they pass is marked RGN_CHECKED_AHEAD,
// and what they found of the map as a whole goes to piece.checksAhead (which the join of
// the pieces merges) for RunMapChecks to take in.
void CheckAhead(CMap& piece, const SCheckHeader& header, bool buildDetail);

// The checks alone, on a filled map (used by LoadWithChecks). On several threads the
// results and the log are those of one thread.
// With buildDetail, for a map about to be drawn, the simplified point lists of the
// elements that a view of the whole map draws are built by the checks' threads.
bool RunMapChecks(CMap& map, unsigned threads = MapCheckThreads(), uint32_t splitRegions = kCheckSplitRegions,
                  bool buildDetail = false);
