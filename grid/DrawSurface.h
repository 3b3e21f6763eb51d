#pragma once
// Where the shared drawing procedures draw: a painter plus the facts they need
// about the device (twips per pixel, whether it is the physical printer, the
// target it draws for). The procedures never ask which kind of surface it is.
#include <QColor>
#include <QPainter>
#include <QPoint>
#include <QRect>

#include "grid/DrawTarget.h"

class QImage;
class QPagedPaintDevice;

namespace gemo {

class DrawSurface {
public:
    virtual ~DrawSurface() = default;
    virtual QPainter& painter() = 0;
    virtual const DeviceInfo& device() const = 0;
    // The colour erased glyphs and cleared areas take.
    virtual QColor backColor() const = 0;

    // The image behind the painter when pixels may be written into it
    // directly: the painter only shifts by `origin` (image pixel = drawing
    // pixel - origin), paints over and clips at most to one rectangle, `clip`
    // (image pixels; the whole image when the painter does not clip). Null
    // otherwise.
    virtual QImage* directPixels(QPoint& origin, QRect& clip) {
        (void)origin;
        (void)clip;
        return nullptr;
    }

    double twipsPerPixelX() const { return device().tppX; }
    double twipsPerPixelY() const { return device().tppY; }
    bool deviceIsPrinter() const { return device().isPrinter; }
    DrawTarget target() const { return device().target; }
};

// An image: the screen grid's backing image, the export picture, the print
// preview page. `origin` is the pixel of the drawing that lands on the
// image's top-left corner (the screen keeps an image the size of the viewport
// while the grid surface scrolls under it).
class ImageSurface : public DrawSurface {
public:
    ImageSurface(QImage& image, const DeviceInfo& device, QColor backColor, QPoint origin = {});
    QPainter& painter() override { return painter_; }
    const DeviceInfo& device() const override { return device_; }
    QColor backColor() const override { return back_; }
    QImage* directPixels(QPoint& origin, QRect& clip) override;

private:
    QImage& image_;
    DeviceInfo device_;
    QColor back_;
    QPoint origin_;
    QPainter painter_;
};

// A printer or PDF page, drawn through the print job's painter (it lives
// across pages). Twips per pixel follow the device's resolution.
class PageSurface : public DrawSurface {
public:
    PageSurface(QPagedPaintDevice& device, QPainter& painter);
    QPainter& painter() override { return painter_; }
    const DeviceInfo& device() const override { return device_; }
    QColor backColor() const override { return Qt::white; }

private:
    DeviceInfo device_;
    QPainter& painter_;
};

// Colours of the model are 0x00BBGGRR; the top byte (palette-relative on
// 8-bit displays) is ignored.
QColor toQColor(int32_t colour);

}  // namespace gemo
