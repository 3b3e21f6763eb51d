/*
 * Draws the yarn palette into an image and shows it on an inner widget that slides inside a room
 * between two scroll buttons. PaletteBlocks hands its paints, presses and moves to the strip,
 * which turns pixels into twips and asks PaletteStripLayout for the entry under the pointer, the
 * block boxes and the scroll steps. left_ holds the scroll offset in twips; DrawPaletteStrip
 * resets it to zero, while scrolling and resizing change it by whole blocks. The pop-up menu items
 * change rows or block size, ask the owner to lay the window out again, then redraw.
 */
#include "grid/PaletteStrip.h"

#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QWhatsThis>
#include <algorithm>

#include "app/AnsiText.h"
#include "app/SymbolShapes.h"
#include "grid/DrawSurface.h"
#include "grid/GridPoint.h"
#include "model/Options.h"
#include "model/Pattern.h"
#include "model/Rounding.h"

namespace gemo {

namespace {

// Used with the logical DPI to convert between twips and screen pixels.
constexpr double kTwipsPerInch = 1440.0;
constexpr int kArrowWidth = 20;  // pixels
constexpr int kGap = 2;          // pixels between the buttons and the strip

// The auto-repeat of a held scroll button: first step at once, the second
// after a pause, then quickly.
constexpr int kFirstTickMs = 1, kSecondTickMs = 400, kRepeatTickMs = 10;

// Grays of each block's sunken frame: the two darker for the top and left edges, the two lighter
// for the bottom and right.
const QColor kShadow(128, 128, 128), kDarkShadow(48, 48, 48), kLight(232, 232, 232), kHighlight(240, 240, 240);

// Draws a one-pixel line from x1 to x2 inclusive. When x2 is below x1 it draws nothing, as happens
// to the inner frame lines of a block only one or two pixels wide.
void hLine(QPainter& p, int x1, int x2, int y, const QColor& c) {
    if (x2 >= x1) p.fillRect(QRect(x1, y, x2 - x1 + 1, 1), c);
}
// The vertical counterpart, covering y1 to y2 inclusive.
void vLine(QPainter& p, int x, int y1, int y2, const QColor& c) {
    if (y2 >= y1) p.fillRect(QRect(x, y1, 1, y2 - y1 + 1), c);
}

}  // namespace

// The strip itself (picPalette): shows the picture, picks and hovers.
class PaletteBlocks : public QWidget {
public:
    // Mouse tracking delivers moves without a pressed button, so hovering alone updates the
    // tooltip. The opaque flag tells Qt the paint covers every pixel, so no background is cleared
    // first.
    explicit PaletteBlocks(PaletteStrip& strip, QWidget* parent) : QWidget(parent), strip_(strip) {
        setMouseTracking(true);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter p(this);
        // Copies only the exposed rectangle. The widget is sized to the image, so widget and image
        // pixels coincide.
        p.drawImage(event->rect(), strip_.image_, event->rect());
    }
    void mousePressEvent(QMouseEvent* event) override {
        // Positions are in this widget's own pixels, so the strip's scroll offset is already taken
        // out when they reach entryAtPixel.
        strip_.blocksPressed(event->button(), event->position().toPoint(), event->globalPosition().toPoint());
    }
    void mouseMoveEvent(QMouseEvent* event) override { strip_.blocksHovered(event->position().toPoint()); }

private:
    PaletteStrip& strip_;
};

// The menus are built before the rows and size are set, because SetPaletteRows and
// SetPaletteBlockSize set check marks on menu items that must already exist.
PaletteStrip::PaletteStrip(const Pattern& pattern, QWidget* parent) : QWidget(parent), pattern_(pattern) {
    cmdPaletteLeft = new QPushButton(QStringLiteral("<"), this);
    cmdPaletteRight = new QPushButton(QStringLiteral(">"), this);
    room_ = new QWidget(this);
    // The blocks widget is a child of room_, so sliding it left hides the first blocks behind the
    // room's edge rather than over the buttons.
    blocks_ = new PaletteBlocks(*this, room_);
    // The buttons take no focus, so pressing them leaves keyboard focus where it was.
    for (QPushButton* b : {cmdPaletteLeft, cmdPaletteRight}) b->setFocusPolicy(Qt::NoFocus);
    // Pressing starts the repeat timer, and releasing either button stops it, so the strip scrolls
    // only while a button is held.
    connect(cmdPaletteLeft, &QPushButton::pressed, this, [this] { startScrolling(PaletteScroll::TowardsStart); });
    connect(cmdPaletteRight, &QPushButton::pressed, this, [this] { startScrolling(PaletteScroll::TowardsEnd); });
    for (QPushButton* b : {cmdPaletteLeft, cmdPaletteRight})
        connect(b, &QPushButton::released, &timPaletteScroll, &QTimer::stop);
    // A click on "<" moves one more block of its own.
    connect(cmdPaletteLeft, &QPushButton::clicked, this, [this] { scrollOneBlock(PaletteScroll::TowardsStart); });
    connect(&timPaletteScroll, &QTimer::timeout, this, &PaletteStrip::scrollTick);
    buildMenu();
    buildWhatMenu();
    // Rows and size come from the options. Nothing is drawn here: the image stays empty until
    // DrawPaletteStrip is called.
    SetPaletteRows(options().PaletteDisplayRows);
    SetPaletteBlockSize(options().PaletteDisplaySize);
}

// Three checkable row items and three block size items are kept in arrays so the setters can move
// the check marks.
void PaletteStrip::buildMenu() {
    menu_ = new QMenu(QStringLiteral("Palette"), this);
    displayPaletteWindow_ = menu_->addAction(QStringLiteral("Display Palette Window"));
    QMenu* rows = menu_->addMenu(QStringLiteral("Display Rows"));
    const char* rowCaptions[] = {"Display 1 Row", "Display 2 Rows", "Display 3 Rows"};
    for (int i = 0; i < 3; ++i) {
        QAction* item = rows->addAction(QString::fromLatin1(rowCaptions[i]));
        item->setCheckable(true);
        const auto r = static_cast<int16_t>(i + 1);
        // A new row count first lets the owner lay the window out for the new height, then
        // redraws. Picking the current count only puts back the check mark that the click removed.
        connect(item, &QAction::triggered, this, [this, r] {
            if (r != rows_) {
                SetPaletteRows(r);
                if (onLayoutChange) onLayoutChange();
                DrawPaletteStrip();
            } else {
                SetPaletteRows(r);  // the click unchecked the item; check it again
            }
        });
        rowItems_[i] = item;
    }
    QMenu* sizes = menu_->addMenu(QStringLiteral("Block Size"));
    const char* sizeCaptions[] = {"Small", "Medium", "Large"};
    for (int i = 0; i < 3; ++i) {
        QAction* item = sizes->addAction(QString::fromLatin1(sizeCaptions[i]));
        item->setCheckable(true);
        const auto index = static_cast<int16_t>(i);
        // Unlike rows, a size choice lays out and redraws even when it is unchanged. Re-picking
        // the checked size unchecks it, and SetPaletteBlockSize puts the mark back.
        connect(item, &QAction::triggered, this, [this, index] {
            SetPaletteBlockSize(index);
            if (onLayoutChange) onLayoutChange();
            DrawPaletteStrip();
        });
        sizeItems_[i] = item;
    }
}

// The menu's one item shows the help text of whichever control the menu was last opened on.
void PaletteStrip::buildWhatMenu() {
    whatMenu_ = new QMenu(QStringLiteral("What"), this);
    connect(whatMenu_->addAction(QStringLiteral("&What's This?")), &QAction::triggered, this, [this] {
        // showWhatMenu sets whatsThisTarget_ just before the menu pops up. The text appears at the
        // menu's own position.
        if (whatsThisTarget_)
            QWhatsThis::showText(whatMenu_->pos(), whatsThisTarget_->whatsThis(), whatsThisTarget_);
    });
    blocks_->setWhatsThis(QStringLiteral(
        "The yarn palette of the design. Click a colour to stitch with it; hover over it to see the yarn. "
        "The right button sets how many rows the strip shows and how large its blocks are."));
    cmdPaletteLeft->setWhatsThis(
        QStringLiteral("Scrolls the palette towards its first colours. Hold it down to keep scrolling."));
    cmdPaletteRight->setWhatsThis(
        QStringLiteral("Scrolls the palette towards its last colours. Hold it down to keep scrolling."));
    // The room shares the blocks' text, since clicks beside the last block land on the room.
    room_->setWhatsThis(blocks_->whatsThis());
    // The blocks' right button opens the "Palette" menu; the room beside them and the buttons this one.
    for (QWidget* control : {static_cast<QWidget*>(cmdPaletteLeft), static_cast<QWidget*>(cmdPaletteRight), room_})
        control->installEventFilter(this);
}

// Consumes only right presses on the filtered controls, the two buttons and the room. The blocks'
// own right press reaches blocksPressed and opens the "Palette" menu instead. All other events go
// to the base filter.
bool PaletteStrip::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType() && watched != blocks_) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::RightButton) {
            showWhatMenu(static_cast<QWidget*>(watched), mouse->position().toPoint());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void PaletteStrip::showWhatMenu(QWidget* control, QPoint pixel) {
    whatsThisTarget_ = control;
    // The press position is local to the control, so it is mapped to screen coordinates for the
    // pop-up.
    whatMenu_->popup(control->mapToGlobal(pixel));
}

// Twips per screen pixel. At 96 DPI that is 15, so a 400-twip Medium block is about 27 pixels
// wide.
double PaletteStrip::tppX() const { return kTwipsPerInch / logicalDpiX(); }
double PaletteStrip::tppY() const { return kTwipsPerInch / logicalDpiY(); }

void PaletteStrip::SetPaletteRows(int16_t rows) {
    // A setting below one row would leave no room to show (and divide by zero).
    rows_ = std::max<int16_t>(rows, 1);
    // Item i stands for i + 1 rows, so one item is checked for 1-3 rows and none above that.
    for (int i = 0; i < 3; ++i) rowItems_[i]->setChecked(i + 1 == rows_);
}

void PaletteStrip::SetPaletteBlockSize(int16_t index) {
    // The index is stored as given. An index outside 0-2 checks no item, and PaletteBlockTwips
    // then gives it the Large size.
    sizeIndex_ = index;
    for (int i = 0; i < 3; ++i) sizeItems_[i]->setChecked(i == index);
}

PaletteStripLayout PaletteStrip::stripLayout() const {
    // Built afresh on every call from the current entry count, rows and block size.
    return {pattern_.Pal.GetEntriesCount(), rows_, PaletteBlockSize()};
}

// Fills each block with its yarn, or with the window colour past the last entry. Each block is
// framed and, if the option is on, marked with its symbol. The blocks widget is then resized to
// the image and returned to the start.
void PaletteStrip::DrawPaletteStrip() {
    const PaletteStripLayout layout = stripLayout();
    const double tx = tppX(), ty = tppY();
    const QSize size(TwipsToPixels(layout.widthTwips(), tx), TwipsToPixels(layout.heightTwips(), ty));
    const QColor back = palette().color(QPalette::Window);
    // A zero width or height is raised to 1 by 1 pixel, so the image still has a pixel to fill.
    image_ = QImage(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    image_.fill(back);
    {
        QPainter p(&image_);
        // One pixel in twips, rounded. blockBox insets each block by this on every side, which
        // leaves a one-pixel gap of background between neighbouring blocks.
        const auto px = static_cast<int32_t>(roundHalfEven(tx)), py = static_cast<int32_t>(roundHalfEven(ty));
        for (int c = 0; c < layout.columns(); ++c) {
            for (int t = 0; t < layout.rows; ++t) {
                const int k = layout.blockEntry(c, t);
                const PaletteStripLayout::Box b = layout.blockBox(c, t, px, py);
                const int x1 = TwipsToPixels(b.x1, tx), x2 = TwipsToPixels(b.x2, tx);
                const int y1 = TwipsToPixels(b.y1, ty), y2 = TwipsToPixels(b.y2, ty);
                // A QRect built from two corners includes both, matching the inclusive frame lines
                // on x1, x2, y1 and y2.
                p.fillRect(QRect(QPoint(x1, y1), QPoint(x2, y2)),
                           k <= layout.entries ? toQColor(pattern_.Pal.GetFlossRGB(k)) : back);
                // A sunken frame two pixels deep: dark above and left, light below and right.
                // Its outer lines cover the block's light gray outline.
                hLine(p, x1, x2, y1, kShadow), vLine(p, x1, y1, y2, kShadow);
                hLine(p, x1 + 1, x2 - 1, y1 + 1, kDarkShadow), vLine(p, x1 + 1, y1 + 1, y2 - 1, kDarkShadow);
                hLine(p, x1, x2, y2, kLight), vLine(p, x2, y1, y2, kLight);
                hLine(p, x1 + 1, x2 - 1, y2 - 1, kHighlight), vLine(p, x2 - 1, y1 + 1, y2 - 1, kHighlight);
                // The entry's symbol inside the frame, black on light yarns and white on dark ones.
                if (options().DisplaySymbolInPalette && k <= layout.entries) {
                    const QColor yarn = toQColor(pattern_.Pal.GetFlossRGB(k));
                    // qGray weighs red, green and blue into 0-255, and below 110 counts as a dark
                    // yarn. Pure blue (0, 0, 255) gives 39, so its symbol is white.
                    const QColor ink = qGray(yarn.rgb()) < 110 ? QColor(Qt::white) : QColor(Qt::black);
                    // The symbol is inset by a fifth of the block's pixel width, but at least 3
                    // pixels, so it stays clear of the two-pixel frame. A 26-pixel block gets an
                    // inset of 5.
                    const int inset = std::max(3, (x2 - x1) / 5);
                    PaintSymbol(p, pattern_.Pal.GetSymbol(k), QRectF(QRect(QPoint(x1 + inset, y1 + inset), QPoint(x2 - inset, y2 - inset))), ink, yarn);
                }
            }
        }
    }
    // Any earlier scroll is dropped; the new picture starts at its first block.
    left_ = 0;
    blocks_->setGeometry(0, 0, size.width(), size.height());
    // Clearing the tooltip stops a stale yarn description from showing; the next hover sets it
    // again.
    blocks_->setToolTip(QString());
    blocks_->update();
}

// Each button takes 20 pixels at its end, and the room fills the rest less a 2-pixel gap on each
// side. Widths are clamped at zero. A 300-pixel strip gives a 256-pixel room starting at x 22.
void PaletteStrip::resizeEvent(QResizeEvent*) {
    const int h = height(), w = width();
    cmdPaletteLeft->setGeometry(0, 0, kArrowWidth, h);
    cmdPaletteRight->setGeometry(std::max(w - kArrowWidth, 0), 0, kArrowWidth, h);
    room_->setGeometry(kArrowWidth + kGap, 0, std::max(w - 2 * (kArrowWidth + kGap), 0), h);
    // A wider room can leave empty space after the last block, so the offset may be pulled back.
    keepStripFilled();
}

// Moves only a scrolled strip (negative left_), and only back towards the start: to the furthest
// whole-block scroll that leaves no room unused. Example: a 4000-twip strip of 400-twip blocks in
// a 2500-twip room hides 1500 twips. 1500 / 400 is 3, so least is -1200, and a strip at -1600
// moves to -1200.
void PaletteStrip::keepStripFilled() {
    if (left_ >= 0) return;
    const PaletteStripLayout layout = stripLayout();
    const double tx = tppX();
    // The room width is turned into twips to compare with the layout's widths.
    const auto roomTwips = static_cast<int32_t>(roundHalfEven(room_->width() * tx));
    const int32_t hidden = layout.widthTwips() - roomTwips;
    // The nearest whole-block position that leaves no room unused at the end.
    const int32_t least = hidden <= 0 || layout.block <= 0 ? 0 : -(hidden / layout.block) * layout.block;
    if (left_ >= least) return;
    left_ = least;
    blocks_->move(TwipsToPixels(left_, tx), 0);
}

int PaletteStrip::entryAtPixel(QPoint pixel) const {
    // Converts the pixel to twips; the layout gives 0 where no entry lies.
    return stripLayout().entryAt(pixel.x() * tppX(), pixel.y() * tppY());
}

void PaletteStrip::blocksPressed(Qt::MouseButton button, QPoint pixel, QPoint globalPos) {
    if (button == Qt::LeftButton) {
        const int index = entryAtPixel(pixel);
        // Entry 0 means no block is under the pointer, so a click past the last entry picks
        // nothing.
        if (index != 0 && onPick) onPick(static_cast<int16_t>(index));
    } else if (button == Qt::RightButton) {
        menu_->popup(globalPos);
    }
}

void PaletteStrip::blocksHovered(QPoint pixel) {
    const int index = entryAtPixel(pixel);
    const QString tip = index != 0 ? fromAnsi(pattern_.Pal.GetFlossLongDesc(index)) : QString();
    // The tip is set only when it differs, so a tip already showing is not reset on every move.
    if (blocks_->toolTip() != tip) blocks_->setToolTip(tip);
}

void PaletteStrip::startScrolling(PaletteScroll direction) {
    direction_ = direction;
    // ticks_ restarts at zero on each press, so every hold gets the same pause before the fast
    // repeat.
    ticks_ = 0;
    timPaletteScroll.setInterval(kFirstTickMs);
    timPaletteScroll.start();
}

void PaletteStrip::scrollTick() {
    scrollOneBlock(direction_);
    ++ticks_;
    // Intervals change only on the first and second ticks; from the third on, the fast rate stays.
    if (ticks_ == 1) timPaletteScroll.setInterval(kSecondTickMs);
    if (ticks_ == 2) timPaletteScroll.setInterval(kRepeatTickMs);
}

// PaletteScrollStep returns the offset unchanged at either end, so holding a button there moves
// nothing.
void PaletteStrip::scrollOneBlock(PaletteScroll direction) {
    const PaletteStripLayout layout = stripLayout();
    const double tx = tppX();
    const auto roomTwips = static_cast<int32_t>(roundHalfEven(room_->width() * tx));
    left_ = PaletteScrollStep(left_, layout.widthTwips(), roomTwips, layout.block, direction);
    blocks_->move(TwipsToPixels(left_, tx), 0);
}

}  // namespace gemo
