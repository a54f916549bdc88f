#pragma once

#include <string>

#include "app/IMapSaver.h"

// Save through the safe save: the map goes to a new file beside the target, which
// replaces the target only when every byte is on disk.
class CPolishMapSaver final : public IMapSaver {
public:
    bool Open(const std::string& path, std::string& error) override;
    bool Write(CMap& map, std::string& error) override;

private:
    std::string m_path;
};
