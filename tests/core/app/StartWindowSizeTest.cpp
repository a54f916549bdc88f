#include <gtest/gtest.h>

#include "app/StartWindowSize.h"

TEST(StartWindowSize, StoredSizeOrFourFifthsOfTheScreenNotBelow800By600) {
    struct SCase {
        uint32_t storedWidth, storedHeight;
        int screenWidth, screenHeight;
        SWindowSize expected;
    };
    const SCase cases[] = {
        {900, 700, 1920, 1080, {900, 700}},    // stored: kept, whatever the screen
        {0, 0, 1920, 1040, {1536, 832}},       // first start on a large screen
        {0, 0, 1024, 768, {819, 614}},
        {0, 0, 800, 600, {800, 600}},
        {0, 0, 640, 480, {640, 480}},          // a screen smaller than the least size
        {0, 0, 0, 0, {800, 600}},              // no screen known
        {1000, 0, 1920, 1080, {1536, 864}},    // half a stored size is none
    };
    for (const SCase& c : cases)
        EXPECT_EQ(StartWindowSize(c.storedWidth, c.storedHeight, c.screenWidth, c.screenHeight), c.expected)
            << c.screenWidth << "x" << c.screenHeight;
}
