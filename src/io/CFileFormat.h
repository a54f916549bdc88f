#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

class CMap;

// The loader of one format, made fresh for every file tried.
class CFileLoader {
public:
    virtual ~CFileLoader() = default;
    // True when the bytes are of this format. Logs nothing.
    virtual bool Detect(const char* data, uint32_t size) = 0;
    // Parses the bytes into the map; false when the file cannot be used at all.
    virtual bool Load(const char* data, uint32_t size, const std::string& path, CMap& map) = 0;

    // Set by the load entry for a mapped file, so that a reader that walks its input once
    // can let go of the pages behind it and a huge map does not stay resident twice.
    void SetInputReleaser(std::function<void(const char* upTo)> releaser) { m_releaser = std::move(releaser); }
    // Set by the load entry when the map checks follow the load: a reader may then check
    // regions ahead, on the threads that read them (see RunMapChecks), and for a map that
    // is to be drawn build what drawing needs there too.
    void SetChecksFollow(bool follow, bool forDrawing = false) {
        m_checksFollow = follow;
        m_forDrawing = forDrawing;
    }

protected:
    bool ChecksFollow() const { return m_checksFollow; }
    bool ForDrawing() const { return m_forDrawing; }
    // The bytes before upTo will not be read again. A no-op unless the load entry set a releaser.
    void ReleaseInput(const char* upTo) const {
        if (m_releaser) m_releaser(upTo);
    }

private:
    std::function<void(const char*)> m_releaser;
    bool m_checksFollow = false;
    bool m_forDrawing = false;
};

// One registered file format. Registering puts the record at the head of the list,
// so formats are tried in the reverse of their registration order.
struct CFileFormat {
    std::unique_ptr<CFileLoader> (*factory)() = nullptr;
    const char* extension = "";    // without the dot, compared ignoring ASCII case; several joined by ';'
    const char* displayName = "";  // "Polish format (*.txt)"
    const char* pattern = "";      // "*.txt"
    bool primary = false;          // listed first among the single-format filters
    bool native = false;           // a file read by it may be saved back in place
    const CFileFormat* next = nullptr;

    // Bytes of the platform's double-NUL filter text: name, NUL, pattern, NUL.
    uint32_t FilterLength() const;
};

// Registers a format record that lives for the whole run.
void RegisterFileFormat(CFileFormat& format);
const CFileFormat* FirstFileFormat();
unsigned FileFormatCount();

// Registers the program's formats in their fixed order; safe to call more than once.
// Defined by formats/, whose folders each register their own: the registry names none.
void RegisterAllFileFormats();

std::unique_ptr<CFileLoader> FindFileFormat(const char* data, uint32_t size, const std::string& path, bool& native);

// The Open and Add dialogs' filter, as (name, pattern) pairs joined by NULs and ended by an extra NUL.
std::string BuildOpenFilter();

// False for text the program cannot read (a UTF-16 or UTF-8 byte order mark).
bool CheckTextEncoding(const char* data, uint32_t size, bool quiet);

// Just past the first CR or LF at or after pos, or end.
const char* NextLine(const char* pos, const char* end);

// Opens, maps and loads one file of any registered format into the map, with the map checks;
// forDrawing, for a map drawn at once, builds some of what drawing needs there too.
bool LoadFile(const std::string& path, CMap& map, bool& native, bool forDrawing = false);
