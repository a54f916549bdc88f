#include "model/CodePage.h"

#include <iconv.h>

#include <array>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "model/CMap.h"

namespace {

constexpr unsigned kFirstCodePage = 1250;
constexpr unsigned kLastCodePage = 1258;
constexpr unsigned kDefaultCodePage = 1252;

bool IsAscii(std::string_view s) {
    for (const char c : s)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

// One conversion descriptor per code page and direction, opened on first use and
// closed when the thread ends (iconv descriptors are not shareable between threads).
class CConverters {
public:
    CConverters() { m_handles.fill(Invalid()); }
    ~CConverters() {
        for (iconv_t h : m_handles)
            if (h != Invalid()) iconv_close(h);
    }
    CConverters(const CConverters&) = delete;
    CConverters& operator=(const CConverters&) = delete;

    iconv_t Get(unsigned codePage, bool toUtf8) {
        const size_t index = (codePage - kFirstCodePage) * 2 + (toUtf8 ? 0 : 1);
        iconv_t& h = m_handles[index];
        if (h == Invalid()) {
            const std::string cp = "CP" + std::to_string(codePage);
            h = toUtf8 ? iconv_open("UTF-8", cp.c_str()) : iconv_open(cp.c_str(), "UTF-8");
        }
        if (h != Invalid()) iconv(h, nullptr, nullptr, nullptr, nullptr);
        return h;
    }

private:
    static iconv_t Invalid() { return reinterpret_cast<iconv_t>(-1); }
    std::array<iconv_t, (kLastCodePage - kFirstCodePage + 1) * 2> m_handles{};
};

CConverters& Converters() {
    thread_local CConverters converters;
    return converters;
}

unsigned ValidCodePage(unsigned codePage) {
    return (codePage >= kFirstCodePage && codePage <= kLastCodePage) ? codePage : kDefaultCodePage;
}

}  // namespace

unsigned MapCodePage(const CMap& map) {
    constexpr std::string_view key = "codepage=";
    for (const std::string& line : map.otherHeaderLines) {
        if (line.size() <= key.size()) continue;
        bool match = true;
        for (size_t i = 0; i < key.size() && match; ++i)
            match = static_cast<char>(std::tolower(static_cast<unsigned char>(line[i]))) == key[i];
        if (!match) continue;
        return ValidCodePage(static_cast<unsigned>(std::strtoul(line.c_str() + key.size(), nullptr, 10)));
    }
    return kDefaultCodePage;
}

namespace {

// Runs the whole input through a converter. A byte the source lacks is either replaced
// (decoding: U+FFFD, so that a label always shows) or fails the conversion (encoding).
bool Convert(iconv_t h, std::string_view input, std::string& output, bool replaceInvalid) {
    char* in = const_cast<char*>(input.data());
    size_t inLeft = input.size();
    char buffer[256];
    while (inLeft > 0) {
        char* outPtr = buffer;
        size_t outLeft = sizeof buffer;
        const size_t r = iconv(h, &in, &inLeft, &outPtr, &outLeft);
        output.append(buffer, static_cast<size_t>(outPtr - buffer));
        if (r == static_cast<size_t>(-1) && errno != E2BIG) {
            if (!replaceInvalid) return false;
            output += "\xEF\xBF\xBD";
            ++in;
            --inLeft;
        }
    }
    return true;
}

}  // namespace

std::string DecodeLabel(std::string_view bytes, unsigned codePage) {
    if (IsAscii(bytes)) return std::string(bytes);
    std::string out;
    out.reserve(bytes.size() * 2);
    iconv_t h = Converters().Get(ValidCodePage(codePage), true);
    if (h == reinterpret_cast<iconv_t>(-1)) {
        for (const char c : bytes) out += static_cast<unsigned char>(c) < 0x80 ? c : '?';
        return out;
    }
    Convert(h, bytes, out, true);
    return out;
}

bool EncodeLabel(std::string_view utf8, unsigned codePage, std::string& bytes) {
    bytes.clear();
    if (IsAscii(utf8)) {
        bytes.assign(utf8);
        return true;
    }
    iconv_t h = Converters().Get(ValidCodePage(codePage), false);
    return h != reinterpret_cast<iconv_t>(-1) && Convert(h, utf8, bytes, false);
}
