#include <string>

#include "PolishTestSupport.h"

namespace {

// Every construct of the format, with CR LF and LF line ends, ending without a line end.
const std::string kEverything =
    "; header comment\r\n[IMG ID]\r\nLevels=3\r\nLevel0=24\r\nLevel9=1\r\nZoom1=2\r\nZoomX\r\nRgnLimit=5\r\n"
    "LevelFill=1\r\nName=x\r\n[END-IMG ID]\r\n; region comment\r\n[RGN40]\r\nType=0x2\r\nLabel=L\r\n"
    "DirIndicator=1\r\nData0=(1.5,2.25),(3,4),(5;6)\r\nData2=(1,2)\nOrigin0=(1,2) x\nOrigin1=(1\r\nFoo=1\r\n"
    "Foo\r\n[END]\r\n[PLT]\r\nabc\r\n[RGN10]\r\nType=47\r\nData0=(91,1)\r\nData1=(x.5,-)\r\n[Unknown]\r\n"
    "[END]\r\ntext\r\n ;\r\n\t[END]\r\n;@FOO\r\n;@FILE,\"\r\n[rgn80]\nType=0X2f\nData0=(.1,-.2)\n[END\n"
    "[RGN20]\nData1=(1,2),(3,4)\nLabel=";

// Each prefix is read from a buffer of exactly its size: a read past the end of the
// text, which a mapped file would not forgive, shows under the sanitizer. What has been
// read of a shorter prefix never disappears in a longer one.
TEST_F(CPolishTest, EveryPrefixReadsWithinItsBytes) {
    uint32_t regions = 0;
    bool detected = false;
    for (size_t n = 0; n <= kEverything.size(); ++n) {
        const std::string prefix = kEverything.substr(0, n);
        const bool detects = Detect(prefix);
        EXPECT_TRUE(detects || !detected) << n;
        detected = detects;
        CMap map;
        ASSERT_TRUE(Read(prefix, map)) << n;
        EXPECT_GE(map.RegionCount(), regions) << n;
        regions = map.RegionCount();
        ErrorLog().ClearLog();
    }
    EXPECT_TRUE(detected);
    EXPECT_EQ(regions, 4u);
}

}  // namespace
