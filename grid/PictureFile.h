#pragma once
// Writes an exported picture to a PNG or Windows bitmap file a band of rows
// at a time, so a picture of any size is written without holding it whole.
// A PNG of at most 256 colours is written with a palette (one byte or less
// per pixel), others as 8-bit RGB; a bitmap holds 24-bit rows, bottom row
// first, as bitmaps do.
#include <QSize>
#include <QString>
#include <functional>

#include "grid/ExportPicture.h"

class QIODevice;

namespace gemo {

enum class PictureFormat { Png, Bmp };

// Hands the picture's bands, from the top, to the sink it is given; it may
// be asked more than once (a PNG's colours are counted before it is
// written). False when the picture could not be drawn or the sink stopped.
using PictureBands = std::function<bool(const ExportBandSink& sink)>;

// The bands of a picture held whole: the picture itself, at once.
PictureBands BandsOf(const QImage& picture);

// Writes the picture of `size` to `out` (a bitmap needs a device it can seek
// in). False with `error` set when it cannot be drawn or written.
bool WritePicture(QIODevice& out, PictureFormat format, QSize size, const PictureBands& bands, QString* error);

}  // namespace gemo
