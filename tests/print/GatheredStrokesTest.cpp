// Printed stitches drawn in one pass (the stitch batch, which gathers strokes
// that keep clear of each other) look exactly as if each stitch were drawn in
// turn, on a PDF page rasterised by pdftoppm and on a printer-sized image, in
// every colour mode, with and without the black rims, at widths where the
// stitches stand apart and where they overlap; and the gathered PDF is much
// smaller, for the rims no longer change the pen twice a stitch.
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPdfWriter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "grid/DrawSurface.h"
#include "grid/GridGeometry.h"
#include "grid/PrintJobValues.h"
#include "grid/StitchDrawing.h"
#include "model/Options.h"
#include "model/Pattern.h"

namespace {

using gemo::Pattern;

// Every kind of stitch: tents and reverse tents in runs of colours with gaps,
// rows of back stitches crossed by vertical ones, French knots apart and side
// by side, Gobelin stitches crossing everything and leaving the drawn area,
// and tents stitched again later over the others.
Pattern sampleDesign() {
    Pattern p;
    p.Initialize(30, 24, 7, 7);
    const int colours = p.Pal.GetEntriesCount();
    for (int16_t y = 2; y < 10; ++y)
        for (int16_t x = 1; x < 29; ++x)
            if ((x * 7 + y) % 11 != 0)
                p.SetStitchByType(y % 3 == 0 ? gemo::STITCH_RTENT : gemo::STITCH_TENT, x, y, 5,
                                  static_cast<uint8_t>(1 + (x / 4 + y / 3) % 5));
    for (int16_t y = 10; y < 16; ++y)
        for (int16_t x = 2; x < 28; ++x) {
            p.SetStitchByType(gemo::STITCH_HORZ, x, y, 2, static_cast<uint8_t>(1 + (x / 5) % 3));
            if (x % 3 == 0) p.SetStitchByType(gemo::STITCH_VERT, x, y, 4, static_cast<uint8_t>(2 + (y / 2) % 3));
        }
    for (int16_t y = 16; y < 23; y += 2)
        for (int16_t x = 2; x < 28; x += (y % 4 ? 1 : 3))
            p.SetStitchByType(gemo::STITCH_FKNOT, x, y, 5, static_cast<uint8_t>(1 + (x / 6) % colours));
    for (int16_t i = 0; i < 8; ++i) {
        int16_t sx = static_cast<int16_t>(1 + i * 3), sy = 1, ex = static_cast<int16_t>(30 - i), ey = 24;
        p.SetLongStitch(sx, sy, ex, ey, static_cast<uint8_t>(1 + i % 3));
        int16_t ax = 1, ay = static_cast<int16_t>(2 + i * 2), bx = 30, by = ay;
        p.SetLongStitch(ax, ay, bx, by, static_cast<uint8_t>(1 + i % 2));
    }
    for (int16_t x = 5; x < 25; ++x) p.SetStitchByType(gemo::STITCH_TENT, x, 6, 5, 1);
    return p;
}

// Rows of tent stitches whose colour changes every few squares.
Pattern tentRows() {
    Pattern p;
    p.Initialize(30, 24, 7, 7);
    for (int16_t y = 2; y < 24; ++y)
        for (int16_t x = 1; x < 28; ++x) p.SetStitchByType(gemo::STITCH_TENT, x, y, 5, static_cast<uint8_t>(1 + (x / 5 + y / 3) % 6));
    return p;
}

struct Case {
    int16_t mode;  // 1 yarn, 2 gray, 3 black, 4 symbols
    bool outline;
    int16_t width;  // PrintStitchWidth, percent
};

const Case kCases[] = {
    {1, true, 60},  {1, false, 60}, {2, true, 60},  {2, false, 60}, {3, true, 60},
    {3, false, 60}, {4, true, 60},  {1, true, 100}, {1, false, 100}, {3, true, 100},
    {1, true, 30},  {2, false, 30},
};

std::string name(const Case& c) {
    return "mode " + std::to_string(c.mode) + (c.outline ? " outlined" : " plain") + " width " +
           std::to_string(c.width);
}

class GatheredStrokesTest : public ::testing::Test {
protected:
    gemo::Options saved;
    void SetUp() override {
        saved = gemo::options();
        gemo::options().GSPI = 7;
    }
    void TearDown() override {
        gemo::options() = saved;
        gemo::printJobValues().PageClipRect.left = -1;
    }

    static void use(const Case& c) {
        gemo::options().PrintStitchesDisplayAs = c.mode;
        gemo::options().OutlineStitches = c.outline;
        gemo::options().PrintStitchWidth = c.width;
    }

    // Draws the design's stitches on the surface, all in one batch or each
    // stitch alone, inside a clip that cuts the Gobelin stitches as a page does.
    static void drawStitches(gemo::DrawSurface& surface, const Pattern& p, bool oneBatch) {
        gemo::GridGeometry geometry(p);
        geometry.setPrinterTwipsPerPixel(surface.twipsPerPixelX(), surface.twipsPerPixelY());
        const int32_t origin = 720;  // half an inch in
        const double square = 1440.0 / 7;
        const QRect clip(QPoint(static_cast<int>(origin / surface.twipsPerPixelX()),
                                static_cast<int>(origin / surface.twipsPerPixelY())),
                         QPoint(static_cast<int>((origin + 26 * square) / surface.twipsPerPixelX()),
                                static_cast<int>((origin + 22 * square) / surface.twipsPerPixelY())));
        gemo::printJobValues().PageClipRect = gemo::PixelRect{clip.left(), clip.top(), clip.right(), clip.bottom()};
        QPainter& painter = surface.painter();
        painter.save();
        painter.setClipRect(clip, Qt::IntersectClip);
        if (oneBatch) {
            gemo::StitchBatch batch(surface);
            for (int32_t i = 1; i <= p.StitchCount(); ++i) gemo::DrawStitch(i, surface, p, geometry, origin, origin, &batch);
        } else {
            for (int32_t i = 1; i <= p.StitchCount(); ++i) gemo::DrawStitch(i, surface, p, geometry, origin, origin);
        }
        painter.restore();
    }

    static QByteArray pdf(const Pattern& p, bool oneBatch) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        {
            QPdfWriter writer(&buffer);
            writer.setResolution(1200);
            writer.setPageSize(QPageSize(QSizeF(6, 5), QPageSize::Inch));
            writer.setPageMargins(QMarginsF(0, 0, 0, 0));
            QPainter painter(&writer);
            gemo::PageSurface surface(writer, painter);
            drawStitches(surface, p, oneBatch);
        }
        return buffer.data();
    }

    // The page as pdftoppm shows it at 150 dpi, as the bytes of a PPM file.
    static QByteArray rasterised(const QByteArray& pdfBytes, const QString& pdftoppm, const QTemporaryDir& dir,
                                 const QString& stem) {
        QFile f(dir.filePath(stem + ".pdf"));
        if (!f.open(QIODevice::WriteOnly) || f.write(pdfBytes) != pdfBytes.size()) return {};
        f.close();
        QProcess run;
        run.start(pdftoppm, {"-r", "150", "-singlefile", f.fileName(), dir.filePath(stem)});
        if (!run.waitForFinished(60000) || run.exitCode() != 0) return {};
        QFile out(dir.filePath(stem + ".ppm"));
        return out.open(QIODevice::ReadOnly) ? out.readAll() : QByteArray();
    }
};

TEST_F(GatheredStrokesTest, APrintedPassLooksLikeEachStitchDrawnInTurnOnAnImage) {
    const Pattern p = sampleDesign();
    for (const Case& c : kCases) {
        use(c);
        // A 300 dpi printer page drawn through the painter, as the preview does.
        gemo::DeviceInfo device;
        device.tppX = device.tppY = 1440.0 / 300;
        device.isPrinter = true;
        device.target = gemo::DrawTarget::Printer;
        QImage gathered(1800, 1500, QImage::Format_RGB32), alone(1800, 1500, QImage::Format_RGB32);
        gathered.fill(Qt::white);
        alone.fill(Qt::white);
        {
            gemo::ImageSurface a(gathered, device, Qt::white), b(alone, device, Qt::white);
            drawStitches(a, p, true);
            drawStitches(b, p, false);
        }
        EXPECT_TRUE(gathered == alone) << name(c);
    }
}

TEST_F(GatheredStrokesTest, APrintedPassGivesThePdfOfEachStitchDrawnInTurnAndIsSmaller) {
    const Pattern p = sampleDesign();
    const QString pdftoppm = QStandardPaths::findExecutable("pdftoppm");
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const Case& c : kCases) {
        use(c);
        const QByteArray gathered = pdf(p, true), alone = pdf(p, false);
        if (c.outline && c.width <= 60 && c.mode != 4) {
            // Rims and stitches no longer take a pen change each, so a page
            // of tent stitches holds far fewer drawing commands.
            const Pattern tents = tentRows();
            const qsizetype fewer = pdf(tents, true).size(), more = pdf(tents, false).size();
            EXPECT_LT(fewer * 5, more * 4) << name(c) << ": " << fewer << " bytes against " << more;
        }
        if (pdftoppm.isEmpty()) continue;
        const QByteArray a = rasterised(gathered, pdftoppm, dir, "gathered"), b = rasterised(alone, pdftoppm, dir, "alone");
        ASSERT_FALSE(a.isEmpty()) << name(c);
        EXPECT_TRUE(a == b) << name(c);
    }
    if (pdftoppm.isEmpty()) GTEST_SKIP() << "pdftoppm is not installed: the pages were not compared";
}

}  // namespace
