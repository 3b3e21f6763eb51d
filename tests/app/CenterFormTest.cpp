/*
 * Checks that CenterForm places a widget by mode: mode 1 centres it on the primary screen, and
 * mode 2 centres it on the given main window. Without a main window, or with an unknown mode, the
 * widget stays where it was.
 */
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <gtest/gtest.h>

#include "app/CenterForm.h"

using namespace gemo;

TEST(CenterForm, PlacesByMode) {
    QWidget main;
    main.setGeometry(100, 50, 600, 400);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    struct Case {
        int mode;
        bool withMain;
        QPoint expected;
    };
    // Worked mode 2 case: a 200 by 100 widget centred in a 600 by 400 window at (100, 50) lands at
    // (100 + 200, 50 + 150) = (300, 200).
    const Case cases[] = {
        {1, false, {screen.left() + (screen.width() - 200) / 2, screen.top() + (screen.height() - 100) / 2}},
        {2, true, {100 + (600 - 200) / 2, 50 + (400 - 100) / 2}},
        {2, false, {7, 9}},  // no main window: stays
        {3, true, {7, 9}},   // unknown mode: stays
    };
    for (const auto& c : cases) {
        QWidget w;
        w.setGeometry(7, 9, 200, 100);
        CenterForm(&w, c.mode, c.withMain ? &main : nullptr);
        EXPECT_EQ(w.pos(), c.expected) << "mode " << c.mode;
    }
}

TEST(CenterForm, ChildIsCentredInItsMainWindowsClientArea) {
    QWidget main;
    main.resize(600, 400);
    QWidget child(&main);
    child.setGeometry(0, 0, 200, 100);
    // A child's position is relative to its parent, so centring gives ((600 - 200) / 2, (400 -
    // 100) / 2) = (200, 150) and not screen coordinates.
    CenterForm(&child, 2, &main);
    EXPECT_EQ(child.pos(), QPoint(200, 150));
}
