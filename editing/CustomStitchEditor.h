#pragma once
// The custom stitch editor ("Custom Stitches"): a list of the custom stitches
// by name, their size (1 to 15 squares each way), a grid of their own where
// the left button draws the chosen kind of stitch (a Gobelin stitch is
// dragged from end to end) and the right button erases, New, Delete, OK and
// Cancel. The custom stitch being edited is saved, when it was changed, as
// another is chosen and on OK; one larger than the editor holds is refused
// and its file left alone. Its edits are the editor's own: they never enter
// the design's undo.
#include <QDialog>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "grid/GridGeometry.h"
#include "model/StitchRecord.h"

class QComboBox;
class QLabel;
class QPushButton;
class QToolBar;
class QToolButton;
class QActionGroup;

namespace gemo {

class CustomStitchNameDialog;
class Pattern;

class CustomStitchEditor;

// How Tools -> "Define Custom Stitches" waits for the editor (exec); tests
// replace it with a script.
std::function<void(CustomStitchEditor&)>& customStitchEditorRunner();

// The editor's grid surface: draws the custom stitch with the shared drawing
// procedures for the editor's target and passes the mouse to the editor.
class CustomStitchGrid final : public QWidget {
    Q_OBJECT
public:
    explicit CustomStitchGrid(CustomStitchEditor& editor, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    CustomStitchEditor& editor_;
};

class CustomStitchEditor final : public QDialog {
    Q_OBJECT
public:
    explicit CustomStitchEditor(QWidget* parent);
    ~CustomStitchEditor() override;

    Pattern& stitch() { return *stitch_; }
    int16_t tool() const { return tool_; }
    // The index of the Gobelin stitch selected by a click, 0 when none.
    int32_t selectedGobelin() const { return selected_; }
    void setTool(int16_t type);

    // Saves the custom stitch being edited (when it has a file) and loads the
    // named one, or starts an empty 10 x 10 one under that name.
    void chooseName(const QString& name);
    // "New": asks for a name through `runNameDialog`, then starts that stitch.
    void pressNew();
    // "Delete": asks, then removes the custom stitch's file.
    void pressDelete();
    void pressOk();
    void pressCancel();
    // Resizes the custom stitch to the Height and Width lists.
    void sizeChanged();
    // Fits the grid into its holder and draws it.
    void SetupGrid();

    // The mouse on the grid, in grid surface pixels; `button` Qt's bit.
    void gridPress(QPoint pixel, int button, Qt::KeyboardModifiers keys);
    void gridMove(QPoint pixel, int buttons);
    void gridRelease(QPoint pixel, int button, Qt::KeyboardModifiers keys);
    // The square and click zone under a grid surface pixel (not clamped).
    void squareAt(QPoint pixel, int16_t& column, int16_t& row, int16_t& zone) const;
    // The grid surface pixel of a square's point, for tests and drawing.
    QPoint pixelOf(int16_t column, int16_t row, int gp);
    void drawGrid(QPainter& p);

    // How the naming dialog waits; tests replace it.
    std::function<void(CustomStitchNameDialog&)> runNameDialog;

    QComboBox* cmbName = nullptr;
    QComboBox* cmbHeight = nullptr;
    QComboBox* cmbWidth = nullptr;
    QPushButton* cmdNew = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
    QToolBar* tbStitches = nullptr;
    CustomStitchGrid* picGrid = nullptr;
    QWidget* picHolder = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // The stitch-tool buttons' keys and focus frame.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Tab reaches each stitch-tool button; the arrow keys, Home and End move
    // among them and Space or Enter chooses the tool, as a click does.
    bool toolButtonKey(QToolButton* button, QKeyEvent* event);
    std::vector<QToolButton*> toolButtons_;
    void enableControls();
    void loadCustomStitch(const std::string& file);
    void showSizes();
    void saveCurrent();
    // The Gobelin stitch nearest a click at the square and zone, measured in
    // the editor's pixels like a pick on the design grid: 0 when none lies
    // within reach beside it.
    int32_t closestGobelin(int16_t column, int16_t row, int16_t zone);

    std::unique_ptr<Pattern> stitch_;
    // The custom stitch's bytes as its file gave them; none for a new one.
    std::optional<std::vector<unsigned char>> asLoaded_;
    // True while the chosen custom stitch could not be taken for editing.
    bool refused_ = false;
    GridGeometry geometry_;
    int16_t tool_ = STITCH_TENT;
    bool loading_ = false;
    int16_t pressCol_ = 0, pressRow_ = 0, pressZone_ = 0;
    int16_t lastCol_ = 0, lastRow_ = 0, lastZone_ = 0;
    // The Gobelin stitch being dragged: its anchor and where the line ends.
    std::optional<QPoint> lineAnchor_;
    QPoint lineEnd_;
    int16_t anchorCol_ = 0, anchorRow_ = 0;
    // The Gobelin stitch selected by a click (its index), 0 when none.
    int32_t selected_ = 0;
};

}  // namespace gemo
