#include <cstring>
#include <set>
#include <string>
#include <string_view>

#include "io/CFileFormat.h"

namespace {

struct CRegistry {
    const CFileFormat* head = nullptr;
    unsigned count = 0;
};

CRegistry& Registry() {
    static CRegistry registry;
    return registry;
}

bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i];
        char y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

// A format's extensions: one, or several separated by ';' ("mp;txt").
template <class F>
void ForEachExtension(const CFileFormat& format, F&& f) {
    std::string_view list = format.extension;
    while (!list.empty()) {
        const size_t semicolon = list.find(';');
        f(list.substr(0, semicolon));
        if (semicolon == std::string_view::npos) break;
        list.remove_prefix(semicolon + 1);
    }
}

void AppendFilter(std::string& out, std::string_view name, std::string_view pattern) {
    out.append(name);
    out.push_back('\0');
    out.append(pattern);
    out.push_back('\0');
}

}  // namespace

uint32_t CFileFormat::FilterLength() const {
    return static_cast<uint32_t>(std::strlen(displayName) + 1 + std::strlen(pattern) + 1);
}

void RegisterFileFormat(CFileFormat& format) {
    CRegistry& registry = Registry();
    for (const CFileFormat* f = registry.head; f != nullptr; f = f->next)
        if (f == &format) return;
    format.next = registry.head;
    registry.head = &format;
    ++registry.count;
}

const CFileFormat* FirstFileFormat() { return Registry().head; }
unsigned FileFormatCount() { return Registry().count; }

std::unique_ptr<CFileLoader> FindFileFormat(const char* data, uint32_t size, const std::string& path, bool& native) {
    native = false;
    const size_t dot = path.rfind('.');
    if (dot == std::string::npos) return nullptr;
    const std::string_view extension = std::string_view(path).substr(dot + 1);
    for (const CFileFormat* f = FirstFileFormat(); f != nullptr; f = f->next) {
        bool matches = false;
        ForEachExtension(*f, [&](std::string_view e) { matches = matches || EqualsIgnoringAsciiCase(e, extension); });
        if (!matches) continue;
        std::unique_ptr<CFileLoader> loader = f->factory();
        if (loader->Detect(data, size)) {
            native = f->native;
            return loader;
        }
    }
    return nullptr;
}

std::string BuildOpenFilter() {
    std::set<std::string> extensions;
    for (const CFileFormat* f = FirstFileFormat(); f != nullptr; f = f->next)
        ForEachExtension(*f, [&](std::string_view e) { extensions.emplace(e); });
    std::string name = "All supported files (";
    std::string pattern;
    for (const std::string& e : extensions) {
        if (!pattern.empty()) {
            name += ',';
            pattern += ';';
        }
        name += "*." + e;
        pattern += "*." + e;
    }
    name += ')';
    std::string out;
    AppendFilter(out, name, pattern);
    for (const CFileFormat* f = FirstFileFormat(); f != nullptr; f = f->next) {
        if (f->primary) {
            AppendFilter(out, f->displayName, f->pattern);
            break;
        }
    }
    for (const CFileFormat* f = FirstFileFormat(); f != nullptr; f = f->next)
        if (!f->primary) AppendFilter(out, f->displayName, f->pattern);
    AppendFilter(out, "All files (*.*)", "*.*");
    out.push_back('\0');
    return out;
}
