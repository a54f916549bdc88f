#include "system/CAltSignalStack.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>

namespace {

// The handler reads a small file and jumps out; this leaves room for the signal frame
// of processors with large vector registers.
constexpr size_t kMinimumSize = 64 * 1024;

size_t StackSize() {
    const long suggested = sysconf(_SC_SIGSTKSZ);
    return std::max(kMinimumSize, suggested > 0 ? static_cast<size_t>(suggested) * 4 : 0);
}

}  // namespace

CAltSignalStack::CAltSignalStack() {
    stack_t current{};
    if (sigaltstack(nullptr, &current) != 0 || (current.ss_flags & SS_DISABLE) == 0) return;
    const size_t size = StackSize();
    auto memory = std::make_unique_for_overwrite<char[]>(size);
    stack_t ours{};
    ours.ss_sp = memory.get();
    ours.ss_size = size;
    if (sigaltstack(&ours, nullptr) == 0) m_memory = std::move(memory);
}

CAltSignalStack::~CAltSignalStack() {
    if (!m_memory) return;
    stack_t off{};
    off.ss_flags = SS_DISABLE;
    sigaltstack(&off, nullptr);
}
