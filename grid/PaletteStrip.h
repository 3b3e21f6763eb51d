#pragma once
// The palette strip under the design grid: the pattern's yarns as coloured
// blocks between the scroll buttons "<" and ">". A left click picks the
// current colour, hovering shows the yarn's description, the right button
// opens the "Palette" pop-up menu with the strip's rows and block size.
//
// The strip keeps its picture in an image and is drawn again only when asked
// (DrawPaletteStrip): after the palette, the pattern or the strip's settings
// change.
#include <QImage>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <array>
#include <functional>

#include "grid/PaletteStripLayout.h"

class QMenu;

namespace gemo {

class Pattern;

class PaletteStrip : public QWidget {
    Q_OBJECT
public:
    PaletteStrip(const Pattern& pattern, QWidget* parent);

    // Rows 1-3 and block size index 0-2 (Small, Medium, Large) of this run,
    // with the check marks of the pop-up menu.
    void SetPaletteRows(int16_t rows);
    void SetPaletteBlockSize(int16_t index);
    int16_t paletteRows() const { return rows_; }
    int16_t paletteBlockSizeIndex() const { return sizeIndex_; }
    int32_t PaletteBlockSize() const { return PaletteBlockTwips(sizeIndex_); }
    // The strip's height in twips: the room the grid leaves for it.
    int32_t heightTwips() const { return PaletteBlockSize() * rows_; }
    PaletteStripLayout stripLayout() const;

    // Draws every block anew and puts the strip back at its start.
    void DrawPaletteStrip();

    // One step of the held scroll button (the scroll timer's tick).
    void scrollTick();
    void scrollOneBlock(PaletteScroll direction);
    int32_t stripLeftTwips() const { return left_; }

    // Told when a block is picked (SetCurrentColour) and when the strip's
    // size changed so the window must be laid out again.
    std::function<void(int16_t)> onPick;
    std::function<void()> onLayoutChange;

    QWidget* picPalette() const { return blocks_; }
    const QImage& image() const { return image_; }
    QPushButton* cmdPaletteLeft = nullptr;
    QPushButton* cmdPaletteRight = nullptr;
    QTimer timPaletteScroll;
    QMenu* paletteMenu() const { return menu_; }
    QAction* displayPaletteWindowItem() const { return displayPaletteWindow_; }
    QAction* rowsItem(int rows) const { return rowItems_[rows - 1]; }
    QAction* blockSizeItem(int index) const { return sizeItems_[index]; }
    // The "What" menu of the right button on the scroll buttons and the room
    // beside the blocks: "&What's This?" explains the control it was opened on.
    QMenu* whatMenu() const { return whatMenu_; }
    QWidget* whatsThisTarget() const { return whatsThisTarget_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class PaletteBlocks;
    void blocksPressed(Qt::MouseButton button, QPoint pixel, QPoint globalPos);
    void blocksHovered(QPoint pixel);
    int entryAtPixel(QPoint pixel) const;
    void startScrolling(PaletteScroll direction);
    void buildMenu();
    void buildWhatMenu();
    void showWhatMenu(QWidget* control, QPoint pixel);
    // After the room grew: no empty room after the last block while the
    // first ones are hidden.
    void keepStripFilled();
    double tppX() const;
    double tppY() const;

    const Pattern& pattern_;
    int16_t rows_ = 1;
    int16_t sizeIndex_ = 1;
    int32_t left_ = 0;  // twips; zero or negative when scrolled
    PaletteScroll direction_ = PaletteScroll::TowardsStart;
    int ticks_ = 0;
    QImage image_;
    QWidget* room_ = nullptr;  // the part between the buttons that shows the strip
    QWidget* blocks_ = nullptr;
    QMenu* menu_ = nullptr;
    QAction* displayPaletteWindow_ = nullptr;
    QMenu* whatMenu_ = nullptr;
    QWidget* whatsThisTarget_ = nullptr;
    std::array<QAction*, 3> rowItems_{};
    std::array<QAction*, 3> sizeItems_{};
};

}  // namespace gemo
