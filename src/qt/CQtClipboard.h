#pragma once

#include <optional>
#include <string>

// The system clipboard for map regions. Karteo puts the Polish text twice: as bytes in
// the map's code page under its own type (read back exactly by another Karteo window)
// and as plain text (for text editors). Plain text from elsewhere is read as well.
class CQtClipboard {
public:
    static constexpr const char* kMimeType = "application/x-karteo-polish";

    struct SContent {
        std::string bytes;
        bool inTargetCodePage = false;  // plain text already turned into the target's code page
    };

    static void Put(const std::string& bytes, unsigned codePage);
    // The map text on the clipboard, if any; plain text is turned into the code page.
    static std::optional<SContent> Get(unsigned targetCodePage);
};
