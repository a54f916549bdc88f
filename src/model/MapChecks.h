#pragma once

#include <cstdint>
#include <string>

class CMap;
class CFileLoader;

// Resets the map, lets the loader fill it and runs the map checks. False when the
// loader failed or the user asked to stop.
bool LoadWithChecks(CMap& map, const char* data, uint32_t size, const std::string& path, CFileLoader& loader);

// The checks alone, on a filled map (used by LoadWithChecks).
bool RunMapChecks(CMap& map);
