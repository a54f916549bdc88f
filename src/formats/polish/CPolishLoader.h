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
        InKeptSection = 7,     // kept verbatim: [Countries], [Restrict], unknown sections
        InRepeatedHeader = 8,  // a second [IMG ID]: read, and kept verbatim at its place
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
    void StartRegion(uint16_t kind, bool modern, const SLine& line);
    // Ends the open region: its kind ([POI] with City=Y), type and section lines.
    void FinishRegion(const SLine* endLine);
    void FinishSection(const SLine* endLine);
    void StartKeptSection(const SLine& line);
    void FinishKeptSection();
    void KeepLine(const SLine& line, bool commentsOnly = false);
    void KeepRegionLine(const SLine& line);
    void SetType(const SLine& line, std::string_view value);
    void ResolveType(uint32_t offset);
    void ReadData(const SLine& line, uint32_t level);
    void ReadOrigin(const SLine& line, uint32_t level);
    // The level-character checks of DataN= and OriginN=; false when the line is dropped.
    bool CheckLevel(const SLine& line, std::string_view suffix, uint32_t& level, const char* incorrectFormat,
                    const char* lastLevelFormat);
    uint16_t NextOrder();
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

    // The open region's section as read.
    bool m_modern = false;        // [POI], [POLYLINE], [POLYGON]
    bool m_sectionAsIs = false;   // its section line is the canonical spelling
    std::string m_sectionLine;    // kept when it is not
    CRgn* m_poiPrevious = nullptr;     // the last region of its kind before the open one
    CRgn* m_previousInFile = nullptr;  // the last region in file order before the open one
    uint32_t m_rgnOffset = 0;
    bool m_poiCity = false;
    uint64_t m_typeCode = 0;
    bool m_typePending = false;
    bool m_typeSeen = false;
    uint32_t m_typeOffset = 0;
    std::string m_typeText;
    uint32_t m_geometry = 0;  // DataN=/OriginN= lines read into the open region
    // The open kept section's text.
    std::string m_keptText;
    // Precision of the Polish maps attached while reading.
    uint32_t m_attachedPrecision = 0;
};
