#pragma once
// Input the way a user gives it: clicks where a control is drawn (a tab on
// the tab bar, a menu item, a combo box's arrow and item), keys to the widget
// that has the focus.
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace userinput {

inline QString plain(QString text) { return text.remove('&'); }

// A click where the widget's own button is drawn: a check box or radio
// button at its indicator, anything else at its middle.
inline void click(QWidget* w) {
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->isVisible()) << w->metaObject()->className();
    const bool indicator = qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w);
    QTest::mouseClick(w, Qt::LeftButton, {}, indicator ? QPoint(8, w->height() / 2) : w->rect().center());
}

// The widget that has the keys now.
inline QWidget* focus() { return QApplication::focusWidget(); }

// Presses Tab where the focus is until `target` has it.
inline void tabTo(QWidget* target) {
    for (int i = 0; i < 60 && focus() != target; ++i) {
        ASSERT_NE(focus(), nullptr) << "nothing has the focus";
        QTest::keyClick(focus(), Qt::Key_Tab);
    }
    ASSERT_EQ(focus(), target) << "Tab never reached " << target->metaObject()->className();
}

// Replaces the focused box's text by typing.
inline void typeOver(const QString& text) {
    QApplication::processEvents();  // boxes that select all on focus do it a moment later
    QTest::keyClick(focus(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(focus(), text);
}

// Opens a combo box's list by a click on its arrow and clicks the item.
inline void pickItem(QComboBox* box, const QString& text) {
    ASSERT_NE(box, nullptr);
    const int index = box->findText(text);
    ASSERT_GE(index, 0) << text.toStdString();
    QStyleOptionComboBox option;
    option.initFrom(box);
    option.editable = box->isEditable();
    const QRect arrow = box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, box);
    QTest::mouseClick(box, Qt::LeftButton, {}, arrow.isValid() ? arrow.center() : box->rect().center());
    QAbstractItemView* list = box->view();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window())) << "the list did not open";
    // The list ignores a release that comes as quickly as a double click.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    const QModelIndex item = box->model()->index(index, box->modelColumn(), box->rootModelIndex());
    list->scrollTo(item);
    const QPoint at = list->visualRect(item).center();
    QTest::mouseMove(list->viewport(), at);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    ASSERT_FALSE(list->isVisible()) << "the list stayed open";
    ASSERT_EQ(box->currentIndex(), index) << text.toStdString();
}

// Clicks a tab on the tab bar where it is drawn; its page must then be usable.
inline void clickTab(QTabWidget* tabs, const QString& name) {
    QTabBar* bar = tabs->tabBar();
    int index = -1;
    for (int i = 0; i < bar->count(); ++i)
        if (plain(bar->tabText(i)) == name) index = i;
    ASSERT_GE(index, 0) << name.toStdString();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
    ASSERT_EQ(tabs->currentIndex(), index) << name.toStdString();
    EXPECT_TRUE(tabs->currentWidget()->isEnabled()) << "the tab \"" << name.toStdString() << "\" is disabled";
}

inline QAction* actionNamed(QWidget* menu, const QString& name) {
    for (QAction* a : menu->actions())
        if (plain(a->text()) == name) return a;
    return nullptr;
}

// Clicks through the menu bar: the menu's title, then each item of `path`.
inline void clickMenu(QMainWindow& window, const QStringList& path) {
    QMenuBar* bar = window.menuBar();
    QAction* title = actionNamed(bar, path.front());
    ASSERT_NE(title, nullptr) << path.front().toStdString();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(title).center());
    QMenu* menu = title->menu();
    for (int i = 1; i < path.size(); ++i) {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(menu)) << "the menu " << path[i - 1].toStdString() << " did not open";
        QAction* item = actionNamed(menu, path[i]);
        ASSERT_NE(item, nullptr) << path[i].toStdString();
        ASSERT_TRUE(item->isEnabled()) << path[i].toStdString();
        const QPoint at = menu->actionGeometry(item).center();
        QTest::mouseMove(menu, at);
        QTest::mouseClick(menu, Qt::LeftButton, {}, at);
        menu = item->menu();
    }
}

// Clicks through the menu bar to `item`, through the sub-menus it sits in.
inline void clickMenuAction(QMainWindow& window, QAction* item) {
    QStringList path{plain(item->text())};
    for (auto* menu = qobject_cast<QMenu*>(item->parent()); menu; menu = qobject_cast<QMenu*>(menu->parent()))
        path.prepend(plain(menu->title()));
    clickMenu(window, path);
}

// Shows the dialog as the active window so that keys and focus reach it.
inline void activate(QWidget* w) {
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
}

// A click on whatever lies under the middle of `w` in its window, as the
// pointer would give it.
inline void clickOn(QWidget* w) {
    QWidget* top = w->window();
    const QPoint at = w->mapTo(top, w->rect().center());
    QWidget* under = top->childAt(at);
    ASSERT_NE(under, nullptr);
    QTest::mouseClick(under, Qt::LeftButton, {}, under->mapFrom(top, at));
}

// Types a key with modifiers where the focus is (the window when nothing has it).
inline void keyWhereFocused(QWidget* fallback, Qt::Key key, Qt::KeyboardModifiers mods = {}) {
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : fallback;
    QTest::keyClick(target, key, mods);
}

}  // namespace userinput
