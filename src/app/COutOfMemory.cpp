#include "app/COutOfMemory.h"

namespace {

[[noreturn]] void ThrowOutOfMemory() { throw COutOfMemory(); }

}  // namespace

void InstallOutOfMemoryHandler() { std::set_new_handler(ThrowOutOfMemory); }
