#pragma once

#include <string>

class CMap;

// Writes the document to a Polish file for Save: the target is opened first, so that
// nothing changes when it cannot be; the write runs with the map lock held.
class IMapSaver {
public:
    virtual ~IMapSaver() = default;
    // False, with the text for the error box, when the target is refused or cannot be created.
    virtual bool Open(const std::string& path, std::string& error) = 0;
    // Writes the map to the opened target and closes it. False, with the text for the
    // error box, when the file could not be written; the old file is then unchanged.
    virtual bool Write(CMap& map, std::string& error) = 0;
};
