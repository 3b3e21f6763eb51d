/*
 * Keeps the History dock's list in step with the undo stack. showHistory rewrites the rows in
 * place: row 0 is the design before any step, then one row per undoable name, then one per
 * redoable name, and it stores the undo count as the current row. A click or Enter on a row passes
 * that row's index to onGoTo, which the owner sets; the panel itself changes no history.
 */
#include "mainwindow/HistoryPanel.h"

#include <QSignalBlocker>

namespace gemo {

HistoryPanel::HistoryPanel(QWidget* parent) : QDockWidget(QStringLiteral("History"), parent) {
    setObjectName(QStringLiteral("History"));
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable);
    setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    lstSteps = new QListWidget(this);
    lstSteps->setSelectionMode(QAbstractItemView::SingleSelection);
    lstSteps->setUniformItemSizes(true);
    lstSteps->setMinimumWidth(160);
    setWidget(lstSteps);
    // Shared by click and activation; row() gives -1 for an item not in the list, and nothing is
    // called while onGoTo is unset.
    auto goTo = [this](QListWidgetItem* item) {
        const int row = lstSteps->row(item);
        if (row >= 0 && onGoTo) onGoTo(row);
    };
    connect(lstSteps, &QListWidget::itemClicked, this, goTo);
    connect(lstSteps, &QListWidget::itemActivated, this, goTo);
}

void HistoryPanel::showHistory(const std::vector<std::string>& undoNames, const std::vector<std::string>& redoNames) {
    // One row per step plus the start row: with 3 undo and 2 redo names there are 6 rows, and the
    // current row is 3.
    const int rows = 1 + static_cast<int>(undoNames.size() + redoNames.size());
    current_ = static_cast<int>(undoNames.size());
    // Rows are changed in place: the row being clicked stays while its click
    // is handled.
    const QSignalBlocker quiet(lstSteps);
    while (lstSteps->count() > rows) delete lstSteps->takeItem(lstSteps->count() - 1);
    while (lstSteps->count() < rows) lstSteps->addItem(QString());
    const QColor dim = lstSteps->palette().color(QPalette::Disabled, QPalette::Text);
    const QColor normal = lstSteps->palette().color(QPalette::Active, QPalette::Text);
    for (int row = 0; row < rows; ++row) {
        QListWidgetItem* item = lstSteps->item(row);
        // Rows up to current_ take undo name row-1, later rows redo name row-1-current_; with
        // current_ 3, row 4 shows redo name 0, the next step to redo.
        const std::string& name = row == 0 ? std::string(kStartName)
                                  : row <= current_ ? undoNames[static_cast<size_t>(row - 1)]
                                                    : redoNames[static_cast<size_t>(row - 1 - current_)];
        item->setText(QString::fromStdString(name));
        QFont font = lstSteps->font();
        font.setBold(row == current_);
        item->setFont(font);
        item->setForeground(row > current_ ? dim : normal);
        item->setToolTip(row > current_ ? QStringLiteral("Click to redo up to this step")
                         : row < current_ ? QStringLiteral("Click to undo back to this step")
                                          : QStringLiteral("The design as it is now"));
    }
    // The current row is selected and scrolled into view while the list's signals are still
    // blocked.
    lstSteps->setCurrentRow(current_);
    lstSteps->scrollToItem(lstSteps->item(current_));
}

}  // namespace gemo
