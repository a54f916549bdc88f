#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>

#include "app/SettingNames.h"

class ISettingsStore;

// Settings by name with a default, read when needed and written the moment they change.
// Without a store every read gives its default and every write is dropped. The load
// thread writes the recent-file list while the window thread reads, hence the lock.
class CSettings {
public:
    CSettings() = default;
    CSettings(const CSettings&) = delete;
    CSettings& operator=(const CSettings&) = delete;

    // The store to use from now on; nullptr, or a store that is not available, means none.
    void OpenSettings(ISettingsStore* store);
    bool IsAvailable() const;

    uint32_t GetDword(std::string_view name, uint32_t fallback) const;
    bool GetBool(std::string_view name, bool fallback) const;
    std::string GetString(std::string_view name, std::string_view fallback) const;
    void SetDword(std::string_view name, uint32_t value);
    void SetBool(std::string_view name, bool value);
    void SetString(std::string_view name, std::string_view value);

    uint32_t Get(const SNumberSetting& setting) const { return GetDword(setting.name, setting.fallback); }
    bool Get(const SBoolSetting& setting) const { return GetBool(setting.name, setting.fallback); }
    void Set(const SNumberSetting& setting, uint32_t value) { SetDword(setting.name, value); }
    void Set(const SBoolSetting& setting, bool value) { SetBool(setting.name, value); }

private:
    mutable std::mutex m_mutex;
    ISettingsStore* m_store = nullptr;
};

// The program's settings.
CSettings& Settings();
