#pragma once

#include <string>

class CMap;

// Saves the map as a Polish file at path through the safe writer. On failure the file
// at path is unchanged, the map still refers to it, and error says what went wrong.
// The caller holds the map lock.
bool SaveMapFile(CMap& map, const std::string& path, std::string& error);
