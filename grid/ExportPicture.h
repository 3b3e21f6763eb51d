#pragma once
// The export picture: the whole pattern, or a selected rectangle of it, drawn
// for the export target at a chosen zoom, with the closing grid lines on the
// right and bottom fully inside the picture.
#include <QImage>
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
QImage RenderExportPicture(const Pattern& pattern, GridGeometry& geometry, const ExportRequest& request);

}  // namespace gemo
