#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/edit/EditFixture.h"
#include "edit/CodePageCommand.h"
#include "edit/RenameCommand.h"
#include "model/CodePage.h"
#include "platform/ITextMeasure.h"

namespace {

using CodePageEdits = EditFixture;

}  // namespace

// What a user types, per group of code pages: the label written in the map's page, or the
// refusal of a character the page (or the 6-bit set) has no place for.
TEST_F(CodePageEdits, TypedLabelsAreWrittenInTheMapsCodePageOrRefused) {
    struct Case {
        std::vector<std::string> header;
        const char* typed;
        const char* bytes;  // nullptr: refused with the error
        const char* error;
    };
    const char* const sixBit = "The label includes symbols not allowed for 6-bit coding.";
    const Case cases[] = {
        {{}, "Wislok 2", "Wislok 2", nullptr},
        {{}, "a_b", nullptr, sixBit},
        {{}, "Põhja", nullptr, sixBit},
        {{}, "河", nullptr, sixBit},
        {{"LBLcoding=6", "CodePage=1257"}, "Põhja", nullptr, sixBit},
        {{"CodePage=1257"}, "Põhja-Eesti rannik", "P\xf5hja-Eesti rannik", nullptr},
        {{"CodePage=1257"}, "a_b {c}", "a_b {c}", nullptr},
        {{"CodePage=1257"}, "Москва", nullptr, "Label contains symbols that code page 1257 cannot hold."},
        {{"CodePage=1251"}, "Москва", "\xcc\xee\xf1\xea\xe2\xe0", nullptr},
        {{"CodePage=1999"}, "Café", "Caf\xe9", nullptr},  // unknown: read and written as 1252
        {{"CodePage=1999"}, "Москва", nullptr, "Label contains symbols that code page 1252 cannot hold."},
        {{"CodePage=932"}, "東京", "\x93\x8c\x8b\x9e", nullptr},
        {{"CodePage=950"}, "台北", "\xa5x\xa5_", nullptr},
        {{"CodePage=932"}, "Łódź", nullptr, "Label contains symbols that code page 932 cannot hold."},
        {{"CodePage=65001"}, "Zażółć 河", "Za\xc5\xbc\xc3\xb3\xc5\x82\xc4\x87 \xe6\xb2\xb3", nullptr},
        {{"LBLcoding=10"}, "Ω", "\xce\xa9", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        CEditDocument doc;
        doc.map.otherHeaderLines = c.header;
        doc.selection.Assign({doc.ItemOf(*doc.road)});
        const bool renamed = CommitTypedLabel(doc.history, doc.map, doc.selection, c.typed);
        if (c.bytes != nullptr) {
            EXPECT_TRUE(renamed);
            EXPECT_EQ(doc.road->label, c.bytes);
            EXPECT_TRUE(doc.prompts.errors.empty());
        } else {
            EXPECT_FALSE(renamed);
            EXPECT_EQ(doc.road->label, "A1");
            EXPECT_EQ(doc.prompts.errors, std::vector<std::string>{c.error});
            EXPECT_FALSE(doc.history.HasUndo());
        }
    }
}

TEST_F(CodePageEdits, LabelBytesThePageLacksAreRefusedAndTheSameTextRecordsNothing) {
    map.otherHeaderLines = {"CodePage=1252"};
    selection.Assign({ItemOf(*road)});
    EXPECT_FALSE(CommitRename(history, map, selection, "a\x81"));
    EXPECT_EQ(prompts.errors, std::vector<std::string>{"Label contains symbols that code page 1252 cannot hold."});
    // A label that reads with a replacement character stays as it is when the text comes back.
    road->label = "a\x81";
    EXPECT_FALSE(CommitTypedLabel(history, map, selection, DecodeLabel(road->label, 1252)));
    EXPECT_EQ(road->label, "a\x81");
    EXPECT_FALSE(history.HasUndo());
}

TEST_F(CodePageEdits, ARegionOfAnotherPolishMapIsRenamedInThatMapsCodePage) {
    map.otherHeaderLines = {"CodePage=1252"};
    CMapFile& file = map.NewFile("/maps/ru.mp", false);
    file.labelCoding = SLabelCoding{ELabelCoding::EightBit, 1251};
    road->file = &file;
    selection.Assign({ItemOf(*road)});
    ASSERT_TRUE(CommitTypedLabel(history, map, selection, "Москва"));
    EXPECT_EQ(road->label, "\xcc\xee\xf1\xea\xe2\xe0");
    EXPECT_EQ(UndoText(), "Undo rename [Москва (Major HWY, thick)]\tCtrl+Z");
}

TEST_F(CodePageEdits, ChangingTheCodePageRechecksTheLabelsAndUndoes) {
    lake->label = "K\xf8" "benhavn";
    road->label = "a\x98";  // no character of 1251
    map.otherHeaderLines = {"Name=x", "codepage=1250", "Elevation=M"};

    // The page in force already records nothing.
    EXPECT_FALSE(ChangeCodePage(history, map, 1250));
    EXPECT_FALSE(history.HasUndo());

    ASSERT_TRUE(ChangeCodePage(history, map, 1251));
    EXPECT_EQ(map.otherHeaderLines, (std::vector<std::string>{"Name=x", "codepage=1251", "Elevation=M"}));
    EXPECT_EQ(prompts.messages,
              std::vector<std::string>{"1 label(s) contain symbols that code page 1251 cannot hold:\na\xEF\xBF\xBD (Major HWY, thick)"});
    EXPECT_EQ(UndoText(), "Undo code page 1251\tCtrl+Z");

    // Without a code page the 6-bit set is back, and both labels fail it.
    prompts.messages.clear();
    ASSERT_TRUE(ChangeCodePage(history, map, 0));
    EXPECT_EQ(map.otherHeaderLines, (std::vector<std::string>{"Name=x", "Elevation=M"}));
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].substr(0, prompts.messages[0].find(':')),
              "2 label(s) contain symbols not allowed for 6-bit coding");

    history.UndoLast();
    history.UndoLast();
    EXPECT_EQ(map.otherHeaderLines, (std::vector<std::string>{"Name=x", "codepage=1250", "Elevation=M"}));
    history.RedoLast();
    EXPECT_EQ(map.otherHeaderLines, (std::vector<std::string>{"Name=x", "codepage=1251", "Elevation=M"}));

    // A new declaration goes last.
    map.otherHeaderLines = {"Name=x"};
    ASSERT_TRUE(ChangeCodePage(history, map, 65001));
    EXPECT_EQ(map.otherHeaderLines, (std::vector<std::string>{"Name=x", "CodePage=65001"}));
}

TEST_F(CodePageEdits, ANewReadingOfTheLabelsMeasuresThemAnew) {
    // A pixel per byte of UTF-8: 1252 reads 0x80 as the euro sign (3 bytes), 1251 as Ђ (2).
    class CUtf8ByteMeasure final : public ITextMeasure {
    public:
        int TextWidth(std::string_view utf8, ELabelFont) override { return static_cast<int>(utf8.size()); }
    } measure;
    ITextMeasure* const previous = InstallTextMeasure(&measure);
    road->label = "\x80\x80\x80\x80\x80\x80";
    map.otherHeaderLines = {"CodePage=1252"};
    map.RefreshRegion(*road);
    EXPECT_EQ(road->labelWidth, 18u);
    ASSERT_TRUE(ChangeCodePage(history, map, 1251));
    EXPECT_EQ(road->labelWidth, 12u);
    history.UndoLast();
    EXPECT_EQ(road->labelWidth, 18u);
    InstallTextMeasure(previous);
}
