#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class CMap;
struct CRgn;

constexpr unsigned kDefaultCodePage = 1252;
constexpr unsigned kUtf8CodePage = 65001;

// How the map compiler codes the labels: in its 6-bit set, in the map's 8-bit code page
// or in Unicode.
enum class ELabelCoding : uint8_t { SixBit, EightBit, Unicode };

// The coding of a map's labels and the code page their bytes are in.
struct SLabelCoding {
    ELabelCoding coding = ELabelCoding::SixBit;
    unsigned codePage = kDefaultCodePage;

    bool operator==(const SLabelCoding&) const = default;
};

// The value of the header's CodePage= line as written (blanks trimmed); none without one.
std::optional<std::string> DeclaredCodePage(const CMap& map);
// LBLcoding= 6, 9 or 10 decides the coding; without it a CodePage= line makes labels 8-bit
// (Unicode for 65001) and a map without either keeps the 6-bit set. The code page is the
// declared one when known, 65001 for Unicode without a declaration, else 1252.
SLabelCoding MapLabelCoding(const CMap& map);
unsigned MapCodePage(const CMap& map);
// The header lines with one CodePage= line naming the code page (the first such line keeps
// its place and the spelling of its key, a new one goes last), or with none for page 0.
std::vector<std::string> HeaderLinesWithCodePage(const std::vector<std::string>& lines, unsigned codePage);
// True when the map declares a code page that cannot be read (its labels fall back to 1252).
bool HasUnknownCodePage(const CMap& map);

// Regions merged from another Polish map keep the coding of the file they came from;
// every other region follows the document.
SLabelCoding RegionLabelCoding(const CRgn& rgn, const SLabelCoding& mapCoding);
unsigned RegionCodePage(const CRgn& rgn, unsigned mapCodePage);

// The files whose text is in a code page of their own (merged from other Polish maps, or
// track files of another encoding), by path, so that text quoted from them reads right.
using FileCodePages = std::vector<std::pair<std::string, unsigned>>;
FileCodePages OwnFileCodePages(const CMap& map);
// The code page of the file at path: its own, else the document's.
unsigned CodePageOfFile(const FileCodePages& pages, const std::string& path, unsigned documentCodePage);

// 65001, or a code page iconv knows that keeps ASCII where it is (no EBCDIC).
bool IsKnownCodePage(unsigned codePage);
// The code pages offered to the user, in the order a list shows them.
const std::vector<unsigned>& OfferedCodePages();
// "1251 (Cyrillic)" and the like; the bare number for a page without a common name.
std::string CodePageName(unsigned codePage);
// "6-bit", "8-bit" or "Unicode".
const char* LabelCodingName(ELabelCoding coding);

// Label bytes to UTF-8. ASCII passes unchanged; bytes the code page lacks become U+FFFD.
std::string DecodeLabel(std::string_view bytes, unsigned codePage);
// UTF-8 back to the code page; false when a character has no byte there.
bool EncodeLabel(std::string_view utf8, unsigned codePage, std::string& bytes);
// Text of one code page as the same characters in another; a character the target
// lacks becomes '?', and the result is then false.
bool TranscodeText(std::string_view bytes, unsigned from, unsigned to, std::string& out);
// True when every byte sequence of the label is a character of the code page.
bool IsLabelInCodePage(std::string_view bytes, unsigned codePage);
// Text that is valid UTF-8 (ASCII included) as it is; other bytes decoded from the code page.
std::string DecodeUnlessUtf8(std::string_view bytes, unsigned codePage);
