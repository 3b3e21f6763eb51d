#pragma once
// The formatting bar over the instructions editor: font name and size, bold,
// italic, underline and paragraph alignment of the selection. It follows the
// selection as it changes.
#include <QToolBar>
#include <map>

class QAction;
class QComboBox;
class QTextCharFormat;
class QTextEdit;

namespace gemo {

class InstructionsToolbar : public QToolBar {
    Q_OBJECT
public:
    explicit InstructionsToolbar(QTextEdit* editor, QWidget* parent = nullptr);

    // Buttons by key: BOLD, ITALIC, UNDERLINE, LEFTJUSTIFY, CENTERJUSTIFY, RIGHTJUSTIFY.
    QAction* button(const QString& key) const { return buttons_.at(key); }
    // Applies a typed or chosen size (nothing for a value of 0 or less).
    void applyFontSize(const QString& text);
    // The size box loses the focus: a non-empty size of 0 or less is refused
    // and the size it had on getting the focus comes back.
    void fontSizeLeft();
    // Presses the buttons and fills the boxes from the editor's selection.
    void followSelection();

    QComboBox* cmbTBFontName;
    QComboBox* cmbTBFontSize;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAction* addButton(const QString& key, const QString& text);
    void mergeFormat(const QTextCharFormat& format);

    QTextEdit* editor_;
    std::map<QString, QAction*> buttons_;
    int rememberedSize_ = 10;
    bool following_ = false;
};

}  // namespace gemo
