#include <gtest/gtest.h>

#include <new>
#include <string>

#include "app/COutOfMemory.h"

namespace {

TEST(OutOfMemory, FailedAllocationsThrowWithTheProgramsText) {
    const std::new_handler previous = std::set_new_handler(nullptr);
    InstallOutOfMemoryHandler();
    const std::new_handler handler = std::get_new_handler();
    ASSERT_NE(handler, nullptr);
    try {
        handler();
        ADD_FAILURE() << "the handler returned";
    } catch (const std::bad_alloc& e) {
        EXPECT_NE(dynamic_cast<const COutOfMemory*>(&e), nullptr);
        EXPECT_EQ(std::string(e.what()), "Not enough memory.");
    }
    std::set_new_handler(previous);
}

}  // namespace
