/*
 * Draws the whole pattern into one picture and shows it in a dialog. GetGSPI turns the surface
 * size and the pattern size into squares per inch. DrawWholePattern changes the global print
 * options and the page clip for the length of the drawing and restores the options afterwards. The
 * dialog fills 90% of the screen and starts Draw 100 ms after it is built. Draw sizes the picture,
 * shows a progress frame while drawing, and delays a close request until the drawing is done.
 */
#include "print/ViewerWindow.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "app/BusyPointer.h"
#include "app/CenterForm.h"
#include "grid/CutLineDrawing.h"
#include "grid/DrawSurface.h"
#include "grid/GridGeometry.h"
#include "grid/PrintJobValues.h"
#include "grid/RepaintSquares.h"
#include "grid/StitchDrawing.h"
#include "grid/StitchTiles.h"
#include "model/Messages.h"
#include "model/Options.h"
#include "model/Pattern.h"
#include "model/Rounding.h"

namespace gemo {

int16_t GetGSPI(double surfaceWidthTwips, double surfaceHeightTwips, int pw, int ph) {
    const int32_t w = static_cast<int32_t>(roundHalfEven(surfaceWidthTwips));
    const int32_t h = static_cast<int32_t>(roundHalfEven(surfaceHeightTwips));
    if (pw <= 0 || ph <= 0 || w <= 0 || h <= 0) return 1440;
    // t is the whole number of twips per square along the side that limits the fit: height when
    // the surface is wider in proportion than the pattern, otherwise width.
    int32_t t = static_cast<double>(w) / h > static_cast<double>(pw) / ph ? h / ph : w / pw;
    t = std::clamp(t, 1, 32767);
    // The ceiling of 1440/t plus one step, with 1440 as the cap. With t = 72 this gives 20 + 1 =
    // 21; with t = 70 it gives 21 + 1 = 22. Clamping t to at least 1 keeps the divisions defined
    // when a square is smaller than a twip.
    return static_cast<int16_t>(std::min(1440 / t + (1440 % t != 0 ? 1 : 0) + 1, 1440));
}

QImage DrawWholePattern(Pattern& pattern, GridGeometry& geometry, QSize size, double gspi,
                        const RenderProgress& progress) {
    Options& o = options();
    const double savedGspi = o.GSPI;
    const bool savedGrid = o.PrintGridLines;
    const int16_t savedStitches = o.PrintStitchesDisplayAs;
    // The drawing code reads the scale and display choices from the global options, so they are
    // set here and restored below on both the finished and the cancelled path.
    o.GSPI = gspi;
    o.PrintGridLines = false;
    o.PrintStitchesDisplayAs = 1;

    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    bool cancelled = false;
    {
        ImageSurface surface(image, geometry.screenDevice(DrawTarget::Printer), Qt::white);
        PixelRect& clip = printJobValues().PageClipRect;
        // Sets the page clip to the whole picture, so that no stitch is dropped as off the page.
        clip = PixelRect{0, 0, size.width() - 1, size.height() - 1};
        const SquareRect all{1, 1, pattern.GetPatternWidth(), pattern.GetPatternHeight()};
        {
            StitchBatch batch(surface);
            const std::vector<int32_t> hits = CachedStitchTiles(pattern).touching(pattern, all);
            QElapsedTimer timer;
            timer.start();
            for (size_t i = 0; i < hits.size(); ++i) {
                DrawStitch(hits[i], surface, pattern, geometry, 0, 0, &batch);
                // Checks for progress only once every 256 stitches and at most every 40 ms, which
                // keeps the callback's cost small next to the drawing. A callback that returns
                // true stops the drawing and leads to a null image.
                if (progress && (i & 255) == 0 && timer.elapsed() >= 40) {
                    timer.restart();
                    if (progress(static_cast<int>(i * 100 / hits.size()))) {
                        cancelled = true;
                        break;
                    }
                }
            }
        }
        // Cut lines are drawn only after every stitch is done and only when the options print
        // them.
        if (!cancelled && o.PrintCutLines) DrawAllCutLines(surface, pattern, geometry);
        clip.left = -1;
    }
    o.GSPI = savedGspi;
    o.PrintGridLines = savedGrid;
    o.PrintStitchesDisplayAs = savedStitches;
    return cancelled ? QImage() : image;
}

ViewerWindow::ViewerWindow(Pattern& pattern, GridGeometry& geometry, QWidget* parent)
    : QDialog(parent), pattern_(pattern), geometry_(geometry) {
    setWindowTitle("Cloth Canvas Screen");
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(192, 192, 192));
    setPalette(pal);
    setAutoFillBackground(true);
    picclip = new QLabel(this);
    picclip->hide();
    fraProgress = new QFrame(this);
    fraProgress->setFrameShape(QFrame::Box);
    auto* frameLayout = new QVBoxLayout(fraProgress);
    frameLayout->addWidget(new QLabel("Drawing Your Pattern"));
    progress = new QProgressBar;
    progress->setRange(0, 100);
    frameLayout->addWidget(progress);
    fraProgress->hide();
    cmdClose = new QPushButton("Close", this);
    cmdClose->setDefault(true);
    connect(cmdClose, &QPushButton::clicked, this, &ViewerWindow::pressClose);
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize room = screen ? screen->availableGeometry().size() : QSize(1024, 768);
    // A fixed size, so Draw can compute the picture size once from width() and height().
    setFixedSize(room.width() * 9 / 10, room.height() * 9 / 10);
    CenterForm(this, 1);
    // The delay gives the dialog a chance to appear before the long drawing starts.
    QTimer::singleShot(100, this, &ViewerWindow::Draw);
}

// Called from the button. During Draw, processEvents can deliver this click, so it is recorded and
// Draw closes the dialog once it finishes.
void ViewerWindow::pressClose() {
    // While drawing, the window closes when the drawing ends.
    if (drawing_) closeAsked_ = true;
    else accept();
}

void ViewerWindow::Draw() {
    drawing_ = true;
    BusyPointer busy;
    // Lets the window paint and show the busy pointer before the layout and drawing begin.
    QCoreApplication::processEvents();
    const double tx = geometry_.screenTppX(), ty = geometry_.screenTppY();
    // The button sits 500 twips above the bottom edge; twips are turned into pixels by dividing by
    // twips per pixel.
    const int buttonTop = height() - cmdClose->sizeHint().height() - qRound(500 / ty);
    cmdClose->setGeometry((width() - cmdClose->sizeHint().width()) / 2, buttonTop, cmdClose->sizeHint().width(),
                          cmdClose->sizeHint().height());
    const double windowW = width() * tx, top = buttonTop * ty;
    const int pw = pattern_.GetPatternWidth(), ph = pattern_.GetPatternHeight();
    // s is twips per square: the smaller of the width fit (rounded to float precision) and the
    // height fit (rounded half to even), each leaving 500 twips of margin.
    const double s = std::min(static_cast<double>(static_cast<float>((windowW - 500) / pw)),
                              roundHalfEven((top - 500) / ph));
    const QSize size(std::max(1, qRound(pw * s / tx)), std::max(1, qRound(ph * s / ty)));
    // Centres the picture across the window and vertically in the space above the button, leaving
    // a 350-twip gap; the top is never above 0.
    picclip->setGeometry((width() - size.width()) / 2, std::max(0, (buttonTop - size.height() - qRound(350 / ty)) / 2),
                         size.width(), size.height());
    fraProgress->adjustSize();
    fraProgress->move((width() - fraProgress->width()) / 2, (height() - fraProgress->height()) / 2);
    fraProgress->show();
    const int16_t gspi = GetGSPI(size.width() * tx, size.height() * ty, pw, ph);
    // The callback always returns false, so this drawing is never cancelled. Its processEvents
    // keeps the bar moving and lets the Close button be clicked.
    const QImage picture = DrawWholePattern(pattern_, geometry_, size, gspi, [this](int percent) {
        progress->setValue(percent);
        QCoreApplication::processEvents();
        return false;
    });
    fraProgress->hide();
    picclip->setPixmap(QPixmap::fromImage(picture));
    picclip->show();
    drawing_ = false;
    if (closeAsked_) accept();
}

}  // namespace gemo
