#pragma once

#include <cstddef>
#include <string>

#include "io/IByteSink.h"

// Collects what a writer writes, for text that goes somewhere other than a file (the
// clipboard, a round trip in memory). Never fails.
class CMemorySink final : public IByteSink {
public:
    bool Write(const char* data, size_t size) override {
        bytes.append(data, size);
        return true;
    }
    int LastError() const override { return 0; }

    std::string bytes;
};
