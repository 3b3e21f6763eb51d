// The text tool driven as a user drives it: Tools -> Text, a click on the
// grid, real key presses to the widget with the focus. The font is a fixed
// one, so the squares a character takes are known.
#include <QApplication>
#include <QFontMetricsF>
#include <QPushButton>
#include <QTest>

#include "GridMouseFixture.h"
#include "editing/TextRender.h"
#include "editing/TextTool.h"
#include "editing/TextWindow.h"

namespace {

using gemo::Cmd;
using testsupport::GridMouseTest;
using testsupport::Sq;

// A fixed-width font, so advanceOf can predict how many columns each character takes.
const QString kFixedFont = QStringLiteral("DejaVu Sans Mono");

// Columns a character of the fixed font at text height `size` advances the cursor.
int advanceOf(QChar c, int size) {
    // The pixel size is one less than the text height.
    QFont f(kFixedFont);
    f.setPixelSize(size - 1);
    // The advance is rounded to the nearest pixel and one column is added. For example, an advance
    // of 5.4 px gives 5 + 1 = 6 columns.
    return static_cast<int>(std::nearbyint(QFontMetricsF(f).horizontalAdvance(QString(c)))) + 1;
}

// Counts only the records whose IsDeleted is zero; flagged records are skipped.
int liveCount(const gemo::Pattern& p) {
    int n = 0;
    for (const gemo::StitchRecord& r : p.stitches()) n += r.IsDeleted == 0;
    return n;
}

TEST(TextRenderTest, SpaceAdvancesWithoutStitchesAndLettersStayInTheirSquares) {
    gemo::Pattern text;
    text.Initialize(60, 40, 7, 7);
    const gemo::TextFont font{kFixedFont, 12, false, false};
    int16_t column = 5;
    gemo::CharacterRect rect;
    // A space is rendered without placing any stitch, yet it still moves the column on by its
    // advance.
    ASSERT_EQ(gemo::RenderCharacter(u' ', font, text, column, 3, gemo::STITCH_TENT, 2, rect),
              gemo::RenderResult::Rendered);
    EXPECT_EQ(column, 5 + advanceOf(u' ', 12));
    EXPECT_EQ(text.StitchCount(), 0);

    const int16_t start = column;
    ASSERT_EQ(gemo::RenderCharacter(u'H', font, text, column, 3, gemo::STITCH_CUSTOM, 2, rect),
              gemo::RenderResult::Rendered);
    EXPECT_EQ(column, start + advanceOf(u'H', 12));
    ASSERT_GT(text.StitchCount(), 10);
    // The reported rectangle starts at the column and row the character was given.
    EXPECT_EQ(rect.Left, start);
    EXPECT_EQ(rect.Top, 3);
    for (const gemo::StitchRecord& r : text.stitches()) {
        EXPECT_EQ(r.StitchType, gemo::STITCH_TENT);  // the custom stitch type draws tent stitches
        EXPECT_EQ(r.PalIndex, 2);
        // A tent stitch made in square (c, r) runs from (c - 1, r) to (c, r - 1).
        EXPECT_GT(r.EndX, start);
        // Every stitch stays inside the character's rectangle, from just right of its left column
        // to its Right, and from row 3 to its Bottom.
        EXPECT_LE(r.EndX, rect.Right);
        EXPECT_GE(r.StartY, 3);
        EXPECT_LE(r.StartY, rect.Bottom);
    }
    // An H of height 12 stands about 12 rows tall on two legs.
    EXPECT_GE(rect.Bottom - 3, 6);
    EXPECT_LE(rect.Bottom - 3, 12);
}

TEST(TextRenderTest, FrenchKnotsSitInTheMiddleOfTheirSquaresAndTooWideCharactersAddNothing) {
    gemo::Pattern text;
    text.Initialize(12, 20, 7, 7);
    const gemo::TextFont font{kFixedFont, 10, true, false};
    int16_t column = 1;
    gemo::CharacterRect rect;
    ASSERT_EQ(gemo::RenderCharacter(u'o', font, text, column, 1, gemo::STITCH_FKNOT, 1, rect),
              gemo::RenderResult::Rendered);
    ASSERT_GT(text.StitchCount(), 0);
    for (const gemo::StitchRecord& r : text.stitches()) {
        EXPECT_EQ(r.StitchType, gemo::STITCH_FKNOT);
        // Zone 5 is the middle of a square, where every knot is expected.
        EXPECT_EQ(r.StartGP, 5);
    }
    const int32_t before = text.StitchCount();
    column = 10;  // the character would reach past column 12
    // A character that would pass the pattern's right edge is refused as a whole.
    EXPECT_EQ(gemo::RenderCharacter(u'W', font, text, column, 1, gemo::STITCH_TENT, 1, rect),
              gemo::RenderResult::TooWide);
    // On TooWide, neither the column nor the pattern changes.
    EXPECT_EQ(column, 10);
    EXPECT_EQ(text.StitchCount(), before);
}

class TextToolTest : public GridMouseTest {
protected:
    // An 80 x 60 grid leaves room for the lines of 10-row text the tests type.
    void prepare() override { app.pattern->Initialize(80, 60, 7, 7); }
    void SetUp() override {
        GridMouseTest::SetUp();
        // The window is made active so the key clicks below reach a focused widget.
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        window->run(Cmd::ToolsText);
        ASSERT_EQ(window->drawMode(), gemo::DRAWMODE_TEXT);
        ASSERT_NE(tool().window(), nullptr);
        // A fixed font at height 10 makes advanceOf(c, 10) match what the tool renders.
        tool().font() = {kFixedFont, 10, false, false};
    }
    gemo::TextTool& tool() { return window->textTool(); }
    // Keys go to the widget that has the focus, or to the main window when none does.
    QWidget* target() { return QApplication::focusWidget() ? QApplication::focusWidget() : window.get(); }
    void key(Qt::Key k) { QTest::keyClick(target(), k); }
    void type(const char* text) { QTest::keyClicks(target(), text); }
    // Press and release in the same square at zone 5, so no drag takes place.
    void click(int16_t col, int16_t row) {
        press(Qt::LeftButton, {col, row, 5});
        release(Qt::LeftButton, {col, row, 5});
    }
    // Returns 0 once there is no text pattern, as after the text has been written.
    int textStitches() { return tool().textPattern() ? liveCount(*tool().textPattern()) : 0; }
};

TEST_F(TextToolTest, TypedTextFloatsOverTheGridUntilEscWritesItAsOneUndoStep) {
    click(3, 4);
    EXPECT_TRUE(tool().entryActive());
    EXPECT_EQ(tool().cursorColumn(), 3);
    EXPECT_EQ(tool().cursorRow(), 4);
    type("Hi");
    // The cursor has moved on by the advance of 'H' plus the advance of 'i'.
    EXPECT_EQ(tool().cursorColumn(), 3 + advanceOf(u'H', 10) + advanceOf(u'i', 10));
    const int typed = textStitches();
    EXPECT_GT(typed, 10);
    EXPECT_EQ(liveCount(*app.pattern), 0);  // not in the design yet
    EXPECT_TRUE(tool().cursorShown());

    // Escape writes the floating text into the design as one step, closes the text window and
    // returns to stitch mode.
    key(Qt::Key_Escape);
    EXPECT_FALSE(tool().entryActive());
    EXPECT_EQ(tool().window(), nullptr);
    EXPECT_EQ(window->drawMode(), gemo::DRAWMODE_STITCHES);
    EXPECT_EQ(liveCount(*app.pattern), typed);
    EXPECT_TRUE(imageIsUpToDate());
    EXPECT_EQ(undoCaption(), QStringLiteral("Undo Text"));
    window->run(Cmd::EditUndo);
    EXPECT_EQ(liveCount(*app.pattern), 0);
}

TEST_F(TextToolTest, BackspaceAfterEnterTakesTheLastCharacterOfThePreviousLine) {
    click(5, 2);
    type("AB");
    const int16_t bColumn = static_cast<int16_t>(5 + advanceOf(u'A', 10));
    // Renders an 'A' alone at the same place in a scratch pattern, to learn how many stitches the
    // line should keep once 'B' is gone.
    const int afterA = [&] {
        gemo::Pattern p;
        p.Initialize(80, 60, 7, 7);
        int16_t c = 5;
        gemo::CharacterRect r;
        gemo::RenderCharacter(u'A', tool().font(), p, c, 2, gemo::STITCH_TENT, 1, r);
        return liveCount(p);
    }();
    key(Qt::Key_Return);
    EXPECT_EQ(tool().cursorColumn(), 5);
    // Enter moves down by the text height (row 2 to row 12) and back to the line's start column,
    // 5.
    EXPECT_EQ(tool().cursorRow(), 12);
    key(Qt::Key_Backspace);
    // Backspace at the start of an empty line goes back to the previous line and removes its last
    // character, 'B'. The cursor ends where 'B' began.
    EXPECT_EQ(tool().cursorColumn(), bColumn);
    EXPECT_EQ(tool().cursorRow(), 2);
    EXPECT_EQ(tool().characters().size(), 1u);
    EXPECT_EQ(textStitches(), afterA);
    // The next character goes where B was; the line now starts there.
    type("C");
    EXPECT_EQ(tool().characters().back().Left, bColumn);
    // Enter now returns to bColumn, not 5.
    key(Qt::Key_Return);
    EXPECT_EQ(tool().cursorColumn(), bColumn);
    EXPECT_EQ(tool().cursorRow(), 12);
}

TEST_F(TextToolTest, SpacesArrowsAndEnterOnTheLastLines) {
    click(10, 52);
    key(Qt::Key_Space);
    // Only the cursor moves; a space adds no stitch.
    EXPECT_EQ(tool().cursorColumn(), 10 + advanceOf(u' ', 10));
    EXPECT_EQ(textStitches(), 0);
    key(Qt::Key_Return);  // 52 + 10 is not above the 60 rows: nothing happens
    EXPECT_EQ(tool().cursorRow(), 52);
    key(Qt::Key_Up);
    key(Qt::Key_Left);
    // Up and Left each move the cursor by one square.
    EXPECT_EQ(tool().cursorRow(), 51);
    EXPECT_EQ(tool().cursorColumn(), 10 + advanceOf(u' ', 10) - 1);
    click(1, 1);
    key(Qt::Key_Up);  // off the pattern: the cursor stays
    key(Qt::Key_Left);
    EXPECT_EQ(tool().cursorColumn(), 1);
    EXPECT_EQ(tool().cursorRow(), 1);
}

TEST_F(TextToolTest, AClickAndLeavingTheToolWriteTheText) {
    click(3, 3);
    type("x");
    const int first = textStitches();
    ASSERT_GT(first, 0);
    click(30, 20);  // commits before the cursor moves
    // The text typed before the click is now in the design, and the text pattern is empty again.
    EXPECT_EQ(liveCount(*app.pattern), first);
    EXPECT_EQ(textStitches(), 0);
    EXPECT_EQ(tool().cursorColumn(), 30);
    type("x");
    // Leaving the tool for another draw mode writes the pending text.
    window->run(Cmd::DrawModeEditBox);
    // The same 'x' in the same font adds the same number of stitches again.
    EXPECT_EQ(liveCount(*app.pattern), 2 * first);
    EXPECT_FALSE(tool().entryActive());
    EXPECT_EQ(window->drawMode(), gemo::DRAWMODE_EDITBOX);
    EXPECT_TRUE(imageIsUpToDate());
}

TEST_F(TextToolTest, TheTextWindowsCloseButtonEndsTheTool) {
    click(3, 3);
    type("l");
    QTest::mouseClick(tool().window()->cmdClose, Qt::LeftButton);
    // The close button writes the text and leaves the tool, as Escape does.
    EXPECT_EQ(window->drawMode(), gemo::DRAWMODE_STITCHES);
    EXPECT_GT(liveCount(*app.pattern), 0);
    EXPECT_EQ(tool().window(), nullptr);
}

}  // namespace
