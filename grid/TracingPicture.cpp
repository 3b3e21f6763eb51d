/*
 * Reads a picture reduced to kLongestSide and paints it faintly under the grid. blend lays the
 * source over the cloth colour at the opacity into levels_[0]; levelFor appends halved copies when
 * first needed and picks the one that fits; draw re-blends when the cloth colour changes, then
 * either lets the painter scale a source rectangle or copies nearest pixels row by row. blend
 * clears levels_ and levelFor appends to it, so a reference levelFor returns is good only until
 * the next such call.
 */
#include "grid/TracingPicture.h"

#include <QImageReader>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace gemo {

QImage TracingPicture::read(const QString& path, QString* error) {
    QImageReader reader(path);
    reader.setAutoTransform(true);
    // Readers that can (JPEG) decode a large picture straight to the reduced size.
    const QSize full = reader.size();
    // reader.size() is invalid when a format cannot tell its size before decoding; then the check
    // after reading does the reduction. A 6000 x 4000 photo asks for about 4096 x 2730.
    if (full.isValid() && std::max(full.width(), full.height()) > kLongestSide)
        reader.setScaledSize(full.scaled(kLongestSide, kLongestSide, Qt::KeepAspectRatio));
    QImage image;
    if (!reader.read(&image) || image.isNull()) {
        if (error) *error = reader.errorString();
        return {};
    }
    // A reader that ignores setScaledSize still gets its image reduced here.
    if (std::max(image.width(), image.height()) > kLongestSide)
        image = image.scaled(kLongestSide, kLongestSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return image;
}

// Opacity 5 is kept as 10, 95 as 90.
TracingPicture::TracingPicture(const QImage& picture, int opacity)
    : source_(picture.convertToFormat(QImage::Format_ARGB32_Premultiplied)),
      opacity_(std::clamp(opacity, kMinOpacity, kMaxOpacity)) {}

void TracingPicture::blend(QColor cloth) {
    cloth_ = cloth;
    levels_.clear();
    if (source_.isNull()) return;
    // Opaque RGB32, so the fast path in draw can copy its pixels into any 32-bit target as they
    // are.
    QImage faded(source_.size(), QImage::Format_RGB32);
    faded.fill(cloth);
    QPainter p(&faded);
    p.setOpacity(opacity_ / 100.0);
    p.drawImage(0, 0, source_);
    p.end();
    levels_.push_back(std::move(faded));
}

const QImage& TracingPicture::levelFor(QSize size) {
    // Every halving averages the pixels it merges, so a far zoom shows the
    // picture's colours, not a few picked pixels.
    size_t level = 0;
    while (level < levels_.size()) {
        const QImage& l = levels_[level];
        const QSize half(l.width() / 2, l.height() / 2);
        // Example: a 4096 x 2730 level 0 and a 900 x 600 target step to 2048 x 1365 and 1024 x
        // 682, then stop because 512 x 341 is narrower than 900. A zero side counts as 1.
        if (half.width() < std::max(size.width(), 1) || half.height() < std::max(size.height(), 1)) break;
        if (level + 1 == levels_.size())
            levels_.push_back(l.scaled(half, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        ++level;
    }
    return levels_[std::min(level, levels_.size() - 1)];
}

void TracingPicture::draw(QPainter& painter, const QRect& target, const QRect& clip, QColor cloth) {
    if (source_.isNull() || target.isEmpty()) return;
    if (levels_.empty() || cloth != cloth_) blend(cloth);
    QRect area = clip & target;
    if (area.isEmpty()) return;
    const QImage& level = levelFor(target.size());
    // 64-bit so an offset times the level's width cannot overflow.
    const int64_t tw = target.width(), th = target.height(), lw = level.width(), lh = level.height();

    // Each pixel takes the copy's pixel it lands on, worked out from the
    // whole target, so areas painted apart meet without a seam.
    auto* image = dynamic_cast<QImage*>(painter.device());
    const QTransform& t = painter.worldTransform();
    // Pixels may be written directly only into a 32-bit QImage with no device pixel ratio and a
    // whole-pixel translation, so logical and device pixels match one to one.
    const bool direct = image && image->devicePixelRatio() == 1.0 && t.type() <= QTransform::TxTranslate &&
                        (image->format() == QImage::Format_RGB32 || image->format() == QImage::Format_ARGB32 ||
                         image->format() == QImage::Format_ARGB32_Premultiplied) &&
                        t.dx() == std::floor(t.dx()) && t.dy() == std::floor(t.dy());
    if (!direct) {
        // Source rectangle in level pixels: the share of the target that area covers, times the
        // level's size.
        const double sx = double(lw) / tw, sy = double(lh) / th;
        painter.drawImage(QRectF(area), level,
                          QRectF((area.left() - target.left()) * sx, (area.top() - target.top()) * sy,
                                 area.width() * sx, area.height() * sy));
        return;
    }
    // Logical coordinates plus this shift give the image's pixel.
    const QPoint shift(static_cast<int>(t.dx()), static_cast<int>(t.dy()));
    area &= image->rect().translated(-shift);
    // Writing to scanlines bypasses the painter, so its clip has to be applied here.
    if (painter.hasClipping()) area &= painter.clipBoundingRect().toAlignedRect();
    if (area.isEmpty()) return;
    std::vector<int> columns(static_cast<size_t>(area.width()));
    for (int x = 0; x < area.width(); ++x)
        columns[static_cast<size_t>(x)] = static_cast<int>((area.left() + x - target.left()) * lw / tw);
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const auto row = static_cast<int>((y - target.top()) * lh / th);
        const auto* from = reinterpret_cast<const QRgb*>(level.constScanLine(row));
        auto* to = reinterpret_cast<QRgb*>(image->scanLine(y + shift.y())) + area.left() + shift.x();
        for (int x = 0; x < area.width(); ++x) to[x] = from[columns[static_cast<size_t>(x)]];
    }
}

}  // namespace gemo
