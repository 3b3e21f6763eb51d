#pragma once
// Shared pieces of the grid tests: option values restored after each test,
// patterns made from a list of stitches, and pixel helpers.
#include <QColor>
#include <QImage>
#include <gtest/gtest.h>

#include "grid/DrawSurface.h"
#include "grid/GridGeometry.h"
#include "model/Options.h"
#include "model/Pattern.h"

namespace gridtest {

// Every test starts from the built-in option values and leaves them so.
class GridTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = gemo::options();
        gemo::options() = gemo::Options{};
    }
    void TearDown() override { gemo::options() = saved_; }

private:
    gemo::Options saved_;
};

inline gemo::Pattern makePattern(int16_t width, int16_t height, int16_t meshX = 7, int16_t meshY = 7) {
    gemo::Pattern p;
    p.Initialize(width, height, meshX, meshY);
    return p;
}

// An image surface that refuses direct pixel access, so everything goes
// through the painter.
class PainterOnlySurface : public gemo::ImageSurface {
public:
    using gemo::ImageSurface::ImageSurface;
    QImage* directPixels(QPoint&, QRect&) override { return nullptr; }
};

inline QImage blankImage(int w, int h, QColor back = Qt::white) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(back);
    return image;
}

inline QRgb rgbOf(int32_t modelColour) { return gemo::toQColor(modelColour).rgb(); }

// Bounding box of the pixels of one colour; empty when there are none.
inline QRect boxOfColour(const QImage& image, QRgb colour) {
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF)) box |= QRect(x, y, 1, 1);
    return box;
}

inline int countColour(const QImage& image, QRgb colour) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF)) ++n;
    return n;
}

}  // namespace gridtest
