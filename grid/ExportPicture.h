#pragma once
// The export picture: the whole pattern, or a selected rectangle of it, drawn
// for the export target at a chosen zoom, with the closing grid lines on the
// right and bottom fully inside the picture.
#include <QImage>
#include <functional>
#include <optional>

#include "grid/DrawTarget.h"

namespace gemo {

class GridGeometry;
class Pattern;

struct ExportRequest {
    int32_t zoom = 100;                    // percent; 0 reads as 100
    int16_t stitchMode = 1;                // 1 yarn colours, 2 gray scale
    std::optional<SquareRect> selection;   // only this area, its corner at the picture's origin
    bool gridLines = true;                 // the screen's grid-line setting
    bool cutLines = false;
};

// The picture's size in pixels for the request, as RenderExportPicture makes it.
QSize ExportPictureSize(const Pattern& pattern, GridGeometry& geometry, const ExportRequest& request);

// The largest picture drawn: 2^28 pixels, a gigabyte of colour.
inline constexpr int64_t kMaxExportPixels = int64_t{1} << 28;

// Draws the picture; a null image when it is larger than kMaxExportPixels or
// cannot be allocated. Sets the geometry's export zoom and stitch mode.
// The whole pattern shows every stored stitch it meets, also those stored on
// the holes around it (hole 0 of a picture's first row and column); a
// selection shows only the stitches with both ends inside it.
QImage RenderExportPicture(const Pattern& pattern, GridGeometry& geometry, const ExportRequest& request);

// Receives the picture a band of rows at a time: `band` holds the picture's
// rows from `top` on, as many as it is high. Answers false to stop.
using ExportBandSink = std::function<bool(const QImage& band, int top)>;

// The rows of one band for a picture `width` pixels wide: some 16 MiB of
// colour, at least one row.
int ExportBandRows(int width);

// Draws the picture a band of `bandRows` rows at a time from the top (the
// last band holds what remains), with exactly the pixels RenderExportPicture
// gives, and hands each band to `sink`; only one band is held at a time.
// False when the picture is empty or larger than kMaxExportPixels, a band
// cannot be allocated, or the sink stopped.
bool RenderExportPictureInBands(const Pattern& pattern, GridGeometry& geometry, const ExportRequest& request,
                                int bandRows, const ExportBandSink& sink);

}  // namespace gemo
