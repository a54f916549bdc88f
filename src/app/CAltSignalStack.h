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

    // False when the thread had its own stack, or none could be set up.
    bool IsOwned() const { return m_memory != nullptr; }

private:
    std::unique_ptr<char[]> m_memory;
};
