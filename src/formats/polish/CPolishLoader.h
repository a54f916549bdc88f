#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "formats/polish/CAttachmentChain.h"
#include "formats/polish/CPolishNumberParser.h"
#include "io/CFileFormat.h"

class CMap;
struct CMapFile;
struct CRgn;

// Reads a Polish format text map into a private map. Problems are logged with the
// byte offset of their line and skipped; only an unreadable encoding fails the load.
class CPolishLoader final : public CFileLoader {
public:
    bool Detect(const char* data, uint32_t size) override;
    bool Load(const char* data, uint32_t size, const std::string& path, CMap& map) override;

private:
    enum EState : uint32_t {
        BetweenSections = 0,
        BeforeFirstSection = 1,
        InHeader = 2,
        InRegion10 = 3,  // to InRegion80 = 6, by kind
        InRegion80 = 6,
        // 7 to 15: sections that are recognised but not read
        InUnknownSection = 16,
    };

    // One line: [begin, textEnd) is its text, next the start of the following line
    // (just past the line-break byte, or the end of the text).
    struct SLine {
        const char* begin;
        const char* textEnd;
        const char* next;
    };

    void ReadLine(const SLine& line);
    void ReadSection(const SLine& line);
    void ReadHeaderKey(const SLine& line);
    void ReadRegionKey(const SLine& line);
    void ReadAttachment(const SLine& line);
    void StartRegion(uint16_t kind, const SLine& line);
    void ReadData(const SLine& line, uint32_t level);
    void ReadOrigin(const SLine& line, uint32_t level);
    // The level-character checks of DataN= and OriginN=; false when the line is dropped.
    bool CheckLevel(const SLine& line, uint32_t level, const char* incorrectFormat, const char* lastLevelFormat);
    void ReportProgress(const char* position);

    uint32_t Offset(const char* p) const { return static_cast<uint32_t>(p - m_begin); }

    uint32_t m_state = BeforeFirstSection;
    CMap* m_map = nullptr;
    const char* m_begin = nullptr;
    const char* m_end = nullptr;
    std::string m_path;
    uint16_t m_kind = 0;
    uint32_t m_line = 1;
    uint32_t m_ordinal = 0;
    bool m_headerSeen = false;
    uint32_t m_bytesPerPoint = 22;
    const char* m_commentStart = nullptr;
    CRgn* m_rgn = nullptr;
    CMapFile* m_file = nullptr;
    std::optional<CPolishNumberParser> m_numbers;
    int m_progress = -1;
    // Held by the loader, not by Load's frame: the load entry destroys its loader even
    // when a crash guard abandons the frames of a faulting load.
    std::optional<CAttachmentChain> m_chain;
};
