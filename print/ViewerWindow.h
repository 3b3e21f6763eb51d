#pragma once
// "Cloth Canvas Screen": the open pattern as it looks stitched, in yarn
// colours on white without grid lines, scaled so that the whole design fits
// a surface of most of the screen.
#include <QDialog>
#include <QImage>
#include <cstdint>

#include "print/PatternPages.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QFrame;

namespace gemo {

class GridGeometry;
class Pattern;

// Grid squares per inch at which a pattern of `patternWidth` x
// `patternHeight` squares fits a surface of the given twips, one step finer
// than the exact fit.
int16_t GetGSPI(double surfaceWidthTwips, double surfaceHeightTwips, int patternWidth, int patternHeight);

// Draws every stitch (and the cut lines when they are printed) at the print
// scale of `gspi` onto a white picture of `size` pixels. The print settings
// it changes are put back as they were. A null image when cancelled.
QImage DrawWholePattern(Pattern& pattern, GridGeometry& geometry, QSize size, double gspi,
                        const RenderProgress& progress = {});

class ViewerWindow : public QDialog {
    Q_OBJECT
public:
    ViewerWindow(Pattern& pattern, GridGeometry& geometry, QWidget* parent = nullptr);

    // Sizes the surface for the window and draws the pattern on it.
    void Draw();
    bool drawing() const { return drawing_; }
    void pressClose();

    QLabel* picclip;
    QFrame* fraProgress;
    QProgressBar* progress;
    QPushButton* cmdClose;

private:
    Pattern& pattern_;
    GridGeometry& geometry_;
    bool drawing_ = false;
    bool closeAsked_ = false;
};

}  // namespace gemo
