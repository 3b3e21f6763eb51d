#include "grid/DrawSurface.h"

#include <QImage>
#include <QPagedPaintDevice>
#include <QRegion>

#include "model/Colour.h"

namespace gemo {

namespace {

// Grid lines and glyphs land on whole pixels where the geometry says.
void prepare(QPainter& p) { p.setRenderHint(QPainter::Antialiasing, false); }

}  // namespace

ImageSurface::ImageSurface(QImage& image, const DeviceInfo& device, QColor backColor, QPoint origin)
    : image_(image), device_(device), back_(backColor), origin_(origin), painter_(&image) {
    prepare(painter_);
    if (!origin.isNull()) painter_.translate(-origin);
}

QImage* ImageSurface::directPixels(QPoint& origin, QRect& clip) {
    const QImage::Format f = image_.format();
    if (f != QImage::Format_RGB32 && f != QImage::Format_ARGB32 && f != QImage::Format_ARGB32_Premultiplied)
        return nullptr;
    // On a high-density image the painter scales logical pixels; stamps do not.
    if (image_.devicePixelRatio() != 1.0) return nullptr;
    if (painter_.compositionMode() != QPainter::CompositionMode_SourceOver ||
        painter_.worldTransform() != QTransform::fromTranslate(-origin_.x(), -origin_.y()))
        return nullptr;
    QRect area = image_.rect();
    if (painter_.hasClipping()) {
        // The clip is kept in drawing pixels, before the shift.
        const QRegion region = painter_.clipRegion();
        if (region.rectCount() > 1) return nullptr;
        area &= region.boundingRect().translated(-origin_);
    }
    origin = origin_;
    clip = area;
    return &image_;
}

PageSurface::PageSurface(QPagedPaintDevice& device, QPainter& painter) : painter_(painter) {
    device_.tppX = 1440.0 / device.logicalDpiX();
    device_.tppY = 1440.0 / device.logicalDpiY();
    device_.isPrinter = true;
    device_.target = DrawTarget::Printer;
    prepare(painter_);
}

QColor toQColor(int32_t colour) { return QColor(RedOf(colour), GreenOf(colour), BlueOf(colour)); }

}  // namespace gemo
