#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The per-user key-value store behind the settings. Reads answer nothing for a value that
// is missing or of another kind; writes to a store that cannot take them are dropped.
class ISettingsStore {
public:
    virtual ~ISettingsStore() = default;
    // False when the store could not be opened: then nothing is read or written.
    virtual bool IsAvailable() const = 0;
    virtual std::optional<uint32_t> ReadNumber(std::string_view name) const = 0;
    virtual std::optional<std::string> ReadString(std::string_view name) const = 0;
    virtual void WriteNumber(std::string_view name, uint32_t value) = 0;
    virtual void WriteString(std::string_view name, std::string_view value) = 0;
};
