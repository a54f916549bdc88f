// The Polish reader in pieces and the map checks on several threads against both on
// one thread: generated maps, with the generator's faults and random damage at random
// places, must give the same saved text, the same log, the same lines, offsets and
// ordinals, and the same results of the checks.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <atomic>
#include <chrono>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "core/formats/polish/CStringSink.h"
#include "formats/polish/CPolishLoader.h"
#include "formats/polish/CPolishWriter.h"
#include "generator/CMapGenerator.h"
#include "io/CErrorLog.h"
#include "model/CMap.h"
#include "model/MapChecks.h"
#include "platform/IStatusSink.h"
#include "platform/JobFlags.h"
#include "system/CCrashGuard.h"

namespace {

std::string GenerateMap(uint64_t bytes, uint64_t seed, bool modern, bool faults = true) {
    CMapGenerator::SOptions options;
    options.targetBytes = bytes;
    options.seed = seed;
    options.faults = faults;
    options.modern = modern;
    std::string text;
    CMapGenerator(options).Generate([&](std::string_view chunk) { text.append(chunk); });
    return text;
}

// Lines that break the reader's assumptions about a piece: sections left open or
// closed twice, text between sections, repeated headers that change the levels,
// attachments, comments before a section, empty regions, bad levels.
const char* const kDamage[] = {
    "[END]\r\n",
    "[END-RGN40]\r\n",
    "Some stray text\r\n",
    "; a comment\r\n",
    "[Countries]\r\nCountry1=Nowhere~[0x1d]NW\r\n[END-Countries]\r\n",
    "[Mystery]\r\nAnything=1\r\n[END]\r\n",
    "[IMG ID]\r\nLevels=2\r\nLevel0=24\r\nLevel1=20\r\n[END-IMG ID]\r\n",
    "[IMG ID]\r\nLevels=5\r\n[END-IMG ID]\r\n",
    "Data7=(1.5,2.5)\r\n",
    "[POLYGON]\r\n[END]\r\n",
    "[RGN10]\r\n[END-RGN10]\r\n",
    ";@FILE,\"missing-attachment.mp\"\r\n",
    ";@IMAGE,\"broken\r\n",
    "   [END]\r\n",
    "[poi]\r\nType=0x2f00\r\nCity=Y\r\nData0=(10.1,20.2)\r\n",
    "Type=0x99999\r\n",
    "\r\n",
    // For the map checks, inside whatever region they fall in.
    "Data0=(50.1,20.1),(50.2,20.2)\r\n",
    "Data0=(50.1,20.1)\r\n",
    "Data0=(50.1,20.1),(50.2,20.2),(50.3,20.1),(50.1,20.1)\r\n",
    "Data1=(50.1,20.1),(50.2,20.2),(50.3,20.1)\r\n",
    "Label=\x01\x02\xff\r\n",
    "Type=0x0\r\n",
    "[POI]\r\nType=0x2f00\r\n[END]\r\n",
};

// Deletes lines and inserts damage at random places, the same for the same seed.
std::string Damage(const std::string& text, uint64_t seed, int count) {
    std::vector<std::string> lines;
    for (size_t p = 0; p < text.size();) {
        const size_t lf = text.find('\n', p);
        const size_t next = lf == std::string::npos ? text.size() : lf + 1;
        lines.push_back(text.substr(p, next - p));
        p = next;
    }
    std::mt19937_64 random(seed);
    for (int i = 0; i < count && lines.size() > 20; ++i) {
        // Not in the header, which every piece shares.
        const size_t at = 20 + random() % (lines.size() - 20);
        if (random() % 3 == 0)
            lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(at));
        else
            lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), kDamage[random() % std::size(kDamage)]);
    }
    std::string damaged;
    for (const std::string& line : lines) damaged += line;
    return damaged;
}

// What a load gives: the saved text, the log, and what the save does not show.
struct SLoadResult {
    std::string saved;
    std::string log;
    std::string places;
    uint32_t regions = 0;
    unsigned joined = 0;
    unsigned readAgain = 0;
    uint32_t checkedAhead = 0;  // regions the piece readers checked
};

std::string Describe(const rect_t& r) {
    return std::to_string(r.x0) + ',' + std::to_string(r.y0) + ',' + std::to_string(r.x1) + ',' + std::to_string(r.y1);
}

// Read and checked on threads threads however small the map is; with checksAhead the piece
// readers check their regions, as in a load with checks.
SLoadResult Load(const std::string& text, unsigned threads, bool checksAhead = true) {
    ErrorLog().ClearLog();
    CPolishLoader loader(threads, 0);
    loader.SetChecksFollow(checksAhead);
    CMap map;
    SLoadResult result;
    EXPECT_TRUE(loader.Load(text.data(), static_cast<uint32_t>(text.size()), "/maps/piece-test.mp", map));
    for (const CRgn* rgn = map.firstInFile; rgn != nullptr; rgn = rgn->nextInFile)
        if ((rgn->flags & RGN_CHECKED_AHEAD) != 0) ++result.checkedAhead;
    EXPECT_TRUE(RunMapChecks(map, threads, 0));
    result.log = ErrorLog().Text();
    result.joined = loader.JoinedPieces();
    result.readAgain = loader.PiecesReadAgain();
    for (const CRgn* rgn = map.firstInFile; rgn != nullptr; rgn = rgn->nextInFile) {
        result.places += std::to_string(rgn->ordinal) + ' ' + std::to_string(rgn->line) + ' ' +
                         std::to_string(rgn->fileOffset) + ' ' + std::to_string(rgn->endOffset) + ' ' +
                         std::to_string(rgn->kind) + ' ' + std::to_string(rgn->flags) + ' ' + Describe(rgn->Bounds()) +
                         ' ' + std::to_string(rgn->extent) + ' ' + std::to_string(rgn->meanArea) + ' ' +
                         std::to_string(rgn->labelAnchor.x) + ',' + std::to_string(rgn->labelAnchor.y) + ' ' +
                         std::to_string(rgn->labelWidth) + ':';
        for (const CRgnElement& element : rgn->Elements())
            result.places += ' ' + std::to_string(element.line) + '@' + std::to_string(element.offset) + ' ' +
                             Describe(element.Bounds()) + ' ' + std::to_string(element.area) + ' ' +
                             std::to_string(element.size) + (element.hole ? " hole" : "");
        for (const CRgnOrigin& origin : rgn->Origins())
            result.places += ' ' + std::to_string(origin.line) + '@' + std::to_string(origin.offset);
        result.places += '\n';
        ++result.regions;
    }
    result.places += "dialect " + std::to_string(static_cast<int>(map.dialect)) + " precision " +
                     std::to_string(map.precision) + " sections " + std::to_string(map.sections.size()) + " bounds " +
                     Describe(map.bounds) + " most points " + std::to_string(map.maxPoints) + '\n';
    // The kinds' lists, polygons sorted by the checks.
    for (const CRgnList& list : map.rgns) {
        list.ForEach([&](const CRgn& rgn) { result.places += std::to_string(rgn.ordinal) + ' '; });
        result.places += std::to_string(list.DeletedCount()) + '\n';
    }
    CStringSink sink;
    CPolishWriter writer(sink);
    EXPECT_TRUE(writer.Write(map, "/maps/piece-test.mp"));
    result.saved = std::move(sink.bytes);
    return result;
}

// Returns the pieces joined as read and those read again, of all the loads in pieces.
std::pair<unsigned, unsigned> ExpectSameAsOneThread(const std::string& text, const std::string& what) {
    const SLoadResult one = Load(text, 1);
    EXPECT_GT(one.regions, 100u) << what;
    EXPECT_EQ(one.joined + one.readAgain, 0u);
    std::pair<unsigned, unsigned> pieces{0, 0};
    for (const unsigned threads : {2u, 5u, 8u}) {
        // Two threads without the checks ahead, the others with them.
        const bool ahead = threads != 2;
        const SLoadResult read = Load(text, threads, ahead);
        const std::string how = what + ", " + std::to_string(threads) + " threads" + (ahead ? ", checked ahead" : "");
        EXPECT_EQ(read.log, one.log) << how;
        EXPECT_EQ(read.places, one.places) << how;
        // Not printed: a megabyte of difference hides the failure.
        EXPECT_TRUE(read.saved == one.saved) << how;
        // The flags of the regions are compared above: the checks clear their own.
        if (ahead && read.joined > 0) {
            EXPECT_GT(read.checkedAhead, 0u) << how;
        } else if (!ahead) {
            EXPECT_EQ(read.checkedAhead, 0u) << how;
        }
        pieces.first += read.joined;
        pieces.second += read.readAgain;
    }
    return pieces;
}

class CPolishPieceRead : public ::testing::Test {
protected:
    void SetUp() override { StopRequestFlag() = false; }
    void TearDown() override {
        StopRequestFlag() = false;
        ErrorLog().ClearLog();
    }
};

TEST_F(CPolishPieceRead, GeneratedMapsWithFaultsReadAsOnOneThread) {
    for (const bool modern : {false, true}) {
        for (const uint64_t seed : {1u, 7u, 23u}) {
            const std::string text = GenerateMap(1500000, seed, modern);
            const auto [joined, readAgain] =
                ExpectSameAsOneThread(text, std::string(modern ? "modern" : "old") + " seed " + std::to_string(seed));
            // The planted faults send some pieces back to the joining thread, not most.
            EXPECT_GT(joined, readAgain);
            EXPECT_GT(readAgain, 0u);
        }
    }
}

TEST_F(CPolishPieceRead, DamagedMapsReadAsOnOneThread) {
    unsigned joined = 0;
    for (const bool modern : {false, true}) {
        for (const uint64_t seed : {2u, 5u, 11u, 19u}) {
            const std::string text = Damage(GenerateMap(1500000, seed, modern), seed, 25);
            const auto pieces = ExpectSameAsOneThread(
                text, std::string(modern ? "modern" : "old") + " damaged, seed " + std::to_string(seed));
            EXPECT_GT(pieces.second, 0u);
            joined += pieces.first;
        }
    }
    // A header repeated with other levels sends every later piece back, but not in all maps.
    EXPECT_GT(joined, 0u);
}

TEST_F(CPolishPieceRead, LineFeedOnlyAndLightlyDamagedMapsReadAsOnOneThread) {
    for (const uint64_t seed : {3u, 4u}) {
        // Few faults, so that most pieces are joined as read.
        std::string text = Damage(GenerateMap(1500000, seed, seed % 2 == 0, false), seed, 4);
        std::string lf;
        for (const char c : text)
            if (c != '\r') lf += c;
        const auto [joined, readAgain] = ExpectSameAsOneThread(lf, "LF seed " + std::to_string(seed));
        EXPECT_GT(joined, readAgain);
    }
}

// What the checks find of the map as a whole comes from the pieces checked ahead too,
// and a header repeated late in the file, read on the joining thread after pieces before
// it were checked, makes the checks of the whole map check them again under it.
TEST_F(CPolishPieceRead, ChecksAheadAddUpToTheChecksOfTheWholeMap) {
    const std::string header =
        "[IMG ID]\r\nID=1\r\nName=Pieces\r\nLevels=3\r\nLevel0=24\r\nLevel1=22\r\nLevel2=20\r\n"
        "Zoom0=0\r\nZoom1=1\r\nZoom2=2\r\n[END-IMG ID]\r\n";
    const std::string line = "[RGN40]\r\nType=0x1\r\nData0=(52.1,13.1),(52.2,13.2)\r\n[END-RGN40]\r\n";
    const std::string twoElements =
        "[RGN40]\r\nType=0x1\r\nData0=(52.1,13.1),(52.2,13.2)\r\nData0=(52.3,13.3),(52.4,13.4)\r\n[END-RGN40]\r\n";
    const std::string upperLevel = "[RGN40]\r\nType=0x1\r\nData1=(52.1,13.1),(52.2,13.2)\r\n[END-RGN40]\r\n";
    const std::string withHole =
        "[RGN80]\r\nType=0x1\r\nData0=(52,13),(52,14),(53,14),(53,13)\r\n"
        "Data0=(52.2,13.2),(52.2,13.4),(52.4,13.4),(52.4,13.2)\r\n[END-RGN80]\r\n";
    const std::string lowerLimit = "[IMG ID]\r\nRgnLimit=1\r\n[END-IMG ID]\r\n";
    // The special regions are few, in pieces after the first (which the joining thread
    // reads and checks itself), so that the log's limit per text does not hide them.
    struct SCase {
        const char* name;
        std::string special, end, expected;
        bool present;
    };
    const SCase cases[] = {
        {"holes only late", withHole, "", "There are polygons with nested elements", true},
        {"upper level only late", upperLevel, "", "Level 1 is empty.", false},
        {"region limit lowered at the end", twoElements, lowerLimit, "RgnLimit=1 exceeded", true},
    };
    for (const SCase& c : cases) {
        std::string text = header;
        for (int i = 0; i < 3000; ++i) text += i >= 1500 && i < 1510 ? c.special : line;
        text += c.end;
        const SLoadResult one = Load(text, 1);
        ASSERT_EQ(one.log.find("Unknown type"), std::string::npos) << c.name;
        EXPECT_EQ(one.log.find(c.expected) != std::string::npos, c.present) << c.name << "\n" << one.log.substr(0, 2000);
        const auto [joined, readAgain] = ExpectSameAsOneThread(text, c.name);
        EXPECT_GT(joined, readAgain) << c.name;
    }
}

// A load for drawing builds, on the threads that check, the simplified point lists of the
// elements a view of the whole map draws (those up to the top drawn level), and no others.
TEST_F(CPolishPieceRead, ALoadForDrawingBuildsTheOverviewsDetail) {
    const std::string text = GenerateMap(1500000, 29, false, false);
    for (const unsigned threads : {1u, 4u}) {
        for (const bool forDrawing : {false, true}) {
            CPolishLoader loader(threads, 0);
            loader.SetChecksFollow(true, forDrawing);
            CMap map;
            ASSERT_TRUE(loader.Load(text.data(), static_cast<uint32_t>(text.size()), "/maps/piece-test.mp", map));
            ASSERT_TRUE(RunMapChecks(map, threads, 0, forDrawing));
            const size_t levels = map.zooms.size();
            ASSERT_GE(levels, 2u);
            size_t overview = 0;
            size_t other = 0;
            for (const CRgn* rgn = map.firstInFile; rgn != nullptr; rgn = rgn->nextInFile)
                for (const CRgnElement& e : rgn->Elements())
                    (rgn->TopLevel(e) + 2 >= levels ? overview : other) += e.detail.Bytes();
            const std::string how = std::to_string(threads) + " threads" + (forDrawing ? ", for drawing" : "");
            EXPECT_EQ(overview > 0, forDrawing) << how;
            EXPECT_EQ(other, 0u) << how;
        }
    }
}

// Holds the load at its first joined piece until another thread has asked it to stop:
// a stop after a fixed delay came after the whole load whenever the machine was busy.
class CHoldUntilStopped final : public IStatusSink {
public:
    CHoldUntilStopped() : m_previous(InstallStatusSink(this)) {}
    ~CHoldUntilStopped() override { InstallStatusSink(m_previous); }
    void SetStatusText(std::string_view) override {}
    void SetProgress(int) override {
        if (progressed.exchange(true)) return;
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!IsStopRequested() && std::chrono::steady_clock::now() < giveUp) std::this_thread::yield();
    }

    std::atomic<bool> progressed{false};

private:
    IStatusSink* m_previous;
};

TEST_F(CPolishPieceRead, StopFromAnotherThreadEndsAPieceReadEarly) {
    const std::string text = GenerateMap(8000000, 3, true);
    const SLoadResult whole = Load(text, 1);
    ErrorLog().ClearLog();
    CMap map;
    {
        CHoldUntilStopped hold;
        std::jthread stopper([&] {
            while (!hold.progressed) std::this_thread::yield();
            StopRequestFlag() = true;
        });
        CPolishLoader loader(4, 0);
        EXPECT_TRUE(loader.Load(text.data(), static_cast<uint32_t>(text.size()), "/maps/piece-test.mp", map));
    }
    EXPECT_TRUE(IsStopRequested());
    EXPECT_LT(map.RegionCount(), whole.regions);
    // What was read is a prefix of the map, in file order.
    uint32_t ordinal = 0;
    for (const CRgn* rgn = map.firstInFile; rgn != nullptr; rgn = rgn->nextInFile) EXPECT_EQ(rgn->ordinal, ordinal++);
}

// Cuts a file short once the load has joined its first pieces: the workers are reading.
class CTruncateOnProgress final : public IStatusSink {
public:
    CTruncateOnProgress(int fd, off_t size) : m_fd(fd), m_size(size), m_previous(InstallStatusSink(this)) {}
    ~CTruncateOnProgress() override { InstallStatusSink(m_previous); }
    void SetStatusText(std::string_view) override {}
    void SetProgress(int percent) override {
        if (!m_done && percent >= 2) m_done = ftruncate(m_fd, m_size) == 0;
    }

private:
    const int m_fd;
    const off_t m_size;
    bool m_done = false;
    IStatusSink* m_previous;
};

TEST_F(CPolishPieceRead, AMappedFileCutShortFailsTheLoadUnderItsGuardNotTheProgram) {
    const std::string text = GenerateMap(6000000, 5, false);
    char pattern[] = "/tmp/karteo-pieces-XXXXXX";
    const int fd = mkstemp(pattern);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    void* const mapped = mmap(nullptr, text.size(), PROT_READ, MAP_PRIVATE, fd, 0);
    ASSERT_NE(mapped, MAP_FAILED);
    // What lies past the first megabyte goes once the load runs: the workers' pieces
    // fault, and so does this thread when it reads them again.
    const CTruncateOnProgress truncate(fd, 1000000);
    CPolishLoader loader(4, 0);
    CMap map;
    bool busError = false;
#if defined(__SANITIZE_ADDRESS__)
    // The guard abandons the frames of the faulting load: what they own leaks, by design.
    const __lsan::ScopedDisabler leaksOfTheAbandonedFrames;
#endif
    const bool loaded = CCrashGuard::Call(
        [&] { return loader.Load(static_cast<const char*>(mapped), static_cast<uint32_t>(text.size()), pattern, map); },
        [&](const CFault& fault) { busError = fault.busError; });
    EXPECT_FALSE(loaded);
    EXPECT_TRUE(busError);
    EXPECT_GT(loader.JoinedPieces(), 0u);
    munmap(mapped, text.size());
    close(fd);
    unlink(pattern);
}

}  // namespace
