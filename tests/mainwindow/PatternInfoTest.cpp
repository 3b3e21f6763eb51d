// The pattern information dialog: its checks and unit switches, New through
// it, and Pattern Info on the open design with its undo step.
#include <QComboBox>
#include <QImage>
#include <QTemporaryDir>
#include <QUrl>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QLocale>
#include <QTest>
#include <QRadioButton>
#include <QAction>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include "MainWindowFixture.h"
#include "support/UserInput.h"
#include "exchange/patterninfo/InstructionsToolbar.h"
#include "print/RtfText.h"
#include "model/Undo.h"
#include "support/BaitPicture.h"

namespace {

using gemo::Cmd;
using gemo::MsgAnswer;
using gemo::PatternInfoDialog;
using testsupport::MainWindowTest;

// Types the three size boxes as a user would and presses nothing; the mesh goes only into the
// horizontal cloth count's edit text, yet after an accepted change
// PatternInfoResizesAndDescribesWithUndo finds both stored counts at 14, so the dialog applies
// this one mesh in both directions.
void fillSize(PatternInfoDialog& d, const QString& width, const QString& height, const QString& mesh) {
    d.txtWidth->setText(width);
    d.txtHeight->setText(height);
    d.cmbClothCountX->setEditText(mesh);
}

// In every case pressOk must return false, focus must land on the box at fault, exactly one error
// box titled "Pattern Information" must appear, and the design must stay 40 wide.
TEST_F(MainWindowTest, PatternInfoRefusesASizeThatIsNoSize) {
    struct Case {
        const char* name;
        bool units;
        QString width, height, mesh;
        std::string message;
        // Index into the three-widget vector built inside the script.
        int box;  // 0 width, 1 height, 2 mesh
    };
    // For the last case the width is a length: at mesh 7, .010 inch is 0.010 × 7 = 0.07 squares,
    // and .010 cm is fewer still, so it rounds to no column.
    const std::vector<Case> cases = {
        {"width 0", false, "0", "20", "7", "Your pattern width is invalid.", 0},
        {"empty height", false, "20", "", "7", "Your pattern height is invalid.", 1},
        {"mesh 0", false, "20", "20", "0", "Your horizontal Canvas Mesh is invalid.", 2},
        // A length shorter than half a square would make a design without columns.
        {"length under one square", true, ".010", "2.000", "7", "Your pattern width is invalid.", 0},
    };
    for (const Case& c : cases) {
        // A fresh 40 x 40 design for each case, so the width check after the dialog compares
        // against a known value.
        app.pattern->Initialize(40, 40, 7, 7);
        // Cleared so that "exactly one message" counts only this case's messages.
        messages.calls.clear();
        QWidget* expectedFocus = nullptr;
        // The script runs while Cmd::PatternInfo shows the dialog; capturing c and expectedFocus
        // by reference is sound because run returns within the same loop pass.
        patternInfo->script = [&](PatternInfoDialog& d) {
            // Lengths are switched on before typing, so the width is read as a length and not as a
            // count of squares.
            if (c.units) d.showUnits(true);
            fillSize(d, c.width, c.height, c.mesh);
            expectedFocus = std::vector<QWidget*>{d.txtWidth, d.txtHeight, d.cmbClothCountX}[c.box];
            EXPECT_FALSE(d.pressOk()) << c.name;
            EXPECT_EQ(d.focusWidget(), expectedFocus) << c.name;
        };
        window->run(Cmd::PatternInfo);
        ASSERT_EQ(messages.calls.size(), 1u) << c.name;
        EXPECT_EQ(messages.calls[0].text, c.message) << c.name;
        EXPECT_EQ(messages.calls[0].title, "Pattern Information") << c.name;
        EXPECT_EQ(messages.calls[0].icon, gemo::MsgIcon::Error) << c.name;
        // A refused size leaves the design as it was.
        EXPECT_EQ(app.pattern->GetPatternWidth(), 40) << c.name;
    }
}

// At mesh 7, 70 squares are 70 / 7 = 10 inches, or 10 × 2.54 = 25.400 cm, shown with three
// decimals; switching back must give exactly 70 and 14 again.
TEST_F(MainWindowTest, PatternInfoSwitchesBetweenLengthAndSquares) {
    struct Case {
        std::string units;
        QString length;
    };
    for (const Case& c : std::vector<Case>{{"inches", "10.000"}, {"Centimeters", "25.400"}}) {
        // The unit option is read when converting; both spellings are used exactly as written.
        gemo::options().Units = c.units;
        // Built directly, not through the menu, so no script is involved and the radio buttons can
        // be clicked in code.
        PatternInfoDialog d(*app.pattern, PatternInfoDialog::Mode::Edit, {});
        fillSize(d, "70", "14", "7");
        // Checking the units button is what triggers the conversion of the typed squares.
        d.optUnits->setChecked(true);
        EXPECT_EQ(d.txtWidth->text(), c.length) << c.units;
        EXPECT_TRUE(d.unitsShown()) << c.units;
        d.optStitches->setChecked(true);
        EXPECT_EQ(d.txtWidth->text(), "70") << c.units;
        EXPECT_EQ(d.txtHeight->text(), "14") << c.units;
    }
    // An invalid size keeps the squares.
    PatternInfoDialog d(*app.pattern, PatternInfoDialog::Mode::Edit, {});
    // With an empty mesh there is nothing to divide by, so the switch to lengths is refused: the
    // squares button is checked again and the width still reads 70.
    fillSize(d, "70", "14", "");
    d.optUnits->setChecked(true);
    EXPECT_FALSE(d.unitsShown());
    EXPECT_TRUE(d.optStitches->isChecked());
    EXPECT_EQ(d.txtWidth->text(), "70");
}

// With OK, New replaces the loaded 50 x 50 design with an empty, unnamed, unchanged 60 x 45 one at
// mesh 10 and clears the undo history; with Cancel, Old.GMP, its window title and its "Flip" undo
// step all stay.
TEST_F(MainWindowTest, NewMakesTheDesignTheDialogDescribes) {
    for (const bool ok : {true, false}) {
        // The Cancel branch's expectations show this file holds a 50 x 50 design at mesh 7 with
        // one stitch.
        const std::string path = writePattern("Old.GMP", 50);
        window->LoadPatternFile(QString::fromStdString(path));
        // A committed step lets the test see whether New clears the undo history.
        app.undo->BeginUndo(gemo::UNDO_SNAPSHOT, "Flip");
        app.undo->CommitUndo();
        const QString before = title();
        // The default author must be filled into a new design's dialog.
        gemo::options().Author = "Default author";
        patternInfo->script = [&](PatternInfoDialog& d) {
            EXPECT_EQ(d.mode(), PatternInfoDialog::Mode::NewDesign);
            EXPECT_EQ(d.txtAuthor->text(), "Default author");
            // The New dialog starts at a width of 28, not the open design's 50.
            EXPECT_EQ(d.txtWidth->text(), "28");
            fillSize(d, "60", "45", "10");
            d.txtTitle->setText("Caf\u00e9");
            if (ok) d.pressOk();
            else d.reject();
        };
        window->run(Cmd::FileNew);
        const gemo::Pattern& p = *app.pattern;
        EXPECT_EQ(p.GetPatternWidth(), ok ? 60 : 50) << ok;
        EXPECT_EQ(p.GetPatternHeight(), ok ? 45 : 50) << ok;
        EXPECT_EQ(p.GetPatternClothCountY(), ok ? 10 : 7) << ok;
        // A new design starts without stitches.
        EXPECT_EQ(p.StitchCount(), ok ? 0 : 1) << ok;
        // The title is stored as the single byte 0xE9 for the accented letter, a one-byte encoding
        // and not UTF-8's two bytes.
        EXPECT_EQ(p.Title, ok ? "Caf\xe9" : "") << ok;
        EXPECT_EQ(p.FileName, ok ? "" : path) << ok;
        EXPECT_FALSE(p.IsChanged()) << ok;
        // After OK the title is the one for a design without a file name.
        EXPECT_EQ(title(), ok ? gemo::MainWindow::titleFor({}) : before) << ok;
        EXPECT_EQ(undoCaption(), ok ? "Undo" : "Undo Flip") << ok;
    }
}

// Shrinking to 30 wide would drop the stitch at column 35, so a question is asked: Yes applies
// everything, No keeps the dialog open and the test cancels it; enlarging asks nothing. In all
// three cases an undo step named "Change Pattern Info" is expected afterwards, and undoing brings
// back 40 wide, two stitches and vertical mesh 10.
TEST_F(MainWindowTest, PatternInfoResizesAndDescribesWithUndo) {
    struct Case {
        const char* name;
        QString width, height;
        // Queued answers for the message box, given out in order; empty when no question is
        // expected.
        std::vector<MsgAnswer> answers;  // to the resize question
        bool asked, changed;
        int16_t endWidth;
        int32_t stitches;
    };
    const std::vector<Case> cases = {
        {"shrinking, yes", "30", "40", {MsgAnswer::Yes}, true, true, 30, 1},
        {"shrinking, no", "30", "40", {MsgAnswer::No}, true, false, 40, 2},
        {"enlarging", "50", "45", {}, false, true, 50, 2},
    };
    for (const Case& c : cases) {
        gemo::Pattern& p = *app.pattern;
        // The horizontal and vertical meshes differ (7 and 10), so the test can see the vertical
        // one become 14.
        p.Initialize(40, 40, 7, 10);
        p.SetStitchByType(gemo::STITCH_TENT, 5, 5, 5, 1);
        // Column 35 lies outside a 30-wide design and column 5 inside, so accepting the shrink
        // leaves one stitch.
        p.SetStitchByType(gemo::STITCH_TENT, 35, 5, 5, 1);
        // The instructions are not edited in the dialog and must come through unchanged in every
        // case.
        p.Instructions = "{\\rtf1 Stitch the border first.}";
        // Cleared so that IsChanged afterwards reflects only what the dialog did.
        p.SetChanged(false);
        messages.calls.clear();
        messages.answers.assign(c.answers.begin(), c.answers.end());
        patternInfo->script = [&](PatternInfoDialog& d) {
            EXPECT_EQ(d.txtWidth->text(), "40") << c.name;
            EXPECT_EQ(d.cmbClothCountX->currentText(), "7") << c.name;
            fillSize(d, c.width, c.height, "14");
            d.txtAuthor->setText("Ann");
            // pressOk reports whether the change went through; after No it returns false.
            EXPECT_EQ(d.pressOk(), c.changed) << c.name;
            // Answering no leaves the dialog open with what was entered.
            if (!c.changed) {
                EXPECT_EQ(d.txtWidth->text(), c.width) << c.name;
                d.reject();
            }
        };
        window->run(Cmd::PatternInfo);
        EXPECT_EQ(messages.calls.size(), c.asked ? 1u : 0u) << c.name;
        if (c.asked) {
            EXPECT_EQ(messages.calls[0].text,
                      "Warning! By resizing your pattern, you will lose any stitches which are outside the new "
                      "pattern area\n\nAre  you sure you wish to resize the pattern?")
                << c.name;
        }
        EXPECT_EQ(p.GetPatternWidth(), c.endWidth) << c.name;
        EXPECT_EQ(p.StitchCount(), c.stitches) << c.name;
        EXPECT_EQ(p.GetPatternClothCountX(), c.changed ? 14 : 7) << c.name;
        EXPECT_EQ(p.GetPatternClothCountY(), c.changed ? 14 : 10) << c.name;
        EXPECT_EQ(p.Author, c.changed ? "Ann" : "") << c.name;
        EXPECT_EQ(p.Instructions, "{\\rtf1 Stitch the border first.}") << c.name;
        EXPECT_EQ(p.IsChanged(), c.changed) << c.name;
        // Even the refused case expects this caption.
        EXPECT_EQ(undoCaption(), "Undo Change Pattern Info") << c.name;

        // Undo must restore the width, the stitches and the vertical mesh.
        window->run(Cmd::EditUndo);
        EXPECT_EQ(p.GetPatternWidth(), 40) << c.name;
        EXPECT_EQ(p.StitchCount(), 2) << c.name;
        EXPECT_EQ(p.GetPatternClothCountY(), 10) << c.name;
    }
}

// Plain stored instructions show as plain text; once the editor holds formatted text, OK stores
// RTF that reads back with the same words and a bold first word.
TEST_F(MainWindowTest, EditedInstructionsAreStoredAsRtf) {
    gemo::Pattern& p = *app.pattern;
    p.Instructions = "plain";
    patternInfo->script = [](PatternInfoDialog& d) {
        EXPECT_EQ(d.rtxtInstructions->toPlainText(), "plain");
        d.rtxtInstructions->selectAll();
        // Inserting over the full selection replaces the whole text.
        d.rtxtInstructions->textCursor().insertHtml("<b>Bold</b> start");
        d.pressOk();
    };
    window->run(Cmd::PatternInfo);
    // rfind with a start position of 0 is a starts-with test.
    ASSERT_EQ(p.Instructions.rfind("{\\rtf1", 0), 0u) << p.Instructions;
    QTextDocument reread;
    gemo::ReadRtf(QByteArray::fromStdString(p.Instructions), reread);
    EXPECT_EQ(reread.toPlainText(), "Bold start");
    // The first fragment of the first block is "Bold"; any weight of at least Bold passes.
    EXPECT_TRUE(QTextCursor(reread.findBlock(0)).block().begin().fragment().charFormat().fontWeight() >=
                QFont::Bold);
}

// Old HTML instructions that name a picture, and HTML put into the editor as
// a paste puts it, show without the picture: the editor reads no file a text
// names.
TEST_F(MainWindowTest, InstructionsShowNoPicturesTheyName) {
    QTemporaryDir dir;
    // The helper writes a picture into the temporary folder and returns its path; the assertion
    // stops the test if no path comes back.
    const QString picture = testsupport::writeBaitPicture(dir);
    ASSERT_FALSE(picture.isEmpty());
    const QString img = "<img src=\"" + picture + "\">";
    app.pattern->Instructions = ("<html><body><p>a" + img + "b</p></body></html>").toStdString();
    int shown = 0;
    patternInfo->script = [&](PatternInfoDialog& d) {
        ++shown;
        QTextDocument* doc = d.rtxtInstructions->document();
        // An image placeholder character may stay in the text; only the letters around it must be
        // there.
        EXPECT_EQ(doc->toPlainText().remove(QChar::ObjectReplacementCharacter), "ab");
        d.rtxtInstructions->textCursor().insertHtml(img);
        // The document stays short, so no picture was laid out.
        EXPECT_LT(doc->size().height(), 200);
        // The picture's file URL must not have been loaded as an image resource.
        EXPECT_FALSE(doc->resource(QTextDocument::ImageResource, QUrl::fromLocalFile(picture)).isValid());
    };
    window->run(Cmd::PatternInfo);
    // The script ran once, so the dialog was shown exactly once.
    EXPECT_EQ(shown, 1);
}

// Plain text of about 30,000 bytes in many short lines: as RTF it needs more
// than the 32,767 bytes a pattern file's text holds.
std::string plainNearTheLimit() {
    // Each line is about 27 to 35 bytes ("Row 1: two tent, one knot\r\n" is 27), and the loop
    // stops at the first length of at least 30,000, so the text exceeds that limit by less than
    // one line.
    std::string text;
    for (int row = 1; text.size() < 30000; ++row) text += "Row " + std::to_string(row) + ": two tent, one knot\r\n";
    return text;
}

// Pattern Info opened from the menu with the Instructions tab shown and the
// caret at the end of the text, as a user would get there.
class PatternInfoInstructionsTest : public MainWindowTest {
protected:
    // Opens Pattern Info through the Tools menu and runs the script inside the shown dialog once
    // the editor has focus and the caret is at the end; the shown counter checks that the dialog
    // appeared exactly once.
    void openInstructions(std::function<void(PatternInfoDialog&)> script) {
        int shown = 0;
        patternInfo->script = [&](PatternInfoDialog& d) {
            ++shown;
            userinput::activate(&d);
            userinput::clickTab(d.tbsPatternInfo, "Instructions");
            userinput::clickOn(d.rtxtInstructions);
            // A failed ASSERT here returns only from the lambda, skipping the script; the counter
            // check still runs.
            ASSERT_EQ(userinput::focus(), d.rtxtInstructions);
            // Ctrl+End moves the caret to the end, so typed text is appended.
            QTest::keyClick(userinput::focus(), Qt::Key_End, Qt::ControlModifier);
            script(d);
        };
        userinput::activate(window.get());
        userinput::clickMenu(*window, {"Tools", "Pattern Info"});
        EXPECT_EQ(shown, 1);
    }
};

// Instructions that are only opened keep their exact bytes in any format, even when RTF would no
// longer fit the file; instructions that are typed into become RTF with the typed words at the
// end, and italic from HTML survives.
TEST_F(PatternInfoInstructionsTest, InstructionsOnlyLookedAtKeepTheirBytesAndEditedOnesBecomeRtf) {
    const std::string html =
        "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0//EN\"><html><body><p><i>Old</i> notes</p></body></html>";
    struct Case {
        const char* name;
        std::string stored;
        // An empty string means nothing is typed, which is the test's check after the dialog
        // closes.
        const char* typed;  // at the end of the text; nothing when only looked at
        bool italic;        // the first word, once edited
    };
    const std::vector<Case> cases = {
        {"plain, looked at", "Old notes\r\nsecond line", "", false},
        {"HTML, looked at", html, "", false},
        {"RTF, looked at", "{\\rtf1\\ansi Old notes}", "", false},
        // As RTF these would no longer fit the file.
        {"plain near the limit, looked at", plainNearTheLimit(), "", false},
        {"plain, edited", "Old notes", " too", false},
        {"HTML, edited", html, " too", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gemo::Pattern& p = *app.pattern;
        p.Instructions = c.stored;
        openInstructions([&](PatternInfoDialog& d) {
            QTest::keyClicks(userinput::focus(), c.typed);
            userinput::click(d.cmdOK);
            EXPECT_TRUE(d.okPressed());
        });
        if (*c.typed == 0) {
            // Compared with EXPECT_TRUE so that a failure prints only the size and the first 60
            // bytes, not all 30,000.
            EXPECT_TRUE(p.Instructions == c.stored) << p.Instructions.size() << " bytes: " << p.Instructions.substr(0, 60);
            continue;
        }
        ASSERT_EQ(p.Instructions.rfind("{\\rtf1", 0), 0u) << p.Instructions;
        QTextDocument reread;
        gemo::ReadRtf(QByteArray::fromStdString(p.Instructions), reread);
        EXPECT_EQ(reread.toPlainText(), "Old notes too");
        // The first fragment of the first block, that is, the word "Old".
        EXPECT_EQ(reread.begin().begin().fragment().charFormat().fontItalic(), c.italic);
    }
}

// One extra character at the end pushes the stored RTF past 32,767 bytes; OK must then show one
// message, keep the dialog open on the Instructions tab with the editor focused, and after Cancel
// leave both the instructions and the title as they were.
TEST_F(PatternInfoInstructionsTest, InstructionsTooLongForTheFileAreReportedAndTheDialogStaysOpen) {
    gemo::Pattern& p = *app.pattern;
    const std::string stored = plainNearTheLimit();
    p.Instructions = stored;
    p.Title = "Sampler";
    std::string expectedSize;
    openInstructions([&](PatternInfoDialog& d) {
        QTest::keyClicks(userinput::focus(), "!");
        // The bytes OK would store, measured so the expected message can quote their count.
        const size_t size = gemo::StoreInstructions(*d.rtxtInstructions->document()).size();
        ASSERT_GT(size, 32767u);
        // English grouping gives a size such as 35000 as "35,000", matching the message's
        // "32,767".
        expectedSize = QLocale(QLocale::English).toString(static_cast<qulonglong>(size)).toStdString();
        // A title change on the other tab must be dropped along with everything else.
        userinput::clickTab(d.tbsPatternInfo, "Pattern Info");
        userinput::click(d.txtTitle);
        userinput::typeOver("Big sampler");
        userinput::click(d.cmdOK);
        EXPECT_TRUE(d.isVisible());
        EXPECT_FALSE(d.okPressed());
        // Back at the instructions, so they can be shortened.
        EXPECT_EQ(d.tbsPatternInfo->currentIndex(), 1);
        EXPECT_EQ(userinput::focus(), d.rtxtInstructions);
        userinput::click(d.cmdCancel);
    });
    ASSERT_EQ(messages.calls.size(), 1u);
    EXPECT_EQ(messages.calls[0].text, "The instructions take " + expectedSize +
                                          " bytes as stored, but a pattern file holds at most 32,767. Please "
                                          "shorten them.");
    EXPECT_EQ(messages.calls[0].title, "Pattern Information");
    EXPECT_TRUE(p.Instructions == stored) << p.Instructions.size() << " bytes: " << p.Instructions.substr(0, 60);
    EXPECT_EQ(p.Title, "Sampler");
}

TEST_F(PatternInfoInstructionsTest, ADesignWhoseInstructionsDoNotFitTheFileIsNotSaved) {
    // Instructions longer than a file holds can come from a program that
    // writes the design directly; saving must not cut them.
    const std::string path = writePattern("Long.GMP");
    window->LoadPatternFile(QString::fromStdString(path));
    // Snapshot of the file's bytes, so the check after saving shows the file was left untouched.
    const std::vector<unsigned char> before = testsupport::readBytes(path);
    gemo::Pattern& p = *app.pattern;
    // Too long for the file, and set directly rather than through the dialog, which would refuse
    // it.
    p.Instructions = std::string(40000, 'x');
    // Marked as changed so Save has something to write.
    p.SetChanged(true);
    userinput::activate(window.get());
    userinput::clickMenu(*window, {"File", "Save"});
    EXPECT_TRUE(testsupport::readBytes(path) == before) << "the file was written";
    ASSERT_EQ(messages.calls.size(), 1u);
    EXPECT_EQ(messages.calls[0].text, "error saving pattern: 321\nThe instructions take 40,000 bytes, but a pattern "
                                      "file holds at most 32,767 in a text; nothing was saved: " + path);
    // A failed save leaves the design changed and its instructions uncut.
    EXPECT_TRUE(p.IsChanged());
    EXPECT_EQ(p.Instructions.size(), 40000u);
}

TEST_F(MainWindowTest, AFontSizeOfZeroGivesBackThePreviousSize) {
    PatternInfoDialog d(*app.pattern, PatternInfoDialog::Mode::Edit, {});
    // The combo box has the focus, not its line edit.
    QComboBox* box = d.toolbar->cmbTBFontSize;
    // The events are sent straight to the combo box, with no real focus change.
    QFocusEvent in(QEvent::FocusIn), out(QEvent::FocusOut);
    d.toolbar->cmbTBFontSize->setEditText("12");
    // On gaining focus the box records 12 as the size to return to.
    QCoreApplication::sendEvent(box, &in);
    d.toolbar->cmbTBFontSize->setEditText("0");
    // On losing focus the 0 is refused with a message and the recorded 12 comes back.
    QCoreApplication::sendEvent(box, &out);
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"Invalid Font Size"});
    EXPECT_EQ(d.toolbar->cmbTBFontSize->currentText(), "12");
}

TEST_F(MainWindowTest, TheFormattingBarFollowsTheSelection) {
    struct Case {
        const char* name;
        // In document positions, "Bold plain" takes 0 to 9, the paragraph break 10, and "Centre"
        // 11 to 16.
        int from, to;  // selected characters of "Bold plain|Centre"
        bool bold;
        const char* alignButton;  // "" when none is pressed
        // Empty when the selection mixes sizes; the plain centred text reads 10.
        QString size;
    };
    const std::vector<Case> cases = {
        {"bold word", 0, 4, true, "LEFTJUSTIFY", "12"},
        {"bold and plain", 2, 8, false, "LEFTJUSTIFY", ""},
        {"centred paragraph", 12, 15, false, "CENTERJUSTIFY", "10"},
        {"both paragraphs", 0, 15, false, "", ""},
    };
    PatternInfoDialog d(*app.pattern, PatternInfoDialog::Mode::Edit, {});
    // Only "Bold" is bold and 12 pt, and only the second paragraph is centred.
    d.rtxtInstructions->setHtml("<p><b style='font-size:12pt'>Bold</b> plain</p><p align=center>Centre</p>");
    for (const Case& c : cases) {
        QTextCursor cursor(d.rtxtInstructions->document());
        cursor.setPosition(c.from);
        cursor.setPosition(c.to, QTextCursor::KeepAnchor);
        // Setting the editor's cursor is what makes the bar update.
        d.rtxtInstructions->setTextCursor(cursor);
        EXPECT_EQ(d.toolbar->button("BOLD")->isChecked(), c.bold) << c.name;
        for (const char* key : {"LEFTJUSTIFY", "CENTERJUSTIFY", "RIGHTJUSTIFY"})
            EXPECT_EQ(d.toolbar->button(key)->isChecked(), QString(key) == c.alignButton) << c.name << key;
        EXPECT_EQ(d.toolbar->cmbTBFontSize->currentText(), c.size) << c.name;
    }
    // Pressing a button formats the selection.
    d.toolbar->button("ITALIC")->trigger();
    EXPECT_TRUE(d.rtxtInstructions->textCursor().charFormat().fontItalic());
}

}  // namespace
