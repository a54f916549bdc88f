#pragma once

#include <new>

// Thrown by every failed allocation once the handler is installed.
class COutOfMemory : public std::bad_alloc {
public:
    const char* what() const noexcept override { return "Not enough memory."; }
};

// Makes operator new throw COutOfMemory when memory runs out.
void InstallOutOfMemoryHandler();
