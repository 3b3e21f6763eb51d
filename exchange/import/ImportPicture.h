#pragma once
// Pictures of the import: reading, the 16-bit colour depth the import works
// at, white remapping, resizing and the colour adjustments. Images are
// QImage::Format_RGB32 whose colours all fit 16 bits per pixel (5 bits each).
#include <QImage>
#include <QString>

#include "ImportColours.h"

namespace gemo {

// Reads a picture file (every format Qt's image readers know), turned upright
// as its camera recorded it; a null image and `error` on failure.
QImage ReadImportPicture(const QString& path, QString* error = nullptr);

// Keeps the picture as a JPEG file (24 bits per pixel) readable by its owner
// only (mode 0600): written to a temporary file beside `path` and renamed
// over it, so a reader never sees half a picture and whatever stood at the
// name before, a link included, is replaced rather than written through.
// False, with `error`, when it could not be kept; `path` is then unchanged.
bool SavePrivatePicture(const QImage& picture, const QString& path, QString* error = nullptr);

// The picture at the import's depth: each component kept to its upper five
// bits, repeated into the lower three (white stays white, 247 stays 247).
QImage To16BitPicture(QImage picture);

// Every white pixel becomes near white, so that only erased pixels are white.
void RemapWhite(QImage& picture);

// Scaled to w x h, interpolating when `smooth`, else by picking pixels.
// Erased (pure white) pixels take no part in the interpolation: a square
// takes the colours of the kept pixels it covers, or stays erased when they
// cover less than half of it, so an erased area leaves no pale fringe.
// Only erased squares come out pure white.
QImage ResizePicture(const QImage& picture, int w, int h, bool smooth);

ImportImage ToImportImage(const QImage& picture);
QImage FromImportImage(const ImportImage& image);

enum class ColorAdjustment {
    Brightness,
    Contrast,
    Saturation,
    Hue,
    HistoEqualize,
    GrayScale,
    EdgeEnhance,
    StretchIntensity,
    GammaCorrect,
};

// Applies one adjustment to the pixels that are not erased; `value` is the
// slider's. Erased pixels take no part (an edge filter sees none at the
// border of an erased area). A pixel the adjustment turns pure white becomes near white, so
// that it is not taken for erased.
QImage AdjustPicture(const QImage& picture, ColorAdjustment kind, int value);

}  // namespace gemo
