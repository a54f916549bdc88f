#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>

#include <algorithm>
#include <string>

#include "core/formats/polish/CTempFolder.h"
#include "gui/dialogs/CErrorLogDialog.h"
#include "gui/dialogs/CErrorLogTextBox.h"
#include "gui/dialogs/CSourceTextDialog.h"
#include "io/CErrorLog.h"
#include "io/CFileFormat.h"
#include "model/CMap.h"
#include "qt/DialogTestSupport.h"
#include "qt/RealInput.h"

namespace {

// Points of interest around one whose label the map compiler cannot code, enough of them
// that the source view scrolls.
std::string MapText(const std::string& name, const std::string& attachment) {
    const auto good = [](int i) {
        return "[RGN10]\r\nType=0x2f01\r\nLabel=Good " + std::to_string(i) + "\r\nOrigin0=(50.1,20.1)\r\n[END]\r\n\r\n";
    };
    std::string text = "[IMG ID]\r\nName=" + name + "\r\nLevels=2\r\nLevel0=24\r\nLevel1=22\r\n[END-IMG ID]\r\n\r\n";
    for (int i = 0; i < 10; ++i) text += good(i);
    text += "; bad one in " + name + "\r\n[RGN10]\r\nType=0x2f01\r\nLabel=Bad_label\r\nOrigin0=(50.2,20.2)\r\n[END]\r\n\r\n";
    for (int i = 10; i < 20; ++i) text += good(i);
    return text + attachment;
}

// 0-based line of the text that holds the offset.
int LineOfOffset(const std::string& text, size_t offset) {
    return static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
}

struct SSourceSeen {
    QString title;
    QString selected;
    int firstVisibleLine = -1;
    QString text;
};

class ErrorLogDialog : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegisterAllFileFormats(); }

    void SetUp() override {
        ErrorLog().ClearLog();
        mainPath = folder.Write("main.txt", MapText("main", ";@FILE,\"att.txt\",0,0\r\n"));
        attachedPath = folder.Write("att.txt", MapText("attached", ""));
        otherPath = folder.Write("other.txt", "line A\r\nline B\r\nline C\r\n");
        bool native = false;
        ASSERT_TRUE(LoadFile(mainPath, map, native));
        // Lines logged outside any load: without an offset, and with one but no source file.
        ErrorLog().Warning("Unknown file type.");
        ErrorLog().WarningAt(16, "Test warning without a source file.");
    }

    // The text box line that begins with the text.
    static int LineStartingWith(const CErrorLogDialog& dialog, const QString& start) {
        const QTextDocument& doc = *dialog.TextBox().document();
        for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
            if (b.text().startsWith(start)) return b.blockNumber();
        return -1;
    }

    // Double-clicks the line and reports what the source view showed, if it opened.
    static std::optional<SSourceSeen> DoubleClickLine(CErrorLogDialog& dialog, int line) {
        std::optional<SSourceSeen> seen;
        CModalWatcher watcher([&](QWidget& modal) {
            auto* source = qobject_cast<CSourceTextDialog*>(&modal);
            if (source == nullptr) return;
            seen = SSourceSeen{source->windowTitle(), source->TextBox().textCursor().selectedText(),
                               source->TextBox().FirstVisibleLine(), source->TextBox().toPlainText()};
        });
        auto& box = const_cast<CErrorLogTextBox&>(dialog.TextBox());
        QTextCursor cursor(box.document()->findBlockByNumber(line));
        cursor.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, 3);
        EXPECT_TRUE(RealInput::Activate(dialog));
        RealInput::DoubleClick(*box.viewport(), box.cursorRect(cursor).center());
        EXPECT_EQ(watcher.Seen(), seen.has_value());
        return seen;
    }

    CTempFolder folder;
    std::string mainPath, attachedPath, otherPath;
    CMap map;
};

}  // namespace

TEST_F(ErrorLogDialog, AWarningOpensItsOwnFileAtItsOffset) {
    CErrorLogDialog dialog(ErrorLog(), otherPath, 1250, nullptr);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    const QString sep(QChar::ParagraphSeparator);
    const auto warningAt = [](const std::string& text, const char* what) {
        return "WARNING (offset " + std::to_string(text.find(what)) + "): Label contains";
    };
    // The bad region's comment is shown sixth from the top.
    const std::string mainText = MapText("main", "");
    const int top = LineOfOffset(mainText, mainText.find("; bad")) - 5;
    ASSERT_EQ(top, LineOfOffset(MapText("attached", ""), MapText("attached", "").find("; bad")) - 5);
    const struct {
        std::string lineStart;
        const char* selected;  // with its line break; empty when nothing opens
        int firstVisibleLine;
    } cases[] = {
        {warningAt(mainText, "; bad one in main"), "; bad one in main", top},
        {warningAt(MapText("attached", ""), "; bad one in attached"), "; bad one in attached", top},
        // No source file recorded: the document's file.
        {"WARNING (offset 16): Test warning", "line C", 0},
        {"WARNING: Unknown file type.", "", 0},
        {"Loading attached file 'att.txt'...", "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lineStart);
        const int line = LineStartingWith(dialog, QString::fromStdString(c.lineStart));
        ASSERT_GE(line, 0) << "log:\n" << ErrorLog().Text();
        const auto seen = DoubleClickLine(dialog, line);
        if (*c.selected == '\0') {
            EXPECT_FALSE(seen);
            continue;
        }
        ASSERT_TRUE(seen);
        EXPECT_EQ(seen->title, "Source text");
        EXPECT_EQ(seen->selected, QString::fromUtf8(c.selected) + sep);
        EXPECT_EQ(seen->firstVisibleLine, c.firstVisibleLine);
    }
}

TEST_F(ErrorLogDialog, AFileThatIsGoneIsReportedInTheSourceView) {
    CErrorLogDialog dialog(ErrorLog(), folder.File("gone.txt"), 1250, nullptr);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    const auto seen = DoubleClickLine(dialog, LineStartingWith(dialog, "WARNING (offset 16)"));
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->text, "Can't open the file.");
}

TEST_F(ErrorLogDialog, ShowsEveryLineOfTheLogAndClosesOnEnterOrEscape) {
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        CErrorLogDialog dialog(ErrorLog(), mainPath, 1250, nullptr);
        EXPECT_EQ(dialog.windowTitle(), "Error log");
        EXPECT_EQ(dialog.TextBox().toPlainText().toStdString() + "", [] {
            std::string t = ErrorLog().Text();
            for (size_t p; (p = t.find("\r\n")) != std::string::npos;) t.replace(p, 2, "\n");
            return t;
        }());
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        ASSERT_TRUE(RealInput::Activate(dialog));
        ASSERT_TRUE(RealInput::TabTo(dialog.TextBox()));
        RealInput::Key(key);
        EXPECT_FALSE(dialog.isVisible()) << "key " << key;
    }
}

// A 1250 map attaching a 1251 map: what their warnings quote reads in each file's own
// code page, and our own UTF-8 texts stay as they are.
TEST_F(ErrorLogDialog, QuotedTextReadsInTheCodePageOfItsFile) {
    ErrorLog().ClearLog();
    const std::string header = "\r\nLevels=2\r\nLevel0=24\r\nLevel1=22\r\n[END-IMG ID]\r\n\r\n";
    const std::string polish = folder.Write(
        "pl.txt", "[IMG ID]\r\nName=pl\r\nCodePage=1250" + header + "[Wis\xb3" "a]\r\n[END]\r\n;@FILE,\"ru.txt\",0,0\r\n");
    const std::string russian = "[IMG ID]\r\nName=ru\r\nCodePage=1251" + header + "[\xcc\xee\xf1\xea\xe2\xe0]\r\n[END]\r\n";
    folder.Write("ru.txt", russian);
    CMap both;
    bool native = false;
    ASSERT_TRUE(LoadFile(polish, both, native));
    ErrorLog().Message("Grid \xc2\xb0");
    CErrorLogDialog dialog(ErrorLog(), polish, 1250, nullptr, OwnFileCodePages(both));
    const QString text = dialog.TextBox().toPlainText();
    EXPECT_TRUE(text.contains(QString::fromUtf8("'[Wisła]'"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QString::fromUtf8("'[Москва]'"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QString::fromUtf8("Grid °"))) << text.toStdString();
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    const int line = LineStartingWith(
        dialog, QString::fromUtf8("WARNING (offset " + std::to_string(russian.find("[\xcc")) + "): Unknown section type: '[Мос"));
    ASSERT_GE(line, 0) << text.toStdString();
    const auto seen = DoubleClickLine(dialog, line);
    ASSERT_TRUE(seen);
    EXPECT_TRUE(seen->text.contains(QString::fromUtf8("[Москва]"))) << seen->text.toStdString();
}
