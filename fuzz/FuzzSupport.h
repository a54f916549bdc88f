#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

class CFileLoader;

// Runs one fuzz input through a reader as the load entry does: detection, then the
// load with the map checks, into a private map that is thrown away.
void FuzzLoader(std::unique_ptr<CFileLoader> loader, const uint8_t* data, size_t size, const std::string& path);

// Silences prompts, registers the formats and clears the log; FuzzLoader calls it.
void FuzzPrepare();

// A scratch folder for the inputs' file names and anything they attach.
const std::string& FuzzScratchFolder();
