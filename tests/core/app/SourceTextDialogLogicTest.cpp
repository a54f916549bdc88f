#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CSourceTextWindow.h"
#include "app/ErrorLogLines.h"
#include "app/TextLines.h"
#include "core/formats/polish/CTempFolder.h"
#include "io/CErrorLog.h"

using ::testing::ElementsAre;

namespace {

std::vector<std::string> LineTexts(std::string_view text) {
    std::vector<std::string> out;
    for (const STextLine& line : SplitTextLines(text)) out.emplace_back(line.text);
    return out;
}

// Lines "line 0", "line 1", ... each ended by CR LF.
std::string NumberedLines(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += "line " + std::to_string(i) + "\r\n";
    return text;
}

}  // namespace

TEST(TextLines, SplitAtEveryKindOfLineEnd) {
    EXPECT_THAT(LineTexts(""), ElementsAre(""));
    EXPECT_THAT(LineTexts("a"), ElementsAre("a"));
    EXPECT_THAT(LineTexts("a\r\nb\nc\rd"), ElementsAre("a", "b", "c", "d"));
    EXPECT_THAT(LineTexts("a\r\n"), ElementsAre("a", ""));
    // CR CR LF: an empty line between.
    EXPECT_THAT(LineTexts("a\r\r\nb"), ElementsAre("a", "", "b"));
    const auto lines = SplitTextLines("ab\r\ncd\ne");
    EXPECT_EQ(lines[1].start, 4u);
    EXPECT_EQ(lines[2].start, 7u);
}

TEST(TextLines, FileTextIsDecodedFromTheCodePageLineByLine) {
    // 0xb3 0xf3 0x9f: "łóź" in code page 1250.
    EXPECT_EQ(DecodeFileText("Label=\xb3\xf3\x9f\r\n[END]\r\n", 1250), "Label=łóź\n[END]\n");
    EXPECT_EQ(DecodeFileText("a\rb", 1252), "a\nb");
}

TEST(SourceTextWindow, SelectsTheLineThatHoldsTheOffset) {
    // "ab\r\ncd\r\n\r\nef": lines start at 0, 4, 8, 10.
    const std::string text = "ab\r\ncd\r\n\r\nef";
    const struct {
        size_t offset;
        size_t line;
    } cases[] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 1}, {7, 1}, {8, 2}, {9, 2}, {10, 3}, {12, 3}, {40, 3}};
    for (const auto& c : cases)
        EXPECT_EQ(CSourceTextWindow::FromBytes(text, c.offset).SelectedLine(), c.line) << "offset " << c.offset;
}

TEST(SourceTextWindow, PutsTheSelectedLineSixthFromTheTop) {
    const std::string text = NumberedLines(30);
    const struct {
        size_t line;
        size_t top;
    } cases[] = {{0, 0}, {5, 0}, {6, 1}, {20, 15}};
    for (const auto& c : cases) {
        const size_t offset = text.find("line " + std::to_string(c.line) + "\r");
        const CSourceTextWindow window = CSourceTextWindow::FromBytes(text, offset);
        EXPECT_EQ(window.SelectedLine(), c.line);
        EXPECT_EQ(window.TopLine(), c.top) << "line " << c.line;
    }
}

class SourceTextFile : public ::testing::Test {
protected:
    CTempFolder folder;
};

TEST_F(SourceTextFile, ASmallFileIsShownWholeWhateverTheOffset) {
    const std::string text = NumberedLines(12);
    const std::string path = folder.Write("small.txt", text);
    for (const uint32_t offset : {0u, 30u, static_cast<uint32_t>(text.size() - 1), static_cast<uint32_t>(text.size())}) {
        const CSourceTextWindow window = CSourceTextWindow::Read(path, offset);
        EXPECT_EQ(window.Message(), "");
        EXPECT_EQ(window.Start(), 0u);
        EXPECT_EQ(window.Bytes(), text) << "offset " << offset;
    }
    EXPECT_EQ(CSourceTextWindow::Read(path, 0).SelectedLine(), 0u);
    EXPECT_EQ(CSourceTextWindow::Read(path, 30).SelectedLine(), 30u / 8);
}

TEST_F(SourceTextFile, ALargeFileIsShown32KiBEitherSideOfTheOffset) {
    // 8-byte lines "line 0\r\n" at first, longer further on: count by search, not by size.
    const std::string text = NumberedLines(20000);
    const std::string path = folder.Write("large.txt", text);
    const uint32_t offset = static_cast<uint32_t>(text.find("line 9000\r"));
    const CSourceTextWindow window = CSourceTextWindow::Read(path, offset);
    EXPECT_EQ(window.Start(), offset - 32768);
    EXPECT_EQ(window.Bytes(), text.substr(offset - 32768, 65536));
    const auto lines = SplitTextLines(window.Bytes());
    EXPECT_EQ(lines[window.SelectedLine()].text, "line 9000");

    // Near the end the window stops at the end of the file.
    const uint32_t late = static_cast<uint32_t>(text.size() - 3);
    const CSourceTextWindow tail = CSourceTextWindow::Read(path, late);
    EXPECT_EQ(tail.Start(), late - 32768);
    EXPECT_EQ(tail.Bytes().size(), 32768u + 3);
}

TEST_F(SourceTextFile, FilesThatCannotBeShownSaySo) {
    EXPECT_EQ(CSourceTextWindow::Read(folder.File("missing.txt"), 0).Message(), "Can't open the file.");
    // The file shrank since the warning: the offset lies beyond the whole window.
    const std::string path = folder.Write("short.txt", "x\r\n");
    EXPECT_EQ(CSourceTextWindow::Read(path, 100000).Message(), "Can't read the file.");
}

TEST(ErrorLogLines, OnlyWarningsWithAnOffsetOpenTheSource) {
    const struct {
        const char* line;
        std::optional<uint32_t> offset;
    } cases[] = {
        {"WARNING (offset 1234): Label contains symbols not allowed for 6-bit coding.", 1234},
        {"WARNING (offset 0): x", 0},
        {"WARNING (offset 4294967295): x", 4294967295u},
        {"WARNING: Unknown file type.", std::nullopt},
        {"Loading map from file '/maps/a.txt'...", std::nullopt},
        {"WARNING (offset", std::nullopt},
        {"warning (offset 12): lower case", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(WarningOffsetOfLine(c.line), c.offset) << c.line;
}

TEST(ErrorLogLines, TheLogSplitsAtCrLfIntoOneDisplayLineEach) {
    EXPECT_THAT(ErrorLogDisplayLines(""), ElementsAre());
    EXPECT_THAT(ErrorLogDisplayLines("a\r\n\r\nb"), ElementsAre("a", "", "b"));
    // A line end inside a message would shift every later line against the log's numbering.
    EXPECT_THAT(ErrorLogDisplayLines("a\nb\r\nc\r"), ElementsAre("a b", "c "));
}

TEST(ErrorLogLines, EachDisplayLineKeepsTheSourceFileItWasLoggedFrom) {
    CErrorLog log;
    {
        log.PushSourceFile("/maps/main.txt");
        // An empty first line leaves the text empty and is no line of its own.
        log.Message("%s", "");
        log.Message("Loading attached file '%s'...", "att.txt");
        log.PushSourceFile("/maps/att.txt");
        log.WarningAt(5, "In the attachment.");
        log.PopSourceFile();
        log.Message("%s", "");
        log.WarningAt(7, "In the map.");
        log.PopSourceFile();
    }
    log.WarningAt(9, "Outside any file.");
    const std::vector<std::string> lines = ErrorLogDisplayLines(log.Text());
    ASSERT_THAT(lines, ElementsAre("Loading attached file 'att.txt'...", "WARNING (offset 5): In the attachment.", "",
                                   "WARNING (offset 7): In the map.", "WARNING (offset 9): Outside any file."));
    const char* sources[] = {"/maps/main.txt", "/maps/att.txt", "/maps/main.txt", "/maps/main.txt", ""};
    for (size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(log.SourceFileOfLine(i), sources[i]) << lines[i];
}
