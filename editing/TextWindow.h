#pragma once
// The small "Text" window of the text tool: font, size (10 to 100 squares),
// Bold and Italic with a sample, and Close. It stays on top of the main
// window over the top right corner of the grid. Esc, the arrows and typed
// characters pressed in it (outside the two lists) go to the text tool.
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace gemo {

class ToolHost;
class TextTool;

class TextWindow final : public QWidget {
    Q_OBJECT
public:
    TextWindow(ToolHost& host, TextTool& tool);

    // Right edge on the grid viewport's right edge, bottom edge on its top edge.
    void placeAndShow();

    // Stores the chosen font, size, bold and italic in the tool.
    void storeFontSettings();
    void pressClose();

    QComboBox* cmbFontName = nullptr;
    QComboBox* cmbFontSize = nullptr;
    QCheckBox* chkBold = nullptr;
    QCheckBox* chkItalic = nullptr;
    QLabel* lblSample = nullptr;
    QPushButton* cmdClose = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void fontChanged();

    ToolHost& host_;
    TextTool& tool_;
};

}  // namespace gemo
