#pragma once

#include <cstddef>

// Where a writer's bytes go: a file being saved, or memory in tests.
class IByteSink {
public:
    virtual ~IByteSink() = default;
    // False when not every byte could be written.
    virtual bool Write(const char* data, size_t size) = 0;
    // The system's error code (errno) of the last failed write.
    virtual int LastError() const = 0;
};
