#pragma once
// The white surface that lists the yarns of one yarn list, with its vertical
// scroll bar at its right edge. Positions are reported in twips, the unit the
// list's rows are measured in. Tab reaches it; the arrow keys, Home, End and
// Page Up/Down move from its current yarn (the selected one, or the first
// shown when none is) and Space or Enter take the current yarn itself.
#include <QWidget>
#include <vector>

#include "yarneditor/YarnListModel.h"

class QScrollBar;

namespace gemo {

class YarnListSurface : public QWidget {
    Q_OBJECT
public:
    explicit YarnListSurface(QWidget* parent = nullptr);

    // Items, style and selected item number (0 for none) to draw.
    void setContent(std::vector<YarnItem> items, int style, int selected);
    void setScrollRange(const YarnScrollRange& range);
    QScrollBar* scrollBar() const { return vsbAvailable_; }

    double twipsPerPixelX() const;
    double twipsPerPixelY() const;
    double widthTwips() const { return width() * twipsPerPixelX(); }
    double heightTwips() const { return height() * twipsPerPixelY(); }
    double boxWidth() const;
    // The pixel of a position in twips.
    QPoint pixelOf(double xTwips, double yTwips) const;
    // The yarn the keys move from and the focus frame marks: the selected
    // one, else the first one shown; 0 when the list is empty.
    int currentItem() const;

signals:
    void pressedAt(double xTwips, double yTwips);
    // The pointer moved without the right button held.
    void hoveredAt(double xTwips, double yTwips);
    // A key chose the item (1-based), as a click on it would.
    void keyChose(int item);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    // The wheel scrolls the list wherever the pointer is over it.
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void paintDescriptions(QPainter& painter) const;
    void paintColourBoxes(QPainter& painter) const;
    void markSelectedBox(QPainter& painter, const QRect& box) const;
    QRect twipsRect(double left, double top, double right, double bottom) const;
    // Where the item is drawn now; empty when it is scrolled out of view.
    QRect itemRect(int item) const;
    void paintFocusFrame(QPainter& painter) const;

    QScrollBar* vsbAvailable_;
    std::vector<YarnItem> items_;
    int style_ = StyleColoursAndDescriptions;
    int selected_ = 0;
};

}  // namespace gemo
