#pragma once

#include <QtGlobal>

#include <functional>
#include <utility>

// A Qt device whose reads fail once the check says stop, so that an image decoder
// reading through it gives up within one buffer. Qt's readers have no abort callback.
template <class TDevice>
class CStoppableDevice final : public TDevice {
public:
    explicit CStoppableDevice(std::function<bool()> stop) : m_stop(std::move(stop)) {}

protected:
    qint64 readData(char* data, qint64 maxSize) override {
        if (m_stop()) return -1;
        return TDevice::readData(data, maxSize);
    }

private:
    const std::function<bool()> m_stop;
};
