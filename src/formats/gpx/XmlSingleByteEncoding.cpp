#include "formats/gpx/XmlSingleByteEncoding.h"

#include <iconv.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <string>

#include "model/CodePage.h"

namespace {

class CIconv {
public:
    CIconv(const char* to, const char* from) : m_handle(iconv_open(to, from)) {}
    ~CIconv() {
        if (IsOpen()) iconv_close(m_handle);
    }
    CIconv(const CIconv&) = delete;
    CIconv& operator=(const CIconv&) = delete;

    bool IsOpen() const { return m_handle != reinterpret_cast<iconv_t>(-1); }
    // The code point of one byte; -1 when the byte is no character, -2 when it begins a
    // longer sequence.
    int CodePoint(unsigned char byte) const {
        iconv(m_handle, nullptr, nullptr, nullptr, nullptr);
        char in[1] = {static_cast<char>(byte)};
        unsigned char out[8] = {};
        char* inPos = in;
        char* outPos = reinterpret_cast<char*>(out);
        size_t inLeft = 1;
        size_t outLeft = sizeof out;
        if (iconv(m_handle, &inPos, &inLeft, &outPos, &outLeft) == static_cast<size_t>(-1))
            return errno == EINVAL ? -2 : -1;
        // One byte must give exactly one character (UTF-32, little end first).
        if (sizeof out - outLeft != 4) return -1;
        return static_cast<int>(uint32_t{out[0]} | uint32_t{out[1]} << 8 | uint32_t{out[2]} << 16 |
                                uint32_t{out[3]} << 24);
    }

private:
    iconv_t m_handle;
};

}  // namespace

int XMLCALL SingleByteEncoding(void* /*data*/, const XML_Char* name, XML_Encoding* info) {
    const CIconv converter("UTF-32LE", name);
    if (!converter.IsOpen()) return XML_STATUS_ERROR;
    for (int byte = 0; byte < 256; ++byte) {
        const int code = converter.CodePoint(static_cast<unsigned char>(byte));
        if (code == -2) return XML_STATUS_ERROR;
        info->map[byte] = code;
    }
    info->data = nullptr;
    info->convert = nullptr;
    info->release = nullptr;
    return XML_STATUS_OK;
}

std::optional<unsigned> QuoteCodePageOfXmlEncoding(std::string_view name) {
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lower == "utf-8" || lower == "utf8") return kUtf8CodePage;
    if (lower == "iso-8859-1" || lower == "iso8859-1" || lower == "latin1" || lower == "us-ascii") return 1252u;
    std::string_view digits(lower);
    for (const std::string_view prefix : {"windows-", "cp", "ibm", "dos-"})
        if (digits.substr(0, prefix.size()) == prefix) {
            digits.remove_prefix(prefix.size());
            break;
        }
    unsigned number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (error != std::errc() || end != digits.data() + digits.size() || !IsKnownCodePage(number)) return std::nullopt;
    return number;
}
