#include "app/CSettings.h"

#include "platform/ISettingsStore.h"

void CSettings::OpenSettings(ISettingsStore* store) {
    const std::lock_guard lock(m_mutex);
    m_store = store != nullptr && store->IsAvailable() ? store : nullptr;
}

bool CSettings::IsAvailable() const {
    const std::lock_guard lock(m_mutex);
    return m_store != nullptr;
}

uint32_t CSettings::GetDword(std::string_view name, uint32_t fallback) const {
    const std::lock_guard lock(m_mutex);
    if (m_store == nullptr) return fallback;
    return m_store->ReadNumber(name).value_or(fallback);
}

bool CSettings::GetBool(std::string_view name, bool fallback) const { return GetDword(name, fallback ? 1 : 0) != 0; }

std::string CSettings::GetString(std::string_view name, std::string_view fallback) const {
    const std::lock_guard lock(m_mutex);
    if (m_store == nullptr) return std::string(fallback);
    return m_store->ReadString(name).value_or(std::string(fallback));
}

void CSettings::SetDword(std::string_view name, uint32_t value) {
    const std::lock_guard lock(m_mutex);
    if (m_store != nullptr) m_store->WriteNumber(name, value);
}

void CSettings::SetBool(std::string_view name, bool value) { SetDword(name, value ? 1 : 0); }

void CSettings::SetString(std::string_view name, std::string_view value) {
    const std::lock_guard lock(m_mutex);
    if (m_store != nullptr) m_store->WriteString(name, value);
}

CSettings& Settings() {
    static CSettings settings;
    return settings;
}
