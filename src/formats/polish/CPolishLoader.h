#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "formats/polish/CAttachmentChain.h"
#include "formats/polish/CPolishNumberParser.h"
#include "io/CFileFormat.h"
#include "model/CMap.h"
#include "model/ChecksAhead.h"

struct CMapFile;
struct CRgn;

// Reads a Polish format text map into a private map. Problems are logged with the
// byte offset of their line and skipped; only an unreadable encoding fails the load.
//
// A large file is read in pieces on several threads: it is cut at section starts that
// follow an [END] line, each piece is read into a map of its own as if it began between
// sections, and the pieces are joined in file order. A piece that would log anything,
// meets an attachment, or does not start or end between sections as the file reads is
// read again on the joining thread, so that the result and the log are those of the
// one-thread read.
class CPolishLoader final : public CFileLoader {
public:
    static constexpr uint64_t kDefaultSplitSize = 4 * 1024 * 1024;
    static constexpr unsigned kMaxThreads = 8;

    // At most kMaxThreads threads, and no more than the process may run on.
    static unsigned DefaultThreads();

    CPolishLoader() = default;
    // Files of splitSize bytes and more are read in pieces on threads threads; one thread
    // reads everything itself.
    CPolishLoader(unsigned threads, uint64_t splitSize) : m_threads(threads), m_splitSize(splitSize) {}

    bool Detect(const char* data, uint32_t size) override;
    // Of the last load: the pieces read on workers and joined as read, and those read
    // again on the joining thread.
    unsigned JoinedPieces() const { return m_joinedPieces; }
    unsigned PiecesReadAgain() const { return m_piecesReadAgain; }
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

    // Reads the lines of [from, to); false when stopped (or, for a piece, given up).
    bool ReadLines(const char* from, const char* to);
    // The whole file in pieces; false when stopped.
    bool ReadInPieces();
    // Where a piece may start: at the first section line after from's line, or before the
    // comments and blank lines that precede it; m_end when there is none.
    const char* NextPieceStart(const char* from) const;
    // What every piece's reader is given of the whole file.
    struct SPieceInput {
        const char* begin;
        const char* end;
        CMapFile* file;
        std::vector<int32_t> levels;
        // When the map checks follow: what they read of the header, for the pieces'
        // regions to be checked on the threads that read them.
        std::optional<SCheckHeader> checks;
        bool forDrawing;
    };
    // The piece [from, to) of the file, read into a map of its own.
    void ReadPiece(const SPieceInput& input, const char* from, const char* to, const std::stop_token& cancel);
    // Whether a read piece may be joined as it is to the map read so far.
    bool CanJoin(const CPolishLoader& piece) const;
    void JoinPiece(CPolishLoader& piece);
    // True when a warning is to be logged. A piece logs nothing: it is read again instead.
    bool Reports();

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

    unsigned m_threads = DefaultThreads();
    uint64_t m_splitSize = kDefaultSplitSize;
    // Set for a piece read on a worker thread: its own map, and no word to the log.
    std::unique_ptr<CMap> m_pieceMap;
    const std::stop_token* m_cancel = nullptr;
    bool m_readAgain = false;  // a piece that cannot be joined as read
    bool m_complete = false;   // a piece read to its end
    bool m_dialectSet = false;  // a region of this read said the map's dialect
    unsigned m_joinedPieces = 0;
    unsigned m_piecesReadAgain = 0;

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
