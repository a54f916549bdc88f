#pragma once

#include <string>

#include "io/IByteSink.h"

// Collects written bytes; with a limit, a write that would pass it fails with errorCode
// and writes nothing (a full disk).
class CStringSink final : public IByteSink {
public:
    explicit CStringSink(size_t limit = std::string::npos, int errorCode = 28) : m_limit(limit), m_errorCode(errorCode) {}
    bool Write(const char* data, size_t size) override {
        ++writes;
        if (m_limit != std::string::npos && bytes.size() + size > m_limit) return false;
        bytes.append(data, size);
        return true;
    }
    int LastError() const override { return m_errorCode; }

    std::string bytes;
    int writes = 0;

private:
    size_t m_limit;
    int m_errorCode;
};
