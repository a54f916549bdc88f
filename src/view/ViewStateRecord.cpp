#include "view/ViewStateRecord.h"

#include <charconv>
#include <system_error>

#include "model/MapLock.h"
#include "view/CMapView.h"

namespace {

template <typename T>
void AppendFloat(std::string& out, T v) {
    char buffer[32];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::hex);
    out.append(buffer, ec == std::errc() ? end : buffer);
}

template <typename T>
void AppendInteger(std::string& out, T v) {
    char buffer[24];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
    out.append(buffer, ec == std::errc() ? end : buffer);
}

// Reads "key=value" fields in a fixed order; each value ends at the next blank.
class CFieldReader {
public:
    explicit CFieldReader(std::string_view line) : m_rest(line) {}

    bool Ok() const { return m_ok; }

    std::string_view Value(std::string_view key) {
        if (!m_ok || m_rest.substr(0, key.size()) != key || m_rest.substr(key.size(), 1) != "=") {
            m_ok = false;
            return {};
        }
        m_rest.remove_prefix(key.size() + 1);
        const std::size_t blank = m_rest.find(' ');
        const std::string_view value = m_rest.substr(0, blank);
        m_rest.remove_prefix(blank == std::string_view::npos ? m_rest.size() : blank + 1);
        return value;
    }

    // The status field runs to the end of the line.
    std::string_view Rest(std::string_view key) {
        if (!m_ok || m_rest.substr(0, key.size()) != key || m_rest.substr(key.size(), 1) != "=") {
            m_ok = false;
            return {};
        }
        const std::string_view value = m_rest.substr(key.size() + 1);
        m_rest = {};
        return value;
    }

    template <typename T>
    void Integer(std::string_view key, T& out) {
        Whole(Value(key), [&out](const char* first, const char* last) { return std::from_chars(first, last, out); });
    }

    template <typename T>
    void Float(std::string_view key, T& out) {
        Whole(Value(key), [&out](const char* first, const char* last) {
            return std::from_chars(first, last, out, std::chars_format::hex);
        });
    }

private:
    // Hexadecimal floats are written without "0x"; from_chars reads them so too.
    template <typename Parse>
    void Whole(std::string_view text, Parse parse) {
        if (!m_ok) return;
        const char* const last = text.data() + text.size();
        const auto [end, ec] = parse(text.data(), last);
        m_ok = !text.empty() && ec == std::errc() && end == last;
    }

    std::string_view m_rest;
    bool m_ok = true;
};

}  // namespace

void CaptureViewState(const CMapView& view, SViewStateRecord& record) {
    const CMapLockGuard lock(MapLock());
    record.width = view.ClientWidth();
    record.height = view.ClientHeight();
    record.scale = view.Scale();
    record.scrollX = view.ScrollX();
    record.scrollY = view.ScrollY();
    record.scrollPosX = view.ScrollPosX();
    record.scrollPosY = view.ScrollPosY();
    record.level = view.SelectedLevel();
    record.bounds = view.MapRect();
    record.aspect = view.Map().aspect;
}

void RestoreViewState(const SViewStateRecord& record, CMapView& view) {
    view.SetClientSize(record.width, record.height);
    view.SelectLevel(record.level);
    view.Restore(record.scale, record.scrollX, record.scrollY, record.scrollPosX, record.scrollPosY);
}

std::string FormatViewStateRecord(const SViewStateRecord& r) {
    std::string out;
    const auto integer = [&out](std::string_view key, auto v) {
        out.append(key).append("=");
        AppendInteger(out, v);
        out.append(" ");
    };
    const auto real = [&out](std::string_view key, auto v) {
        out.append(key).append("=");
        AppendFloat(out, v);
        out.append(" ");
    };
    integer("render", r.render);
    integer("busy", r.busy ? 1 : 0);
    integer("left", r.left);
    integer("top", r.top);
    integer("width", r.width);
    integer("height", r.height);
    real("scale", r.scale);
    real("scrollX", r.scrollX);
    real("scrollY", r.scrollY);
    integer("scrollPosX", r.scrollPosX);
    integer("scrollPosY", r.scrollPosY);
    integer("level", r.level);
    real("x0", r.bounds.x0);
    real("y0", r.bounds.y0);
    real("x1", r.bounds.x1);
    real("y1", r.bounds.y1);
    real("aspect", r.aspect);
    integer("selected", r.selected);
    integer("selectedLine", r.selectedLine);
    out.append("status=").append(r.status);
    return out;
}

std::optional<SViewStateRecord> ParseViewStateRecord(std::string_view line) {
    SViewStateRecord r;
    CFieldReader in(line);
    int busy = 0;
    in.Integer("render", r.render);
    in.Integer("busy", busy);
    in.Integer("left", r.left);
    in.Integer("top", r.top);
    in.Integer("width", r.width);
    in.Integer("height", r.height);
    in.Float("scale", r.scale);
    in.Float("scrollX", r.scrollX);
    in.Float("scrollY", r.scrollY);
    in.Integer("scrollPosX", r.scrollPosX);
    in.Integer("scrollPosY", r.scrollPosY);
    in.Integer("level", r.level);
    in.Float("x0", r.bounds.x0);
    in.Float("y0", r.bounds.y0);
    in.Float("x1", r.bounds.x1);
    in.Float("y1", r.bounds.y1);
    in.Float("aspect", r.aspect);
    in.Integer("selected", r.selected);
    in.Integer("selectedLine", r.selectedLine);
    r.status = std::string(in.Rest("status"));
    if (!in.Ok() || (busy != 0 && busy != 1)) return std::nullopt;
    r.busy = busy == 1;
    return r;
}
