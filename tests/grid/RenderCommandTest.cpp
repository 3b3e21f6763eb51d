// gemo2-tool render: arguments, exit status and the picture it writes.
#include <QDir>
#include <QTemporaryDir>
#include <sys/stat.h>

#include "GridTestSupport.h"
#include "RenderCommand.h"
#include "grid/ExportPicture.h"
#include "model/Colour.h"

namespace {

// Each test gets its own temporary directory holding a saved 30 x 20 design with one tent stitch
// in colour 3, a grey shade of 60,60,60 set for that colour, and an auto outline; every output
// picture is written into the same directory.
class RenderCommandTest : public gridtest::GridTest {
protected:
    QTemporaryDir dir;
    QString patternPath;

    void SetUp() override {
        GridTest::SetUp();
        // An assertion failing in SetUp ends the test before its body runs, so no case runs
        // without a directory or a saved design.
        ASSERT_TRUE(dir.isValid());
        gemo::Pattern p = gridtest::makePattern(30, 20);
        p.SetStitchByType(gemo::STITCH_TENT, 5, 5, 5, 3);
        p.Pal.setGrayScale(3, gemo::RGB(60, 60, 60));
        p.logAutoOutlines(2, 2, 2, 10);
        patternPath = dir.filePath("design.gmp");
        // Save gives 0 on success; all the tests below read this file back.
        ASSERT_EQ(p.Save(patternPath.toStdString()), 0);
    }
    // Paths built here lie inside the temporary directory and go away with it.
    QString out(const char* name) const { return dir.filePath(name); }
};

TEST_F(RenderCommandTest, WritesTheExportPicture) {
    struct Case {
        QStringList options;
        const char* file;
        QSize size;  // as the export frames it
        QRgb present;
    };
    // The expected sizes come from the design loaded back from the file, the same file the tool
    // reads, rather than from the pattern built in SetUp.
    gemo::Pattern p;
    ASSERT_EQ(p.Load(patternPath.toStdString()), 0);
    gemo::GridGeometry g(p);
    gemo::ExportRequest atZoom200;
    atZoom200.zoom = 200;
    gemo::ExportRequest area;
    area.selection = gemo::SquareRect{3, 4, 12, 9};
    // The --gray case expects the stitch in its grey shade of 60,60,60; the --no-grid case expects
    // black cut lines.
    const Case cases[] = {
        {{}, "plain.png", gemo::ExportPictureSize(p, g, {}), qRgb(255, 0, 0)},
        {{"--zoom", "200"}, "big.bmp", gemo::ExportPictureSize(p, g, atZoom200), qRgb(255, 0, 0)},
        {{"--gray", "--area", "3,4,12,9"}, "gray.PNG", gemo::ExportPictureSize(p, g, area), qRgb(60, 60, 60)},
        {{"--cut-lines", "--no-grid"}, "cut.png", gemo::ExportPictureSize(p, g, {}), qRgb(0, 0, 0)},
        // Thumbnails fit the size asked for and are never enlarged.
        {{"--size", "64"}, "thumb.png", gemo::ExportPictureSize(p, g, {}).scaled(64, 64, Qt::KeepAspectRatio),
         qRgb(255, 0, 0)},
        {{"--size", "4096"}, "whole.png", gemo::ExportPictureSize(p, g, {}), qRgb(255, 0, 0)},
    };
    for (const Case& c : cases) {
        const QString path = out(c.file);
        // The arguments are the options, then the design, then the output path; the output's
        // extension picks the format, and an upper-case one is accepted.
        EXPECT_EQ(gemo::tool::runRender(c.options + QStringList{patternPath, path}), 0) << c.file;
        const QImage picture(path);
        ASSERT_FALSE(picture.isNull()) << c.file;
        EXPECT_EQ(picture.size(), c.size) << c.file;
        // Only the 64-pixel thumbnail falls under 100 pixels wide, so only it takes the
        // blended-colour check.
        if (c.size.width() < 100) {
            // A shrunken picture blends the thin stitch with the cloth: look for a reddish pixel.
            bool reddish = false;
            const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
            for (int y = 0; y < rgb.height() && !reddish; ++y)
                for (int x = 0; x < rgb.width() && !reddish; ++x) {
                    const QRgb px = rgb.pixel(x, y);
                    // Red must beat twice each other channel by 40, e.g. 200,60,60 passes since
                    // 200 > 2 x 60 + 40 = 160.
                    reddish = qRed(px) > 2 * qGreen(px) + 40 && qRed(px) > 2 * qBlue(px) + 40;
                }
            EXPECT_TRUE(reddish) << c.file;
        } else {
            EXPECT_GT(gridtest::countColour(picture, c.present), 0) << c.file;
        }
    }
    // The --no-grid picture holds no pixel of the normal grid line colour.
    const QImage noGrid(out("cut.png"));
    EXPECT_EQ(gridtest::countColour(noGrid, gridtest::rgbOf(gemo::options().GridLineColor1)), 0);
}

TEST_F(RenderCommandTest, RefusesBadArgumentsAndMissingPatterns) {
    struct Case {
        QStringList args;
        int status;
    };
    const QString png = out("x.png");
    // Status 2 marks a bad or missing argument, an unknown output extension, or an area outside
    // the design; status 1 marks a design that cannot be read.
    const Case cases[] = {
        {{patternPath}, 2},
        {{"--zoom", "abc", patternPath, png}, 2},
        {{"--zoom", "5000", patternPath, png}, 2},
        {{"--zoom"}, 2},
        {{"--frame", patternPath, png}, 2},
        {{patternPath, out("x.jpg")}, 2},
        {{"--area", "1,2,3", patternPath, png}, 2},
        {{"--size", "0", patternPath, png}, 2},
        {{"--size", "big", patternPath, png}, 2},
        {{"--area", "5,5,40,6", patternPath, png}, 2},  // beyond the 30 columns
        {{dir.filePath("missing.gmp"), png}, 1},
    };
    for (const Case& c : cases) EXPECT_EQ(gemo::tool::runRender(c.args), c.status) << c.args.join(' ').toStdString();
    // None of the refused runs leaves the output file behind.
    EXPECT_FALSE(QFile::exists(png));
}

TEST_F(RenderCommandTest, RefusesPicturesTooBigToDrawAndFilesThatAreNoFiles) {
    // 4000 x 4000 squares at 100%: billions of pixels from a file of a few
    // hundred bytes. Refused before anything is drawn.
    gemo::Pattern huge = gridtest::makePattern(4000, 4000);
    const QString hugePath = dir.filePath("huge.gmp");
    ASSERT_EQ(huge.Save(hugePath.toStdString()), 0);
    gemo::GridGeometry g(huge);
    const QSize size = gemo::ExportPictureSize(huge, g, {});
    // The size alone is over the limit, so the export gives a null image without drawing.
    ASSERT_GT(int64_t{size.width()} * size.height(), gemo::kMaxExportPixels);
    EXPECT_TRUE(gemo::RenderExportPicture(huge, g, {}).isNull());

    const QString pipe = dir.filePath("pipe.gmp");
    // mkfifo makes a named pipe: a path that exists but is not a regular file.
    ASSERT_EQ(::mkfifo(pipe.toLocal8Bit().constData(), 0644), 0);
    struct Case {
        QStringList args;
        QString message;
    };
    const Case cases[] = {
        {{hugePath, out("huge.png")},
         "There is not enough Memory to export the current pattern at the current zoom level."},
        {{pipe, out("pipe.png")}, pipe + " is not a regular file."},
    };
    for (const Case& c : cases) {
        // The exact message is checked, with the tool's prefix and a closing newline.
        testing::internal::CaptureStderr();
        EXPECT_EQ(gemo::tool::runRender(c.args), 1);
        const QString err = QString::fromStdString(testing::internal::GetCapturedStderr());
        EXPECT_EQ(err, "gemo2-tool render: " + c.message + "\n");
        EXPECT_FALSE(QFile::exists(c.args.last()));
    }
    // The same design at a small zoom is drawn.
    EXPECT_EQ(gemo::tool::runRender({"--zoom", "5", "--no-grid", hugePath, out("small.png")}), 0);
}

}  // namespace
