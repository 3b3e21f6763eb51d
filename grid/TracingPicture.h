#pragma once
// A picture shown faintly under the stitches of the screen grid, to trace
// over: stretched over the design's squares (its width and height to the
// design's width and height in squares) and blended with the canvas colour
// at its opacity. Only the grid surface draws it; printed pages and exported
// pictures never show it.
//
// The picture is blended with the canvas once, and halved into smaller
// copies as they are first needed; a zoom only chooses the copy that fits,
// and a paint copies just the pixels it redraws from that copy.
#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>
#include <vector>

class QPainter;

namespace gemo {

class TracingPicture {
public:
    // Longer sides are reduced to this when read: a design of a thousand
    // squares still gets four pixels a square.
    static constexpr int kLongestSide = 4096;
    static constexpr int kMinOpacity = 10, kMaxOpacity = 90, kDefaultOpacity = 30;

    // Reads a picture file of any format Qt reads, upright as its camera
    // recorded it and reduced to kLongestSide; a null image and `error` on failure.
    static QImage read(const QString& path, QString* error = nullptr);

    // `opacity` in percent, kept within kMinOpacity..kMaxOpacity.
    TracingPicture(const QImage& picture, int opacity);

    int opacity() const { return opacity_; }
    QSize size() const { return source_.size(); }

    // Draws the part of the picture that lands inside `clip` when the whole
    // of it is stretched over `target` (both in the painter's pixels, right
    // and bottom inclusive), over the canvas colour `cloth`.
    void draw(QPainter& painter, const QRect& target, const QRect& clip, QColor cloth);

    // The copy a target of `size` pixels is drawn from: the smallest halving
    // at least as large in both directions, or the whole picture.
    const QImage& levelFor(QSize size);

private:
    void blend(QColor cloth);

    QImage source_;  // ARGB32 premultiplied
    int opacity_;
    QColor cloth_;
    // levels_[0]: the picture over the canvas; each next one half as large.
    std::vector<QImage> levels_;
};

}  // namespace gemo
