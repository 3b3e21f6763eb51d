/*
 * Checks the numeric key filter in two forms. One is the pure NumericKeyFilter function, which
 * decides a single key from the text, selection, caret and digit limits and returns the key if it
 * passes or 0 if it is swallowed. The other is NumericKeyEventFilter, installed on a QLineEdit,
 * which also refuses whole inserted texts that break the limits. Limits count characters before
 * and after the decimal point. A limit of -1 before the point means unlimited, and 0 or less after
 * it forbids the point.
 */
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include "app/NumericKeyFilter.h"

using namespace gemo;

TEST(NumericKeyFilter, DecidesEachKey) {
    struct Case {
        const char* name;
        QString text;
        // A selStart of -1 means no selection, with selLength 0.
        int selStart, selLength, caret;
        // Codes below 32 are control codes. Enter (13) is swallowed, backspace (8) is judged by
        // the text it would leave, and others such as escape (27) pass.
        int key;
        int maxBefore, maxAfter;
        bool passes;
    };
    // In 1.25 with limits 1/2 and the caret at 0, typing 5 would make 51.25, which has two digits
    // before the point, so it is refused. Backspace at caret 3 in 12.34 would leave 1234, four
    // digits before the point against a limit of 3. A point replacing the selected 25 in 1.25
    // would leave 1. plus a second point.
    const Case cases[] = {
        {"enter is swallowed", "1", -1, 0, 1, 13, 3, 0, false},
        {"other control codes pass", "123", -1, 0, 3, 3, 3, 0, true},
        {"escape passes", "", -1, 0, 0, 27, 3, 0, true},
        {"letter", "1", -1, 0, 1, 'a', 3, 0, false},
        {"minus sign", "1", -1, 0, 1, '-', 3, 2, false},
        {"comma", "1", -1, 0, 1, ',', 3, 2, false},
        {"digit within limit", "12", -1, 0, 2, '3', 3, 0, true},
        {"digit over limit", "123", -1, 0, 3, '4', 3, 0, false},
        {"digit replacing selection", "123", 0, 3, 3, '4', 3, 0, true},
        {"unlimited", "123456789", -1, 0, 9, '0', -1, -1, true},
        {"space counts as a character", "12", -1, 0, 2, ' ', 3, 0, true},
        {"space over limit", "123", -1, 0, 3, ' ', 3, 0, false},
        {"digit after the point within limit", "1.2", -1, 0, 3, '5', 1, 2, true},
        {"digit after the point over limit", "1.25", -1, 0, 4, '5', 1, 2, false},
        {"digit before the point over limit", "1.25", -1, 0, 0, '5', 1, 2, false},
        {"point where no decimals", "12", -1, 0, 2, '.', 3, 0, false},
        {"point with a negative decimals limit", "12", -1, 0, 2, '.', 3, -1, false},
        {"second point", "1.2", -1, 0, 3, '.', 3, 2, false},
        {"point replacing the selected point", "1.25", 1, 1, 2, '.', 3, 2, true},
        {"point replacing a selection holding it", "1.25", 0, 4, 4, '.', 3, 2, true},
        {"point replacing a selection without it", "1.25", 2, 2, 4, '.', 3, 2, false},
        {"point at the end", "5", -1, 0, 1, '.', 1, 2, true},
        {"point judged without the character after the caret", "123", -1, 0, 1, '.', 1, 2, false},
        {"point at the start judged without the first digit", "123", -1, 0, 0, '.', 3, 2, true},
        {"point before one digit", "1234", -1, 0, 3, '.', 3, 2, true},
        {"backspace shortens", "1234", -1, 0, 4, 8, 3, 0, true},
        {"backspace at the start leaves text as is", "1234", -1, 0, 0, 8, 3, 0, false},
        {"backspace removing the point joins digits", "12.34", -1, 0, 3, 8, 3, 2, false},
        {"backspace over selection", "12.34", 1, 3, 4, 8, 3, 2, true},
    };
    for (const auto& c : cases) {
        // Each case compares the returned code: the key itself when it should pass, otherwise 0.
        const int got = NumericKeyFilter(c.text, c.selStart, c.selLength, c.caret, c.key, c.maxBefore, c.maxAfter);
        EXPECT_EQ(got, c.passes ? c.key : 0) << c.name;
    }
}

TEST(NumericKeyEventFilter, FiltersTypingInALineEdit) {
    struct Case {
        const char* name;
        QString start;
        Qt::Key key;
        char typed;
        QString expected;
    };
    const Case cases[] = {
        {"digit", "1", Qt::Key_2, '2', "12"},
        {"letter", "1", Qt::Key_A, 'a', "1"},
        {"limit", "123", Qt::Key_4, '4', "123"},
        {"point", "1", Qt::Key_Period, '.', "1."},
        {"backspace", "12", Qt::Key_Backspace, 0, "1"},
    };
    for (const auto& c : cases) {
        QLineEdit box;
        // Installed with limits of 3 digits before the point and 2 after; the returned pointer is
        // not kept.
        new NumericKeyEventFilter(&box, 3, 2);
        box.setText(c.start);
        box.setCursorPosition(static_cast<int>(c.start.size()));
        // Printable keys are typed as characters, and backspace is sent by its key code because it
        // has no character.
        if (c.typed)
            QTest::keyClick(&box, c.typed);
        else
            QTest::keyClick(&box, c.key);
        EXPECT_EQ(box.text(), c.expected) << c.name;
    }
}

TEST(NumericKeyEventFilter, ShortcutsAndLimitChanges) {
    QLineEdit box;
    auto* filter = new NumericKeyEventFilter(&box, 3, 0);
    box.setText("123");
    // Selecting all first means the next digit replaces 123 instead of being refused at the
    // three-digit limit.
    QTest::keyClick(&box, Qt::Key_A, Qt::ControlModifier);  // select all
    QTest::keyClick(&box, '9');
    EXPECT_EQ(box.text(), "9");
    QTest::keyClick(&box, '.');
    EXPECT_EQ(box.text(), "9");
    // New limits apply to the live filter, so with two decimals allowed the point is now accepted.
    filter->setLimits(3, 2);
    QTest::keyClick(&box, '.');
    EXPECT_EQ(box.text(), "9.");
}

// Text that arrives whole (pasted, dropped) must fit the box's limits.
TEST(NumericKeyEventFilter, WholeTextsMustFitTheLimits) {
    struct Case {
        const char* text;
        int before, after;
        bool fits;
    };
    // A leading space, a second point, too many decimals or any letter makes a text not fit, even
    // with no limit before the point.
    const Case cases[] = {
        {"", 3, 0, true},       {"123", 3, 0, true},   {"1234", 3, 0, false}, {"1.5", 3, 0, false},
        {"1.55", 3, 2, true},   {"1.555", 3, 2, false}, {"1..5", 3, 2, false}, {"abc", -1, -1, false},
        {"99999", -1, 0, true}, {" 1", 3, 0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NumericTextFits(c.text, c.before, c.after), c.fits) << c.text << " " << c.before << "/" << c.after;

    QLineEdit box;
    new NumericKeyEventFilter(&box, 3, 0);
    // A text that does not fit is refused whole, so nothing of 12x is kept.
    box.insert("12x");  // what a paste or a drop does
    EXPECT_EQ(box.text(), "");
    box.insert("125");
    EXPECT_EQ(box.text(), "125");
}
