#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "io/CErrorLog.h"
#include "io/CFileFormat.h"
#include "model/CMap.h"

namespace {

// Formats of our own with extensions no real format uses, so that the real registry
// stays as it is for the other tests.
class CPrefixLoader final : public CFileLoader {
public:
    explicit CPrefixLoader(std::string prefix) : m_prefix(std::move(prefix)) {}
    bool Detect(const char* data, uint32_t size) override {
        return size >= m_prefix.size() && std::string(data, m_prefix.size()) == m_prefix;
    }
    bool Load(const char*, uint32_t, const std::string& path, CMap& map) override {
        CRgn& rgn = map.NewRegion(KIND_POI, 0x2f01);
        rgn.Origins().push_back({{1, 2}, 0, 0, 0, false});
        rgn.label = m_prefix;
        map.NewFile(path, false);
        map.noHeader = true;
        return m_prefix != "FAIL";
    }

private:
    std::string m_prefix;
};

CFileFormat g_alpha{[] { return std::unique_ptr<CFileLoader>(std::make_unique<CPrefixLoader>("ALPHA")); },
                    "kta", "Alpha (*.kta)", "*.kta", false, true};
CFileFormat g_beta{[] { return std::unique_ptr<CFileLoader>(std::make_unique<CPrefixLoader>("BETA")); },
                   "kta", "Beta (*.kta)", "*.kta", false, false};
CFileFormat g_fail{[] { return std::unique_ptr<CFileLoader>(std::make_unique<CPrefixLoader>("FAIL")); },
                   "ktf", "Fail (*.ktf)", "*.ktf", false, false};

class FileRegistry : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        RegisterFileFormat(g_alpha);
        RegisterFileFormat(g_beta);
        RegisterFileFormat(g_fail);
    }
    void SetUp() override {
        ErrorLog().ClearLog();
        m_dir = std::filesystem::temp_directory_path() / ("karteo-registry-" + std::to_string(getpid()));
        std::filesystem::create_directories(m_dir);
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    std::string Write(const std::string& name, const std::string& bytes) {
        const auto path = (m_dir / name).string();
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    std::filesystem::path m_dir;
};

}  // namespace

TEST_F(FileRegistry, TheContentDecidesAmongFormatsOfOneExtension) {
    bool native = true;
    const std::string alpha = "ALPHA data";
    const std::string beta = "BETA data";
    auto loader = FindFileFormat(alpha.data(), static_cast<uint32_t>(alpha.size()), "/x/map.KTA", native);
    ASSERT_TRUE(loader);
    EXPECT_TRUE(native);
    loader = FindFileFormat(beta.data(), static_cast<uint32_t>(beta.size()), "/x/map.kta", native);
    ASSERT_TRUE(loader);
    EXPECT_FALSE(native);
    // The extension is what follows the last dot of the whole path.
    EXPECT_FALSE(FindFileFormat(alpha.data(), static_cast<uint32_t>(alpha.size()), "/x.kta/map", native));
    EXPECT_FALSE(FindFileFormat(alpha.data(), static_cast<uint32_t>(alpha.size()), "/x/map.ktb", native));
    EXPECT_FALSE(native);
}

TEST_F(FileRegistry, LoadFileReportsEachFailure) {
    CMap map;
    bool native = false;
    EXPECT_FALSE(LoadFile((m_dir / "missing.kta").string(), map, native));
    EXPECT_EQ(ErrorLog().Text(), "WARNING: Can't open file '" + (m_dir / "missing.kta").string() + "'.");

    ErrorLog().ClearLog();
    const std::string empty = Write("empty.kta", "");
    EXPECT_FALSE(LoadFile(empty, map, native));
    EXPECT_EQ(ErrorLog().Text(), "WARNING: Can't read file '" + empty + "'.");

    ErrorLog().ClearLog();
    EXPECT_FALSE(LoadFile(Write("other.kta", "GAMMA"), map, native));
    EXPECT_EQ(ErrorLog().Text(), "WARNING: Unknown file type.");

    ErrorLog().ClearLog();
    std::filesystem::create_directories(m_dir / "folder.kta");
    EXPECT_FALSE(LoadFile((m_dir / "folder.kta").string(), map, native));  // a folder is no file
    EXPECT_EQ(ErrorLog().GetWarningCount(), 1u);

    ErrorLog().ClearLog();
    EXPECT_FALSE(LoadFile(Write("bad.ktf", "FAIL"), map, native));
}

TEST_F(FileRegistry, LoadFileRunsTheChecks) {
    CMap map;
    bool native = false;
    const std::string path = Write("good.kta", "ALPHA");
    ASSERT_TRUE(LoadFile(path, map, native));
    EXPECT_TRUE(native);
    ASSERT_EQ(map.RegionCount(), 1u);
    EXPECT_EQ(map.bounds, (rect_t{1, 2, 1, 2}));  // computed by the checks
}

TEST(TextHelpers, CheckTextEncodingRejectsByteOrderMarks) {
    ErrorLog().ClearLog();
    EXPECT_TRUE(CheckTextEncoding("\xff", 1, false));
    EXPECT_TRUE(CheckTextEncoding("[IMG ID]", 8, false));
    EXPECT_FALSE(CheckTextEncoding("\xff\xfe[", 3, true));
    EXPECT_FALSE(CheckTextEncoding("\xef\xbb\xbf[", 4, true));
    EXPECT_TRUE(ErrorLog().IsLogEmpty());
    EXPECT_FALSE(CheckTextEncoding("\xff\xfe[", 3, false));
    EXPECT_FALSE(CheckTextEncoding("\xef\xbb\xbf[", 4, false));
    EXPECT_EQ(ErrorLog().Text(), "ERROR: Input file is in Unicode.\r\nERROR: Input file is in UTF-8.");
    EXPECT_EQ(ErrorLog().GetWarningCount(), 0u);
}

TEST(TextHelpers, NextLineStepsOverOneBreakByteAtATime) {
    const std::string text = "ab\r\ncd\nef";
    const char* begin = text.data();
    const char* end = begin + text.size();
    const char* p = NextLine(begin, end);
    EXPECT_EQ(p - begin, 3);  // after CR
    p = NextLine(p, end);
    EXPECT_EQ(p - begin, 4);  // after LF: the empty line between CR and LF
    p = NextLine(p, end);
    EXPECT_EQ(p - begin, 7);
    EXPECT_EQ(NextLine(p, end), end);  // no break: the end
    const std::string last = "x\n";
    EXPECT_EQ(NextLine(last.data(), last.data() + 2), last.data() + 2);
}

namespace {

// Faults on purpose, as a broken reader would.
class CFaultingLoader final : public CFileLoader {
public:
    bool Detect(const char*, uint32_t) override { return true; }
    // The sanitizer must not catch the fault before the guard does.
    __attribute__((no_sanitize("undefined"))) bool Load(const char*, uint32_t, const std::string&, CMap&) override {
        volatile int* volatile nowhere = nullptr;
        return *nowhere == 0;
    }
};

CFileFormat g_faulting{[] { return std::unique_ptr<CFileLoader>(std::make_unique<CFaultingLoader>()); }, "ktc",
                       "Crash (*.ktc)", "*.ktc", false, false};

}  // namespace

TEST_F(FileRegistry, AFaultInsideAReaderFailsOnlyThatLoad) {
    RegisterFileFormat(g_faulting);
    CMap map;
    bool native = false;
    EXPECT_FALSE(LoadFile(Write("broken.ktc", "anything"), map, native));
    EXPECT_EQ(ErrorLog().Text().rfind("WARNING: Internal error.", 0), 0u);
    EXPECT_NE(ErrorLog().Text().find("Attempt to read to [0x00000000] which is illegal address."), std::string::npos);
    // The program goes on and the next load works.
    ErrorLog().ClearLog();
    EXPECT_TRUE(LoadFile(Write("good.kta", "ALPHA"), map, native));
}

namespace {

// Cuts its own file short while reading it, as another program might: the pages past
// the new end are gone from the mapping, and touching them raises a bus error.
class CShrinkingLoader final : public CFileLoader {
public:
    bool Detect(const char*, uint32_t) override { return true; }
    __attribute__((no_sanitize("address", "undefined"))) bool Load(const char* data, uint32_t size,
                                                                   const std::string& path, CMap&) override {
        if (truncate(path.c_str(), 0) != 0) return false;
        unsigned sum = 0;
        for (uint32_t i = 0; i < size; i += 4096) sum += static_cast<unsigned char>(data[i]);
        return sum != 12345;
    }
};

CFileFormat g_shrinking{[] { return std::unique_ptr<CFileLoader>(std::make_unique<CShrinkingLoader>()); }, "kts",
                        "Shrinking (*.kts)", "*.kts", false, false};

}  // namespace

TEST_F(FileRegistry, AFileCutShortWhileMappedFailsItsLoadOnly) {
    RegisterFileFormat(g_shrinking);
    CMap map;
    bool native = false;
    const std::string path = Write("shrinking.kts", std::string(3 * 4096, 'x'));
    EXPECT_FALSE(LoadFile(path, map, native));
    // Not our fault, so no crash report: the user is told what happened to the file.
    EXPECT_EQ(ErrorLog().Text(), "WARNING: The file '" + path + "' changed while it was read.");
    ErrorLog().ClearLog();
    EXPECT_TRUE(LoadFile(Write("good.kta", "ALPHA"), map, native));
}
