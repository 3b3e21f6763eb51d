#pragma once
// View -> "History": a panel beside the grid listing the undo history by the
// names Edit -> Undo gives its steps. The first row is the design before
// every listed step; the current state's row is marked (bold and selected),
// and the steps after it, which can be redone, are shown dimmed. Activating
// a row (a click, or Enter) undoes or redoes to it.
#include <QDockWidget>
#include <QListWidget>
#include <functional>
#include <string>
#include <vector>

namespace gemo {

class HistoryPanel : public QDockWidget {
    Q_OBJECT
public:
    // The first row's text.
    static constexpr const char* kStartName = "(Start)";

    explicit HistoryPanel(QWidget* parent = nullptr);

    // Shows the steps that can be undone (oldest first) and those that can
    // be redone (the next one first); the current row is the last undo step.
    void showHistory(const std::vector<std::string>& undoNames, const std::vector<std::string>& redoNames);
    // The row of the current state: the number of steps that can be undone.
    int currentRow() const { return current_; }

    // Called with the number of steps that should stay undoable when a row
    // is activated (the row's index).
    std::function<void(int row)> onGoTo;

    QListWidget* lstSteps;

private:
    int current_ = 0;
};

}  // namespace gemo
