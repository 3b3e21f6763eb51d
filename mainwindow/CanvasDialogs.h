#pragma once
// The dialogs of Edit -> "Replace Color ..." and Edit -> "Canvas Size ...".
// They only ask; the window's commands change the design.
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <cstdint>
#include <functional>
#include <optional>

#include "editing/BlockPattern.h"
#include "editing/CanvasEdit.h"

namespace gemo {

class Pattern;

// Two palette entries, each shown with its swatch, number and description;
// "Replace" gives every stitch of the first the second, "Swap" exchanges the
// two. The edit box's squares only, or the whole design.
class ReplaceColourDialog : public QDialog {
    Q_OBJECT
public:
    enum class Action { None, Replace, Swap };

    // `box`: the edit box's squares when there is one (chosen at first).
    ReplaceColourDialog(const Pattern& pattern, int16_t currentColour, std::optional<BoxRect> box,
                        QWidget* parent = nullptr);

    Action action() const { return action_; }
    uint8_t from() const { return static_cast<uint8_t>(cmbFrom->currentIndex() + 1); }
    uint8_t to() const { return static_cast<uint8_t>(cmbTo->currentIndex() + 1); }
    // The rectangle chosen, nothing for the whole design.
    std::optional<BoxRect> within() const;

    std::function<void(int)> showHelp;
    static constexpr int kHelpContext = 620;

    QComboBox* cmbFrom;
    QComboBox* cmbTo;
    QRadioButton* optWhole;
    QRadioButton* optBox;
    QLabel* lblCount;  // how many stitches a replace and a swap change
    QPushButton* cmdReplace;
    QPushButton* cmdSwap;
    QPushButton* cmdCancel;
    QPushButton* cmdHelp;

private:
    void refresh();
    void finish(Action action);

    const Pattern& pattern_;
    std::optional<BoxRect> box_;
    Action action_ = Action::None;
};

// Rows and columns added (or, negative, removed) on each side of the canvas,
// with the size that gives.
class CanvasSizeDialog : public QDialog {
    Q_OBJECT
public:
    CanvasSizeDialog(int width, int height, QWidget* parent = nullptr);

    CanvasMargins margins() const;

    std::function<void(int)> showHelp;
    static constexpr int kHelpContext = 630;

    QSpinBox* spnLeft;
    QSpinBox* spnTop;
    QSpinBox* spnRight;
    QSpinBox* spnBottom;
    QLabel* lblNewSize;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
    QPushButton* cmdHelp;

private:
    void refresh();
    void pressOk();

    int width_, height_;
};

}  // namespace gemo
