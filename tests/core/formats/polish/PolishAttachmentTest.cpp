#include <sys/mman.h>

#include <string>
#include <string_view>
#include <vector>

#include "CTempFolder.h"
#include "PolishTestSupport.h"
#include "edit/actions/region/CEditKeysAction.h"
#include "edit/actions/region/CRenameAction.h"
#include "formats/polish/AttachmentPath.h"
#include "io/CFileFormat.h"
#include "formats/polish/PolishSave.h"
#include "system/DebuggerPresence.h"
#include "platform/IPrompts.h"
#include "platform/IStatusSink.h"

namespace {

TEST(AttachmentPath, WindowsPathsAreTakenFromTheNamingFilesFolder) {
    struct SCase {
        const char* referrer;
        const char* written;
        const char* resolved;
    };
    const SCase cases[] = {
        {"/maps/city.txt", "track.plt", "/maps/track.plt"},
        {"/maps/city.txt", "gps\\day 1\\track.plt", "/maps/gps/day 1/track.plt"},
        {"/maps/city.txt", "..\\other\\a.wpt", "/maps/../other/a.wpt"},
        {"/maps/city.txt", "/data/track.plt", "/data/track.plt"},
        {"/maps/city.txt", "C:\\gps\\track.plt", "/gps/track.plt"},
        {"/maps/city.txt", "d:track.plt", "/maps/track.plt"},
        {"city.txt", "track.plt", "track.plt"},
    };
    for (const SCase& c : cases) EXPECT_EQ(ResolveAttachmentPath(c.referrer, c.written), c.resolved) << c.written;
}

class CRecordingPrompts final : public IPrompts {
public:
    CRecordingPrompts() : m_previous(InstallPrompts(this)) {}
    ~CRecordingPrompts() override { InstallPrompts(m_previous); }
    void MessageBox(const std::string& text, const std::string&) override { boxes.push_back(text); }
    void ErrorBox(const std::string& text) override { boxes.push_back(text); }
    bool AskYesNo(const std::string&, const std::string&) override { return false; }
    EAnswer AskYesNoCancel(const std::string&, const std::string&) override { return EAnswer::No; }
    std::vector<std::string> boxes;

private:
    IPrompts* m_previous;
};

class PolishAttachment : public CPolishTest {
protected:
    void SetUp() override {
        CPolishTest::SetUp();
        RegisterAllFileFormats();
    }
    bool Load(const std::string& path) {
        bool native = false;
        return LoadFile(path, map, native);
    }
    // A small map whose one point of interest is labelled with name.
    static std::string MapText(const std::string& name, const std::string& extra = "") {
        // Two levels, so that the map checks have nothing to say about them.
        return "[IMG ID]\nLevels=2\nLevel0=24\nLevel1=22\nZoom0=0\nZoom1=1\n[END-IMG ID]\n" + extra + "[RGN10]\nType=0x2f\nLabel=" + name + "\nData0=(1,2)\n[END]\n";
    }
    std::vector<std::string> Labels() const {
        std::vector<std::string> labels;
        for (const CRgn* r = map.firstInFile; r != nullptr; r = r->nextInFile) labels.push_back(r->label.str());
        return labels;
    }

    CTempFolder folder;
    CRecordingPrompts prompts;
    CMap map;
};

TEST_F(PolishAttachment, AttachedFileIsLoadedThroughDetectionAndMerged) {
    const std::string inner = MapText("inner", "Bad key line\n");
    const std::string innerPath = folder.Write("sub/inner.txt", inner);
    const std::string outer = MapText("outer", ";@FILE,\"sub\\inner.txt\",0,0\n");
    const std::string outerPath = folder.Write("outer.txt", outer);
    // As the load job starts its log.
    ErrorLog().Message("Loading map from file '%s'...", outerPath.c_str());
    ASSERT_TRUE(Load(outerPath));
    EXPECT_TRUE(prompts.boxes.empty());
    // The attachment came before the outer region in the file.
    EXPECT_EQ(Labels(), (std::vector<std::string>{"inner", "outer"}));
    ASSERT_EQ(map.files.size(), 2u);
    EXPECT_EQ(map.files[0]->path, outerPath);
    EXPECT_EQ(map.files[1]->path, innerPath);
    EXPECT_EQ(map.firstInFile->file, map.files[1].get());

    const std::vector<std::string> lines = LogLines();
    const std::string warning = "WARNING (offset " + std::to_string(inner.find("Bad key")) +
                                "): Some text is out of section: 'Bad key line'.";
    ASSERT_EQ(lines.size(), 5u) << ErrorLog().Text();
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[2], "Loading attached file 'sub\\inner.txt'...");
    EXPECT_EQ(lines[3], warning);
    EXPECT_EQ(lines[4], "");
    // The warning's offset is one of the attached file's.
    EXPECT_EQ(ErrorLog().SourceFileOfLine(3), innerPath);
    EXPECT_EQ(ErrorLog().SourceFileOfLine(2), outerPath);
}

TEST_F(PolishAttachment, AnAttachedTrackIsShownAndWrittenBackAsAnAttachmentLine) {
    const std::string track = folder.Write(
        "gps/walk.plt",
        "OziExplorer Track Point File Version 2.1\r\nWGS 84\r\nAltitude is in Feet\r\nReserved 3\r\n"
        "0,2,255,Track,0,0,2,8421376\r\n0\r\n55.1,37.1,0,0\r\n55.2,37.2,0,0\r\n55.3,37.3,0,0\r\n");
    const std::string path = folder.Write("map.txt", MapText("map", ";@FILE,\"gps\\walk.plt\",0,0\n"));
    ASSERT_TRUE(Load(path));
    EXPECT_TRUE(prompts.boxes.empty());
    ASSERT_EQ(map.files.size(), 2u);
    EXPECT_EQ(map.files[1]->path, track);
    EXPECT_TRUE(map.files[1]->attached);
    const CRgn* first = map.firstInFile;
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first->flags & RGN_ATTACHED, 0u);
    EXPECT_EQ(first->Elements().at(0).points.size(), 3u);

    std::string error;
    const std::string saved = folder.File("saved.txt");
    ASSERT_TRUE(SaveMapFile(map, saved, error)) << error;
    const std::string text = ReadBytes(saved);
    // The track stays out of the map's text; the map names the file instead.
    EXPECT_EQ(text.find("RGN40"), std::string::npos);
    const std::string line = ";@FILE,\"" + track + "\",0,0\r\n";
    ASSERT_GE(text.size(), line.size());
    EXPECT_EQ(text.substr(text.size() - line.size()), line);

    CMap reloaded;
    bool native = false;
    ASSERT_TRUE(LoadFile(saved, reloaded, native));
    EXPECT_EQ(reloaded.RegionCount(), 2u);
    EXPECT_EQ(reloaded.files.at(1)->path, track);
}

TEST_F(PolishAttachment, ACycleOfAttachmentsEndsWithAWarning) {
    const std::string b = MapText("b", ";@FILE,\"a.txt\",0,0\n");
    const std::string bPath = folder.Write("b.txt", b);
    const std::string aPath = folder.Write("a.txt", MapText("a", ";@FILE,\"./b.txt\",0,0\n"));
    ASSERT_TRUE(Load(aPath));
    EXPECT_EQ(Labels(), (std::vector<std::string>{"b", "a"}));
    EXPECT_TRUE(prompts.boxes.empty());
    EXPECT_TRUE(LogHas("WARNING (offset " + std::to_string(b.find(";@")) +
                       "): Attached file 'a.txt' is already being loaded. It will be ignored."))
        << ErrorLog().Text();
    EXPECT_EQ(ErrorLog().GetWarningCount(), 1u);
    ASSERT_EQ(map.files.size(), 2u);
    EXPECT_EQ(map.files[1]->path, bPath.substr(0, bPath.rfind('/') + 1) + "./b.txt");
}

TEST_F(PolishAttachment, AFileThatAttachesItselfIsReadOnce) {
    const std::string path = folder.Write("self.txt", MapText("self", ";@FILE,\"self.txt\",0,0\n"));
    ASSERT_TRUE(Load(path));
    EXPECT_EQ(Labels(), std::vector<std::string>{"self"});
    EXPECT_EQ(ErrorLog().GetWarningCount(), 1u);
    // The chain is over once the load is: the same file loads again.
    CMap again;
    bool native = false;
    EXPECT_TRUE(LoadFile(path, again, native));
    EXPECT_NE(again.firstInFile, nullptr);
}

TEST_F(PolishAttachment, AMissingFileCostsABoxAndTheReadGoesOn) {
    const std::string path = folder.Write("main.txt", MapText("main", ";@IMAGE,\"gone.map\",0,0\n"));
    ASSERT_TRUE(Load(path));
    EXPECT_EQ(Labels(), std::vector<std::string>{"main"});
    EXPECT_EQ(prompts.boxes,
              std::vector<std::string>{"Can't load the attached file\ngone.map\n\nSee Error Log for details."});
    EXPECT_TRUE(LogHas("WARNING: Can't open file '" + folder.File("gone.map") + "'.")) << ErrorLog().Text();
}

TEST_F(PolishAttachment, MalformedLinesAreReportedOrIgnored) {
    const std::string long260(260, 'p');
    const std::string long261(261, 'p');
    const std::string lines = ";@FILE,\"no closing quote\n"     // unexpected
                              ";@FILE,track.plt,0,0\n"          // unexpected: no quotes
                              ";@file,\"" + long261 + "\",0,0\n"  // unexpected: too long
                              ";@FILE,\"" + long260 + "\",0,0\n"  // tried
                              ";@OTHER,\"x\"\n"                  // ignored, and no comment
                              ";@\n";
    const std::string text = MapText("main", lines);
    const std::string path = folder.Write("main.txt", text);
    ASSERT_TRUE(Load(path));
    size_t unexpected = 0;
    for (const std::string& line : LogLines())
        if (line.find("Unexpected format of attachment definition.") != std::string::npos) ++unexpected;
    EXPECT_EQ(unexpected, 3u) << ErrorLog().Text();
    EXPECT_TRUE(LogHas("WARNING (offset " + std::to_string(text.find(";@FILE,\"no")) +
                       "): Unexpected format of attachment definition."));
    ASSERT_EQ(prompts.boxes.size(), 1u);
    EXPECT_NE(prompts.boxes[0].find("\n" + long260 + "\n"), std::string::npos);
    // ";@" lines are no comments: the region has none.
    EXPECT_EQ(map.firstInFile->comment, "");
}
}  // namespace

namespace {

// A status sink that, once armed, faults at the given progress: a stand-in for a reader
// that crashes after it has started, so that the crash guard abandons its frames.
class CFaultingProgress final : public IStatusSink {
public:
    explicit CFaultingProgress(int at) : m_at(at), m_previous(InstallStatusSink(this)) {
        m_page = mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    }
    ~CFaultingProgress() override {
        InstallStatusSink(m_previous);
        if (m_page != MAP_FAILED) munmap(m_page, 4096);
    }
    void SetStatusText(std::string_view) override {}
    void SetProgress(int percent) override {
        if (armed && percent == m_at) {
            armed = false;
            static_cast<void>(*static_cast<volatile const char*>(m_page));
        }
    }
    bool armed = false;

private:
    const int m_at;
    IStatusSink* m_previous;
    void* m_page;
};

TEST_F(PolishAttachment, AFileWhoseLoadCrashedIsNoLongerUnderLoad) {
    if (IsDebuggerAttached()) GTEST_SKIP() << "a tracer takes the fault itself";
    const std::string b = folder.Write("b.txt", MapText("b"));
    const std::string a = folder.Write("a.txt", MapText("a", ";@FILE,\"b.txt\",0,0\n"));
    {
        // The fault comes at the end of b's read, inside the reader's frames.
        CFaultingProgress fault(50);
        fault.armed = true;
        CMap crashed;
        bool native = false;
        EXPECT_FALSE(LoadFile(b, crashed, native));
        EXPECT_FALSE(fault.armed);
    }
    // Were b still listed as under load, attaching it now would be refused.
    ErrorLog().ClearLog();
    ASSERT_TRUE(Load(a));
    EXPECT_EQ(ErrorLog().GetWarningCount(), 0u) << ErrorLog().Text();
    EXPECT_EQ(Labels(), (std::vector<std::string>{"b", "a"}));
}

// A Polish map attached to a document of another code page joins it on save: its
// labels, kept lines, comments and sections are written in the document's code page,
// and a character that page lacks becomes '?' with a warning.
TEST_F(PolishAttachment, AttachedTextIsSavedInTheDocumentsCodePage) {
    struct SCase {
        const char* document;
        const char* attached;
        std::string text;      // in the attached map's code page
        std::string expected;  // in the document's
        bool warns;
    };
    const SCase cases[] = {
        {"1250", "1257", "\xd9\xf3\x64\xea", "\xa3\xf3\x64\x9f", false},      // Łódź
        {"65001", "1251", "\xc6\xf3\xea", "\xd0\x96\xd1\x83\xd0\xba", false},  // Жук
        {"1250", "1251", "\xc6\xf3\xea", "???", true},
        {"1250", "1250", "\xa3\xf3\x64\x9f", "\xa3\xf3\x64\x9f", false},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(std::string(c.document) + " <- " + c.attached);
        const auto header = [](const char* codePage) {
            return std::string("[IMG ID]\nCodePage=") + codePage +
                   "\nLevels=2\nLevel0=24\nLevel1=22\nZoom0=0\nZoom1=1\n[END-IMG ID]\n";
        };
        folder.Write("extra.mp", header(c.attached) + "[Cities]\nCity1=" + c.text + "\n[END-Cities]\n; " + c.text +
                                     "\n[RGN10]\nType=0x2f\nLabel=" + c.text + "\nStreetDesc=" + c.text +
                                     "\nData0=(1,2)\n[END]\n");
        const std::string path = folder.Write(
            "town.mp", header(c.document) + ";@FILE,\"extra.mp\",0,0\n[RGN10]\nType=0x2f\nLabel=own\nData0=(1,3)\n[END]\n");
        CMap document;
        bool native = false;
        ASSERT_TRUE(LoadFile(path, document, native));
        ErrorLog().ClearLog();
        std::string error;
        const std::string saved = folder.File("saved.mp");
        ASSERT_TRUE(SaveMapFile(document, saved, error)) << error;
        const std::string text = ReadBytes(saved);
        for (const std::string& line : {"City1=" + c.expected + "\r\n", "; " + c.expected + "\r\n",
                                        "Label=" + c.expected + "\r\n", "StreetDesc=" + c.expected + "\r\n"})
            EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
        EXPECT_EQ(ErrorLog().GetWarningCount(), c.warns ? 2u : 0u) << ErrorLog().Text();
        // The text is the document's now: a second save leaves it as it is.
        const std::string again = folder.File("again.mp");
        ASSERT_TRUE(SaveMapFile(document, again, error)) << error;
        EXPECT_EQ(ReadBytes(again), text);
    }
}

// An undo step made before a save holds the attached region's texts in that map's code
// page; once the save has moved the region to the document's, undo and redo put them back
// in the document's, so the next save does not write the old page's bytes as its own.
TEST_F(PolishAttachment, UndoAfterASaveGivesTheTextsInTheDocumentsCodePage) {
    const std::string cyrillic = "\xc6\xf3\xea";                // Жук in 1251
    const std::string renamed = "\xc5\xe6";                       // Еж in 1251
    const std::string utf8 = "\xd0\x96\xd1\x83\xd0\xba";      // Жук
    const std::string renamedUtf8 = "\xd0\x95\xd0\xb6";         // Еж
    const auto header = [](const char* codePage) {
        return std::string("[IMG ID]\nCodePage=") + codePage +
               "\nLevels=2\nLevel0=24\nLevel1=22\nZoom0=0\nZoom1=1\n[END-IMG ID]\n";
    };
    folder.Write("extra.mp", header("1251") + "[RGN10]\nType=0x2f\nLabel=" + cyrillic + "\nStreetDesc=" + cyrillic +
                                 "\nData0=(1,2)\n[END]\n");
    const std::string path =
        folder.Write("town.mp", header("65001") + ";@FILE,\"extra.mp\",0,0\n[RGN10]\nType=0x2f\nData0=(1,3)\n[END]\n");
    ASSERT_TRUE(Load(path));
    CRgn* attached = nullptr;
    for (CRgn* r = map.firstInFile; r != nullptr; r = r->nextInFile)
        if (r->label.str() == cyrillic) attached = r;
    ASSERT_NE(attached, nullptr);

    CRenameAction rename(map, map.rgns[attached->kind], *attached, renamed);
    ASSERT_TRUE(rename.Do());
    CEditKeysAction::SChange change{attached, CEditKeysAction::KeysOf(*attached), CEditKeysAction::KeysOf(*attached)};
    change.after.keys.Set("StreetDesc", renamed);
    CEditKeysAction keys(map, {change});
    ASSERT_TRUE(keys.Do());

    std::string error;
    ASSERT_TRUE(SaveMapFile(map, folder.File("saved.mp"), error)) << error;
    EXPECT_EQ(attached->label.str(), renamedUtf8);
    EXPECT_EQ(attached->keys.Get("StreetDesc"), renamedUtf8);

    keys.Undo();
    EXPECT_EQ(attached->keys.Get("StreetDesc"), utf8);
    rename.Undo();
    EXPECT_EQ(attached->label.str(), utf8);
    ASSERT_TRUE(SaveMapFile(map, folder.File("undone.mp"), error)) << error;
    const std::string undone = ReadBytes(folder.File("undone.mp"));
    EXPECT_NE(undone.find("Label=" + utf8 + "\r\n"), std::string::npos) << undone;
    EXPECT_NE(undone.find("StreetDesc=" + utf8 + "\r\n"), std::string::npos) << undone;

    ASSERT_TRUE(rename.Do());
    EXPECT_EQ(attached->label.str(), renamedUtf8);
    ASSERT_TRUE(keys.Do());
    EXPECT_EQ(attached->keys.Get("StreetDesc"), renamedUtf8);
}

}  // namespace
