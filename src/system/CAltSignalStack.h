#pragma once

#include <cstddef>
#include <memory>

// An alternate signal stack for the calling thread while the object lives, so that a
// stack overflow can still be reported. A thread that already has one keeps it.
class CAltSignalStack {
public:
    CAltSignalStack();
    ~CAltSignalStack();
    CAltSignalStack(const CAltSignalStack&) = delete;
    CAltSignalStack& operator=(const CAltSignalStack&) = delete;

private:
    // Empty when the thread had a stack of its own or none could be set up.
    std::unique_ptr<char[]> m_memory;
};
