#pragma once

#include <QSettings>

#include <mutex>

#include "platform/ISettingsStore.h"

// The settings in the platform's per-user store: QSettings of organisation "Velk" and
// application "Karteo" (on Linux ~/.config/Velk/Karteo.conf). Every write is flushed at
// once, so that a crash loses nothing.
class CQtSettingsStore final : public ISettingsStore {
public:
    CQtSettingsStore();

    bool IsAvailable() const override { return m_available; }
    std::optional<uint32_t> ReadNumber(std::string_view name) const override;
    std::optional<std::string> ReadString(std::string_view name) const override;
    void WriteNumber(std::string_view name, uint32_t value) override;
    void WriteString(std::string_view name, std::string_view value) override;

    QString FileName() const { return m_settings.fileName(); }

private:
    mutable QSettings m_settings;
    bool m_available;
};
