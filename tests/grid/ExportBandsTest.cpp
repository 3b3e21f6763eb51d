// The export picture drawn and written a band of rows at a time: the same
// pixels as the picture drawn whole, in PNG (with a palette up to 256
// colours) and bitmap files; and the stitches stored on the holes around the
// pattern.
#include <QBuffer>
#include <QImage>

#include "GridTestSupport.h"
#include "grid/CutLineDrawing.h"
#include "grid/ExportPicture.h"
#include "grid/GridLinesDrawing.h"
#include "grid/PictureFile.h"
#include "grid/StitchDrawing.h"
#include "model/Colour.h"

namespace {

// The picture as the export drew it in one image before it was drawn in
// bands: grid lines, the stitches with both ends inside the range in list
// order, cut lines.
QImage drawnWhole(const gemo::Pattern& p, gemo::GridGeometry& g, const gemo::ExportRequest& r) {
    const QSize size = gemo::ExportPictureSize(p, g, r);
    QImage image(size, QImage::Format_RGB32);
    const QColor back = gemo::toQColor(gemo::options().ClothColor);
    image.fill(back);
    const gemo::SquareRect range = r.selection.value_or(gemo::SquareRect{1, 1, p.GetPatternWidth(), p.GetPatternHeight()});
    const gemo::DeviceInfo device = g.screenDevice(gemo::DrawTarget::Export);
    int32_t dx = 0, dy = 0;
    if (r.selection) {
        const gemo::TwipsPoint p0 = g.GridPointXY(range.left, range.top, gemo::GP_TOPLEFT, 0, 0, device,
                                                  p.GetPatternClothCountX(), p.GetPatternClothCountY());
        dx = -p0.x, dy = -p0.y;
    }
    gemo::ImageSurface surface(image, device, back);
    if (r.gridLines) gemo::DrawGridLines(p, range, surface, g, dx, dy);
    {
        gemo::StitchBatch batch(surface);
        for (int32_t i = 1; i <= p.StitchCount(); ++i) {
            const gemo::StitchRecord& s = p.stitch(i);
            if (s.StartX < range.left || s.StartX > range.right || s.EndX < range.left || s.EndX > range.right ||
                s.StartY < range.top || s.StartY > range.bottom || s.EndY < range.top || s.EndY > range.bottom)
                continue;
            gemo::DrawStitch(i, surface, p, g, dx, dy, &batch);
        }
    }
    if (r.cutLines) gemo::DrawAllCutLines(surface, p, g, dx, dy);
    return image;
}

// Every kind of stitch away from the pattern's border, Gobelin stitches
// running down across many bands, knots, cut lines; `colours` entries.
gemo::Pattern busyPattern(int colours) {
    gemo::Pattern p = gridtest::makePattern(36, 30);
    while (p.Pal.GetEntriesCount() < colours) {
        const int n = p.Pal.GetEntriesCount();
        p.Pal.AddPaletteEntry(gemo::RGB(n * 37 % 256, n * 91 % 256, n), "C", gemo::RGB(n % 200, n % 200, n % 200));
    }
    const int16_t types[] = {gemo::STITCH_TENT, gemo::STITCH_RTENT, gemo::STITCH_HORZ, gemo::STITCH_VERT,
                             gemo::STITCH_FKNOT};
    // Many colours take every square; otherwise every other row, every third column.
    const int16_t stepX = colours > 100 ? 1 : 3, stepY = colours > 100 ? 1 : 2;
    int k = 0;
    for (int16_t y = 3; y <= 28; y += stepY)
        for (int16_t x = 3; x <= 34; x += stepX, ++k)
            p.SetStitchByType(types[k % 5], x, y, static_cast<int16_t>(1 + k % 9),
                              static_cast<uint8_t>(1 + k % p.Pal.GetEntriesCount()));
    for (int16_t i = 0; i < 6; ++i) {
        int16_t sx = static_cast<int16_t>(2 + i * 5), sy = 2, ex = static_cast<int16_t>(34 - i * 4), ey = 29;
        p.SetLongStitch(sx, sy, ex, ey, static_cast<uint8_t>(2 + i));
    }
    p.logAutoOutlines(4, 4, 4, 20);
    p.logAutoOutlines(4, 20, 30, 20);
    return p;
}

QImage decoded(const QByteArray& bytes) { return QImage::fromData(bytes); }

class ExportBandsTest : public gridtest::GridTest {};

TEST_F(ExportBandsTest, PicturesWrittenInBandsHaveThePixelsOfThePictureDrawnWhole) {
    struct Case {
        const char* name;
        int colours;
        gemo::ExportRequest request;
        gemo::PictureFormat format;
        bool paletted;  // a PNG of at most 256 colours
    };
    gemo::ExportRequest plain, zoomed, gray, bare, cut, area;
    zoomed.zoom = 250;
    gray.stitchMode = 2;
    bare.gridLines = false;
    cut.cutLines = true;
    area.selection = gemo::SquareRect{5, 4, 27, 22};
    area.cutLines = true;
    const Case cases[] = {
        {"plain png", 20, plain, gemo::PictureFormat::Png, true},
        {"zoomed png", 20, zoomed, gemo::PictureFormat::Png, true},
        {"gray bmp", 20, gray, gemo::PictureFormat::Bmp, false},
        {"no grid png", 20, bare, gemo::PictureFormat::Png, true},
        {"cut lines bmp", 20, cut, gemo::PictureFormat::Bmp, false},
        {"selection png", 20, area, gemo::PictureFormat::Png, true},
        {"many colours png", 255, plain, gemo::PictureFormat::Png, false},
    };
    for (const Case& c : cases) {
        gemo::options().OutlineStitches = true;
        gemo::Pattern p = busyPattern(c.colours);
        gemo::GridGeometry g(p);
        const QImage whole = drawnWhole(p, g, c.request);
        EXPECT_EQ(gemo::RenderExportPicture(p, g, c.request), whole) << c.name;
        for (int rows : {1, 7, 64, 100000}) {
            QByteArray bytes;
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            QString error;
            ASSERT_TRUE(gemo::WritePicture(
                buffer, c.format, whole.size(),
                [&](const gemo::ExportBandSink& sink) {
                    return gemo::RenderExportPictureInBands(p, g, c.request, rows, sink);
                },
                &error))
                << c.name << " " << error.toStdString();
            const QImage file = decoded(bytes);
            ASSERT_FALSE(file.isNull()) << c.name << " in bands of " << rows;
            if (c.format == gemo::PictureFormat::Png) {
                EXPECT_EQ(file.format() == QImage::Format_Indexed8 || file.format() == QImage::Format_Mono,
                          c.paletted)
                    << c.name;
            }
            EXPECT_EQ(file.convertToFormat(QImage::Format_RGB32), whole) << c.name << " in bands of " << rows;
        }
        // The export window writes the picture it holds the same way.
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(gemo::WritePicture(buffer, c.format, whole.size(), gemo::BandsOf(whole), nullptr)) << c.name;
        EXPECT_EQ(decoded(bytes).convertToFormat(QImage::Format_RGB32), whole) << c.name;
    }
}

// An imported picture's first column and row are stitched from hole 0; the
// screen shows those stitches and so does the exported picture of the whole
// pattern. A selection still leaves out what sticks out of it.
TEST_F(ExportBandsTest, TheWholePatternsPictureShowsStitchesStoredOnHoleZero) {
    gemo::Pattern p = gridtest::makePattern(6, 5);
    p.Pal.AddPaletteEntry(gemo::RGB(250, 0, 0), "Red", gemo::RGB(80, 80, 80));
    const int red = p.Pal.GetEntriesCount();
    p.Pal.AddPaletteEntry(gemo::RGB(0, 0, 250), "Blue", gemo::RGB(81, 81, 81));
    const int blue = p.Pal.GetEntriesCount();
    // Stored as the import stores the tent stitch of a picture's pixel.
    auto pixel = [&p](int16_t col, int16_t row, int colour) {
        const gemo::StitchRecord r = gemo::StitchFromZone(gemo::STITCH_TENT, col, row, 1);
        p.SetStitch(r.StartX, r.StartY, r.StartGP, r.EndX, r.EndY, r.EndGP, static_cast<uint8_t>(colour),
                    gemo::STITCH_TENT);
    };
    pixel(1, 3, red);   // from hole 0 of its row
    pixel(4, 1, blue);  // to row 0
    ASSERT_EQ(p.StitchCount(), 2);
    ASSERT_EQ(p.stitch(1).StartX, 0);
    ASSERT_EQ(p.stitch(2).EndY, 0);
    gemo::GridGeometry g(p);
    const QImage whole = gemo::RenderExportPicture(p, g, {});
    EXPECT_GT(gridtest::countColour(whole, qRgb(250, 0, 0)), 10);
    EXPECT_GT(gridtest::countColour(whole, qRgb(0, 0, 250)), 10);

    gemo::ExportRequest area;
    area.selection = gemo::SquareRect{1, 1, 6, 5};
    const QImage selected = gemo::RenderExportPicture(p, g, area);
    EXPECT_EQ(gridtest::countColour(selected, qRgb(250, 0, 0)), 0);
    EXPECT_EQ(gridtest::countColour(selected, qRgb(0, 0, 250)), 0);
}

}  // namespace
