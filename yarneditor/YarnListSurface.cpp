/*
 * Paints the yarn list in one of two styles and turns input into signals in twips for the owner to
 * act on. Content and scroll range are pushed in through setContent and setScrollRange. The
 * surface never changes the selection itself; it only reports presses, hovers and key choices. The
 * embedded scroll bar's value is the first row shown, and it drives every paint, item rectangle
 * and focus frame.
 */
#include "yarneditor/YarnListSurface.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>
#include <utility>

#include "app/AnsiText.h"
#include "app/FocusFrame.h"
#include "model/Colour.h"
#include "model/Rounding.h"
#include "app/ListKeys.h"

namespace gemo {

namespace {

// Column positions in twips for style 0: the colour box spans 1 to 600 and the description starts
// at 620.
constexpr double kBoxLeft = 1, kBoxRight = 600, kTextLeft = 620;
constexpr double kTwipsPerInch = 1440;
constexpr int kSelectionFrameWidth = 3;  // pixels

QColor yarnColour(int32_t colour) {
    // A negative colour is shown as black.
    if (colour < 0) return Qt::black;
    return QColor(RedOf(colour), GreenOf(colour), BlueOf(colour));
}

int toPixel(double twips, double twipsPerPixel) { return static_cast<int>(roundHalfEven(twips / twipsPerPixel)); }

}  // namespace

YarnListSurface::YarnListSurface(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    vsbAvailable_ = new QScrollBar(Qt::Vertical, this);
    // Every scroll move repaints, because the value chooses which rows are drawn. qOverload picks
    // the parameterless update().
    connect(vsbAvailable_, &QScrollBar::valueChanged, this, qOverload<>(&QWidget::update));
}

double YarnListSurface::twipsPerPixelX() const { return kTwipsPerInch / logicalDpiX(); }
double YarnListSurface::twipsPerPixelY() const { return kTwipsPerInch / logicalDpiY(); }

double YarnListSurface::boxWidth() const {
    return boxWidthTwips(widthTwips(), vsbAvailable_->width() * twipsPerPixelX());
}

QPoint YarnListSurface::pixelOf(double xTwips, double yTwips) const {
    return {toPixel(xTwips, twipsPerPixelX()), toPixel(yTwips, twipsPerPixelY())};
}

QRect YarnListSurface::twipsRect(double left, double top, double right, double bottom) const {
    return QRect(pixelOf(left, top), pixelOf(right, bottom));
}

void YarnListSurface::setContent(std::vector<YarnItem> items, int style, int selected) {
    items_ = std::move(items);
    style_ = style;
    selected_ = selected;
    update();
}

void YarnListSurface::setScrollRange(const YarnScrollRange& range) {
    // Blocking keeps setRange and setValue from emitting valueChanged to any listener, the owner
    // included, while the bar is reset. A single update() then repaints.
    const QSignalBlocker blocker(vsbAvailable_);
    vsbAvailable_->setRange(range.minimum, range.maximum);
    vsbAvailable_->setPageStep(range.largeChange);
    vsbAvailable_->setValue(range.value);
    vsbAvailable_->setEnabled(range.enabled);
    update();
}

void YarnListSurface::resizeEvent(QResizeEvent*) {
    // The scroll bar spans the surface's height at its right edge.
    const int barWidth = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, vsbAvailable_);
    vsbAvailable_->setGeometry(width() - barWidth, 0, barWidth, height());
}

void YarnListSurface::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The widget is marked opaque, so each paint must cover its whole rect before the list is
    // drawn.
    painter.fillRect(rect(), Qt::white);
    if (style_ == StyleColoursOnly)
        paintColourBoxes(painter);
    else
        paintDescriptions(painter);
    if (hasFocus()) paintFocusFrame(painter);
}

int YarnListSurface::currentItem() const {
    const int count = static_cast<int>(items_.size());
    if (selected_ >= 1 && selected_ <= count) return selected_;
    // With no valid selection, this is the first item of the top visible row. In style 1 at scroll
    // value 3 that is 5 * 2 + 1 = 11, clamped to the list.
    const int first = style_ == StyleColoursOnly ? kBoxesPerRow * (vsbAvailable_->value() - 1) + 1 : vsbAvailable_->value();
    return count == 0 ? 0 : std::clamp(first, 1, count);
}

QRect YarnListSurface::itemRect(int item) const {
    const int perRow = style_ == StyleColoursOnly ? kBoxesPerRow : 1;
    // Row relative to the top of the view, from 0. In style 1, item 12 lies in row 3, so at scroll
    // value 2 it is view row 1.
    const int row = (item - 1) / perRow + 1 - vsbAvailable_->value();
    // Items above the view, or below its last whole row, give an empty rect, which the focus frame
    // treats as off-screen.
    if (item < 1 || row < 0 || row >= visibleRows(heightTwips())) return {};
    const double top = double(kYarnRowTwips) * row, bottom = top + kYarnRowTwips;
    if (style_ == StyleColoursOnly) {
        const int column = (item - 1) % kBoxesPerRow + 1;
        return twipsRect(boxWidth() * (column - 1), top, boxWidth() * column, bottom);
    }
    // The whole row, colour box and description, up to the scroll bar.
    const QPoint from = pixelOf(0, top);
    return QRect(from.x(), from.y(), vsbAvailable_->x() - from.x(), pixelOf(0, bottom).y() - from.y());
}

void YarnListSurface::paintFocusFrame(QPainter& painter) const {
    QRect frame = itemRect(currentItem());
    // When the current item is not visible, the frame goes around the whole list area left of the
    // scroll bar instead.
    if (frame.isEmpty()) frame = QRect(0, 0, vsbAvailable_->x(), height());
    drawFocusFrame(painter, frame.adjusted(2, 2, -3, -3));
}

void YarnListSurface::keyPressEvent(QKeyEvent* event) {
    const int count = static_cast<int>(items_.size());
    const int perRow = style_ == StyleColoursOnly ? kBoxesPerRow : 1;
    const int from = currentItem();
    // Page keys move a page step of rows, which in style 1 is that many rows of five items.
    const int page = std::max(1, vsbAvailable_->pageStep()) * perRow;
    const std::optional<int> to = listKeyTarget(event->key(), from, count, perRow, page);
    if (!to) return QWidget::keyPressEvent(event);
    event->accept();
    // An empty list accepts the key but emits nothing. Otherwise the target is clamped to 1..count
    // before the owner acts on it as on a click.
    if (count > 0) emit keyChose(std::clamp(*to, 1, count));
}

void YarnListSurface::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    // The focus frame is drawn only while focused, so gaining or losing focus repaints.
    update();
}

void YarnListSurface::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
}

void YarnListSurface::paintDescriptions(QPainter& painter) const {
    const int rows = visibleRows(heightTwips());
    const int count = static_cast<int>(items_.size());
    // The font height is taken in twips so the text can be centred in the 325-twip row before
    // converting to pixels.
    const double textHeight = painter.fontMetrics().height() * twipsPerPixelY();
    const int ascent = painter.fontMetrics().ascent();
    for (int r = 0; r < rows; ++r) {
        const int item = vsbAvailable_->value() + r;
        if (item < 1 || item > count) break;
        const YarnItem& yarn = items_[static_cast<size_t>(item - 1)];
        const double top = double(kYarnRowTwips) * r;
        const double bottom = top + kYarnRowTwips;

        const QRect box = twipsRect(kBoxLeft, top, kBoxRight, bottom);
        painter.fillRect(box, yarnColour(yarn.colour));
        painter.setPen(Qt::black);
        painter.drawRect(box);

        QColor textColour = Qt::black;
        if (item == selected_) {
            const QPoint from = pixelOf(kBoxRight, top);
            // The highlight starts one pixel right of the box's right edge, so the box outline
            // stays visible, and runs to the widget's right edge.
            painter.fillRect(QRect(from.x() + 1, from.y(), width() - from.x() - 1, pixelOf(0, bottom).y() - from.y()),
                             palette().color(QPalette::Highlight));
            textColour = palette().color(QPalette::HighlightedText);
        }
        painter.setPen(textColour);
        const QPoint textAt = pixelOf(kTextLeft, top + (kYarnRowTwips - textHeight) / 2);
        painter.drawText(textAt.x(), textAt.y() + ascent, fromAnsi(yarn.desc) + ' ');
    }
}

void YarnListSurface::paintColourBoxes(QPainter& painter) const {
    const int rows = visibleRows(heightTwips());
    const int count = static_cast<int>(items_.size());
    const double width = boxWidth();
    painter.setPen(Qt::black);
    for (int r = 0; r < rows; ++r) {
        const int rowNumber = vsbAvailable_->value() + r;
        for (int column = 1; column <= kBoxesPerRow; ++column) {
            const int item = kBoxesPerRow * (rowNumber - 1) + column;
            // Return, not break: once an item number passes the count, every later box in this row
            // and the following rows is past it too.
            if (item < 1 || item > count) return;
            const double top = double(kYarnRowTwips) * r;
            const QRect box = twipsRect(width * (column - 1), top, width * column, top + kYarnRowTwips);
            painter.fillRect(box, yarnColour(items_[static_cast<size_t>(item - 1)].colour));
            painter.drawRect(box);
            if (item == selected_) markSelectedBox(painter, box);
        }
    }
}

void YarnListSurface::markSelectedBox(QPainter& painter, const QRect& box) const {
    // A frame in the highlight colour inside the black outline, edged in
    // white so it shows on a yarn of the highlight's own colour.
    const QRect frame = box.adjusted(1, 1, -1, -1);
    painter.save();
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(palette().color(QPalette::Highlight), kSelectionFrameWidth, Qt::SolidLine, Qt::SquareCap,
                        Qt::MiterJoin));
    // The 3-pixel pen is centred on its path, so the rect is inset by half its width to keep the
    // stroke inside the black outline. The white line then sits just inside that band.
    const int half = kSelectionFrameWidth / 2;
    painter.drawRect(frame.adjusted(half, half, -half, -half));
    painter.setPen(Qt::white);
    painter.drawRect(frame.adjusted(kSelectionFrameWidth, kSelectionFrameWidth, -kSelectionFrameWidth,
                                    -kSelectionFrameWidth));
    painter.restore();
}

void YarnListSurface::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const QPointF at = event->position();
    // Positions are sent in twips so the owner can hit-test with yarnItemAt without knowing the
    // screen's DPI.
    emit pressedAt(at.x() * twipsPerPixelX(), at.y() * twipsPerPixelY());
}

void YarnListSurface::wheelEvent(QWheelEvent* event) {
    QCoreApplication::sendEvent(vsbAvailable_, event);
}

void YarnListSurface::mouseMoveEvent(QMouseEvent* event) {
    if (event->buttons() & Qt::RightButton) return;
    const QPointF at = event->position();
    emit hoveredAt(at.x() * twipsPerPixelX(), at.y() * twipsPerPixelY());
}

}  // namespace gemo
