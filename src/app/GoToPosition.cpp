#include "app/GoToPosition.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <vector>

namespace {

constexpr char kHint[] =
    "Type a position as latitude and longitude, for example 59.437, 24.745 or N59\u00b026.2' E24\u00b044.7'.";

enum class EUnit { None, Degrees, Minutes, Seconds };

struct SToken {
    enum class EKind { Number, Hemisphere, Separator } kind;
    double value = 0;
    bool fraction = false;  // the number has a decimal point
    bool negative = false;
    EUnit unit = EUnit::None;
    char hemisphere = 0;  // N, S, E or W
};

struct SCoordinate {
    double value = 0;
    char hemisphere = 0;  // 0 when none was typed
};

bool StartsWith(std::string_view s, std::size_t i, std::string_view what) { return s.substr(i, what.size()) == what; }

// The unit mark at i, if any, and its length.
std::size_t UnitMark(std::string_view s, std::size_t i, EUnit& unit) {
    for (const auto& [mark, u] : {std::pair{std::string_view("\u00b0"), EUnit::Degrees},
                                  std::pair{std::string_view("\u00ba"), EUnit::Degrees},
                                  std::pair{std::string_view("''"), EUnit::Seconds},
                                  std::pair{std::string_view("\""), EUnit::Seconds},
                                  std::pair{std::string_view("\u2033"), EUnit::Seconds},
                                  std::pair{std::string_view("'"), EUnit::Minutes},
                                  std::pair{std::string_view("\u2032"), EUnit::Minutes},
                                  std::pair{std::string_view("\u2019"), EUnit::Minutes}}) {
        if (StartsWith(s, i, mark)) {
            unit = u;
            return mark.size();
        }
    }
    return 0;
}

std::optional<std::vector<SToken>> Tokenize(std::string_view s, std::string& error) {
    std::vector<SToken> tokens;
    for (std::size_t i = 0; i < s.size();) {
        const char c = s[i];
        if (c == ' ' || c == '\t') {
            ++i;
            continue;
        }
        if (c == ',' || c == ';' || c == '/') {
            tokens.push_back({SToken::EKind::Separator});
            ++i;
            continue;
        }
        const char upper = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
        if (upper == 'N' || upper == 'S' || upper == 'E' || upper == 'W') {
            SToken t{SToken::EKind::Hemisphere};
            t.hemisphere = upper;
            tokens.push_back(t);
            ++i;
            continue;
        }
        EUnit unit = EUnit::None;
        if (const std::size_t n = UnitMark(s, i, unit); n > 0) {
            if (tokens.empty() || tokens.back().kind != SToken::EKind::Number || tokens.back().unit != EUnit::None) {
                error = "A degree, minute or second mark must follow a number.";
                return std::nullopt;
            }
            tokens.back().unit = unit;
            i += n;
            continue;
        }
        if (c == '-' || c == '+' || c == '.' || (c >= '0' && c <= '9')) {
            SToken t{SToken::EKind::Number};
            std::size_t j = i;
            if (c == '-' || c == '+') {
                t.negative = c == '-';
                ++j;
            }
            const std::size_t digits = j;
            while (j < s.size() && ((s[j] >= '0' && s[j] <= '9') || s[j] == '.')) {
                t.fraction = t.fraction || s[j] == '.';
                ++j;
            }
            const auto [end, ec] = std::from_chars(s.data() + digits, s.data() + j, t.value);
            if (ec != std::errc() || end != s.data() + j || !std::isfinite(t.value)) {
                error = "\"" + std::string(s.substr(i, j - i)) + "\" is not a number.";
                return std::nullopt;
            }
            tokens.push_back(t);
            i = j;
            continue;
        }
        std::size_t n = 1;
        while (i + n < s.size() && (static_cast<unsigned char>(s[i + n]) & 0xc0) == 0x80) ++n;
        error = "Unexpected \"" + std::string(s.substr(i, n)) + "\" in the position.";
        return std::nullopt;
    }
    return tokens;
}

// Degrees, minutes and seconds of one coordinate: one to three numbers, each part whole
// but the last, minutes and seconds below 60, unit marks (when typed) in that order.
std::optional<SCoordinate> Combine(const std::vector<SToken>& numbers, char hemisphere, std::string& error) {
    if (numbers.empty() || numbers.size() > 3) {
        error = kHint;
        return std::nullopt;
    }
    double parts[3] = {0, 0, 0};
    int next = 0;
    for (std::size_t k = 0; k < numbers.size(); ++k) {
        const SToken& t = numbers[k];
        int slot = next;
        if (t.unit != EUnit::None) slot = static_cast<int>(t.unit) - static_cast<int>(EUnit::Degrees);
        if (slot < next || slot > 2) {
            error = "Degrees, minutes and seconds must come in that order.";
            return std::nullopt;
        }
        if ((k > 0 || hemisphere != 0) && t.negative) {
            error = "Only the degrees may carry a sign, and only without N, S, E or W.";
            return std::nullopt;
        }
        if (k + 1 < numbers.size() && t.fraction) {
            error = "Only the last part of a coordinate may have decimals.";
            return std::nullopt;
        }
        if (slot > 0 && t.value >= 60) {
            error = "Minutes and seconds must be below 60.";
            return std::nullopt;
        }
        parts[slot] = t.value;
        next = slot + 1;
    }
    SCoordinate c;
    c.value = parts[0] + parts[1] / 60 + parts[2] / 3600;
    if (numbers.front().negative) c.value = -c.value;
    if (hemisphere == 'S' || hemisphere == 'W') c.value = -c.value;
    c.hemisphere = hemisphere;
    return c;
}

std::optional<std::vector<SCoordinate>> Group(const std::vector<SToken>& tokens, std::string& error) {
    std::vector<SCoordinate> out;
    bool letters = false;
    for (const SToken& t : tokens) letters = letters || t.kind == SToken::EKind::Hemisphere;

    std::vector<SToken> numbers;
    const auto flush = [&](char hemisphere) {
        const std::optional<SCoordinate> c = Combine(numbers, hemisphere, error);
        numbers.clear();
        if (!c) return false;
        out.push_back(*c);
        return true;
    };

    if (letters) {
        // Letters before the numbers (N59 E24) or after them (59 N 24 E), the first token says which.
        std::size_t first = 0;
        while (first < tokens.size() && tokens[first].kind == SToken::EKind::Separator) ++first;
        const bool prefix = first < tokens.size() && tokens[first].kind == SToken::EKind::Hemisphere;
        char pending = 0;
        for (const SToken& t : tokens) {
            if (t.kind == SToken::EKind::Number) {
                numbers.push_back(t);
            } else if (t.kind == SToken::EKind::Hemisphere) {
                if (prefix) {
                    if (pending != 0 && !flush(pending)) return std::nullopt;
                    pending = t.hemisphere;
                } else if (!flush(t.hemisphere)) {
                    return std::nullopt;
                }
            }
        }
        if (prefix && pending != 0 && !flush(pending)) return std::nullopt;
        if (!numbers.empty()) {
            error = "Every coordinate needs its letter: N or S, E or W.";
            return std::nullopt;
        }
        return out;
    }

    std::vector<std::vector<SToken>> groups(1);
    for (const SToken& t : tokens) {
        if (t.kind == SToken::EKind::Separator) {
            if (!groups.back().empty()) groups.emplace_back();
        } else {
            groups.back().push_back(t);
        }
    }
    if (groups.back().empty()) groups.pop_back();
    if (groups.size() == 1 && groups[0].size() % 2 == 0 && !groups[0].empty()) {
        // No separator: the numbers split evenly (59 24, 59 26 24 44, 59 26 13 24 44 42).
        const std::vector<SToken> all = groups[0];
        const auto half = static_cast<std::ptrdiff_t>(all.size() / 2);
        groups = {std::vector<SToken>(all.begin(), all.begin() + half), std::vector<SToken>(all.begin() + half, all.end())};
    }
    for (const std::vector<SToken>& g : groups) {
        numbers = g;
        if (!flush(0)) return std::nullopt;
    }
    return out;
}

}  // namespace

SGoToPosition ParseGoToPosition(std::string_view text) {
    SGoToPosition result;
    const std::optional<std::vector<SToken>> tokens = Tokenize(text, result.error);
    if (!tokens) return result;
    bool anyNumber = false;
    for (const SToken& t : *tokens) anyNumber = anyNumber || t.kind == SToken::EKind::Number;
    if (!anyNumber) {
        result.error = kHint;
        return result;
    }
    const std::optional<std::vector<SCoordinate>> coordinates = Group(*tokens, result.error);
    if (!coordinates) return result;
    if (coordinates->size() != 2) {
        result.error = kHint;
        return result;
    }
    SCoordinate lat = (*coordinates)[0];
    SCoordinate lon = (*coordinates)[1];
    const auto isLongitude = [](char h) { return h == 'E' || h == 'W'; };
    const auto isLatitude = [](char h) { return h == 'N' || h == 'S'; };
    if (isLongitude(lat.hemisphere) && isLatitude(lon.hemisphere)) std::swap(lat, lon);
    if (lat.hemisphere != 0 && !(isLatitude(lat.hemisphere) && isLongitude(lon.hemisphere))) {
        result.error = "One coordinate needs N or S and the other E or W.";
        return result;
    }
    if (std::abs(lat.value) > 90) {
        result.error = "The latitude must lie between 90\u00b0 S and 90\u00b0 N.";
        return result;
    }
    if (std::abs(lon.value) > 180) {
        result.error = "The longitude must lie between 180\u00b0 W and 180\u00b0 E.";
        return result;
    }
    result.ok = true;
    result.error.clear();
    result.position = {lon.value, lat.value};
    return result;
}
