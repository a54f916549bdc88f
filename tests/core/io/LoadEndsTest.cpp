#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "core/formats/polish/CTempFolder.h"
#include "core/support/LogLines.h"
#include "io/CErrorLog.h"
#include "io/CFileFormat.h"
#include "io/CLoadSession.h"
#include "model/CMap.h"
#include "platform/IPrompts.h"
#include "platform/JobFlags.h"

// Loads that always end, and end with one word for the user.
namespace {

class CRecordingPrompts final : public IPrompts {
public:
    CRecordingPrompts() : m_previous(InstallPrompts(this)) {}
    ~CRecordingPrompts() override { InstallPrompts(m_previous); }
    CRecordingPrompts(const CRecordingPrompts&) = delete;
    CRecordingPrompts& operator=(const CRecordingPrompts&) = delete;
    void MessageBox(const std::string& text, const std::string&) override { boxes.push_back(text); }
    void ErrorBox(const std::string& text) override { boxes.push_back(text); }
    bool AskYesNo(const std::string&, const std::string&) override { return false; }
    EAnswer AskYesNoCancel(const std::string&, const std::string&) override { return EAnswer::No; }
    std::vector<std::string> boxes;

private:
    IPrompts* m_previous;
};

class LoadEnds : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterAllFileFormats();
        ErrorLog().ClearLog();
        StopRequestFlag() = false;
    }
    bool Load(const std::string& path) {
        bool native = false;
        return LoadFile(path, map, native);
    }
    // A small map with one labelled point, and whatever lines come after its header.
    static std::string MapText(const std::string& label, const std::string& attachments = "") {
        return "[IMG ID]\nLevels=2\nLevel0=24\nLevel1=22\nZoom0=0\nZoom1=1\n[END-IMG ID]\n" + attachments +
               "[RGN10]\nType=0x2f\nLabel=" + label + "\nData0=(1,2)\n[END]\n";
    }
    size_t Regions() const {
        size_t n = 0;
        for (const CRgn* r = map.firstInFile; r != nullptr; r = r->nextInFile) ++n;
        return n;
    }
    size_t LinesWith(const std::string& text) const {
        size_t n = 0;
        for (const std::string& line : SplitLogLines(ErrorLog().Text()))
            if (line.find(text) != std::string::npos) ++n;
        return n;
    }

    CTempFolder folder;
    CRecordingPrompts prompts;
    CMap map;
};

TEST_F(LoadEnds, AFifoIsRefusedAsTheMapAndAsAnAttachment) {
    const std::string fifo = folder.File("pipe.txt");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0666), 0);
    // Without a writer, opening it for reading would wait for ever.
    EXPECT_FALSE(Load(fifo));
    EXPECT_EQ(ErrorLog().Text(), "WARNING: Can't open file '" + fifo + "'.");

    ErrorLog().ClearLog();
    const std::string main = folder.Write("main.txt", MapText("main", ";@FILE,\"pipe.txt\",0,0\n"));
    ASSERT_TRUE(Load(main));
    EXPECT_EQ(Regions(), 1u);
    EXPECT_EQ(LinesWith("WARNING: Can't open file '" + fifo + "'."), 1u) << ErrorLog().Text();
}

TEST_F(LoadEnds, EachFileIsAttachedOnceHoweverOftenItIsNamed) {
    // Each file attaches the next twice: 2^40 loads if every line were followed.
    constexpr int kFiles = 41;
    for (int i = 0; i < kFiles; ++i) {
        const std::string next = "f" + std::to_string(i + 1) + ".txt";
        const std::string lines = i + 1 < kFiles ? ";@FILE,\"" + next + "\",0,0\n;@FILE,\"" + next + "\",0,0\n" : "";
        folder.Write("f" + std::to_string(i) + ".txt", MapText("f" + std::to_string(i), lines));
    }
    ASSERT_TRUE(Load(folder.File("f0.txt")));
    EXPECT_EQ(Regions(), static_cast<size_t>(kFiles));
    EXPECT_EQ(map.files.size(), static_cast<size_t>(kFiles));
    // The second line of each file is skipped with a word (the log keeps the first ten).
    EXPECT_EQ(LinesWith("Attached file 'f"), 10u) << ErrorLog().Text();
    EXPECT_EQ(LinesWith("' is already loaded. It will be ignored."), 10u);
    EXPECT_TRUE(prompts.boxes.empty());
}

TEST_F(LoadEnds, AttachedFilesTogetherStayWithinTheirBound) {
    // A sparse file just past the bound: it is refused before a byte of it is read.
    const std::string big = folder.Write("big.txt", "");
    ASSERT_EQ(truncate(big.c_str(), static_cast<off_t>(CLoadSession::kMaxAttachedBytes + 1)), 0);
    folder.Write("small.txt", MapText("small"));
    const std::string main = folder.Write("main.txt", MapText("main", ";@FILE,\"big.txt\",0,0\n;@FILE,\"small.txt\",0,0\n"));
    ASSERT_TRUE(Load(main));
    EXPECT_EQ(Regions(), 2u);
    EXPECT_EQ(LinesWith("Attached files may hold 1024 MB in all. 'big.txt' will be ignored."), 1u) << ErrorLog().Text();
    EXPECT_EQ(LinesWith("Loading attached file 'big.txt'"), 0u);
}

TEST_F(LoadEnds, ManyFailedAttachmentsMakeOneBox) {
    std::string lines;
    for (int i = 0; i < 2000; ++i) lines += ";@FILE,\"missing" + std::to_string(i) + ".plt\",0,0\n";
    ASSERT_TRUE(Load(folder.Write("main.txt", MapText("main", lines))));
    EXPECT_EQ(prompts.boxes, std::vector<std::string>{"Can't load 2000 attached files.\n\nSee Error Log for details."});
    // One failure keeps the box that names it.
    prompts.boxes.clear();
    ASSERT_TRUE(Load(folder.Write("one.txt", MapText("one", ";@FILE,\"gone.plt\",0,0\n"))));
    EXPECT_EQ(prompts.boxes, std::vector<std::string>{"Can't load the attached file\ngone.plt\n\nSee Error Log for details."});
}

}  // namespace
