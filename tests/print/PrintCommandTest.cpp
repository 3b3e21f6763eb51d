// gemo2-tool print: arguments, refusals and the PDF it writes.
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "PrintCommand.h"
#include "PrintTestSupport.h"
#include "model/Options.h"

namespace {

class PrintCommandTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString patternPath;
    gemo::Options saved;

    void SetUp() override {
        saved = gemo::options();
        ASSERT_TRUE(dir.isValid());
        patternPath = dir.filePath("rose.gmp");
        gemo::Pattern p = printtest::makeSamplePattern(120, 90);
        ASSERT_EQ(p.Save(patternPath.toStdString()), 0);
    }
    void TearDown() override { gemo::options() = saved; }
    QString out(const char* name) const { return dir.filePath(name); }
};

TEST_F(PrintCommandTest, RefusesWhatItCannotPrint) {
    struct Case {
        QStringList args;
        int status;
    };
    gemo::Pattern big;
    big.Initialize(1000, 1000, 7, 7);
    const QString bigPath = dir.filePath("big.gmp");
    ASSERT_EQ(big.Save(bigPath.toStdString()), 0);
    // A file declaring a design without squares is not a pattern to fit to a page.
    gemo::Pattern empty;
    empty.Initialize(0, 0, 7, 7);
    const QString emptyPath = dir.filePath("empty.gmp");
    ASSERT_EQ(empty.Save(emptyPath.toStdString()), 0);
    const Case cases[] = {
        {{patternPath}, 2},
        {{"--gspi", "0", patternPath, out("a.pdf")}, 2},
        {{"--gspi", "7", "--fit", patternPath, out("a.pdf")}, 2},
        {{"--paper", "b5", patternPath, out("a.pdf")}, 2},
        {{"--shiny", patternPath, out("a.pdf")}, 2},
        {{patternPath, out("a.png")}, 2},
        {{dir.filePath("missing.gmp"), out("a.pdf")}, 1},
        {{"--gspi", "0.1", patternPath, out("a.pdf")}, 1},  // a square of ten inches
        {{"--gspi", "2", bigPath, out("a.pdf")}, 1},        // thousands of pages
        {{patternPath, dir.filePath("no/such/folder/a.pdf")}, 1},
        {{"--fit", emptyPath, out("a.pdf")}, 1},
    };
    for (const Case& c : cases) EXPECT_EQ(gemo::tool::runPrint(c.args), c.status) << c.args.join(' ').toStdString();
    EXPECT_FALSE(QFile::exists(out("a.pdf")));
}

// A page is drawn whole in memory before it is written: one page holding
// 1.1 million knots would take more than a gigabyte at its peak, so it is
// refused before the file is begun.
TEST_F(PrintCommandTest, APageTooLargeForMemoryIsRefused) {
    gemo::Pattern crowded;
    crowded.Initialize(1100, 1000, 7, 7);
    for (int16_t y = 1; y <= 1000; ++y)
        for (int16_t x = 1; x <= 1100; ++x) crowded.SetStitchByType(gemo::STITCH_FKNOT, x, y, 5, 1);
    const QString crowdedPath = dir.filePath("crowded.gmp");
    ASSERT_EQ(crowded.Save(crowdedPath.toStdString()), 0);
    EXPECT_EQ(gemo::tool::runPrint({"--fit", crowdedPath, out("fit.pdf")}), 1);
    EXPECT_FALSE(QFile::exists(out("fit.pdf")));
}

TEST_F(PrintCommandTest, PrintsEveryPageAsVectors) {
    struct Case {
        QStringList options;
        const char* file;
        int pages;
    };
    // 120 x 90 squares at 7 to the inch on Letter: three strips of two pages.
    const Case cases[] = {
        {{}, "all.pdf", 6},
        {{"--instructions", "--cut-lines", "--gray"}, "instructions.pdf", 7},
        {{"--fit", "--no-stitches"}, "fit.pdf", 1},
        {{"--fit", "--symbols"}, "symbols.pdf", 1},
        {{"--gspi", "20", "--paper", "a4"}, "twenty.pdf", 1},
    };
    for (const Case& c : cases) {
        const QString path = out(c.file);
        ASSERT_EQ(gemo::tool::runPrint(c.options + QStringList{patternPath, path}), 0) << c.file;
        EXPECT_EQ(printtest::pdfPageCount(path), c.pages) << c.file;
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray pdf = f.readAll();
        EXPECT_TRUE(pdf.startsWith("%PDF")) << c.file;
        // Grid lines and stitches are drawn, not pasted in as a picture.
        EXPECT_FALSE(pdf.contains("/Subtype /Image")) << c.file;
    }
}

}  // namespace
