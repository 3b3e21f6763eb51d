// The legend: the instructions document with the yarn amounts, as RTF from
// `gemo2-tool legend`, read back with the program's own reader.
#include <QFile>
#include <QTemporaryDir>
#include <QTextDocument>
#include <gtest/gtest.h>

#include "LegendCommand.h"
#include "PrintTestSupport.h"
#include "model/Options.h"
#include "print/Legend.h"
#include "print/RtfText.h"

namespace {

// Each test gets a fresh temporary directory for its pattern and RTF files, and the global options
// are saved and restored around it, so a test's changes don't reach later tests.
class LegendTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    gemo::Options saved;
    void SetUp() override { saved = gemo::options(); }
    void TearDown() override { gemo::options() = saved; }
};

// Failures are recorded with EXPECT rather than ASSERT, since a helper returning a value can't use
// ASSERT; the bytes are then parsed with the program's RTF reader and searched as plain text.
QString readBack(const QString& path) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(gemo::IsRtf(bytes));
    QTextDocument doc;
    gemo::ReadRtf(bytes, doc);
    return doc.toPlainText();
}

TEST_F(LegendTest, ToolWritesInformationInstructionsAndYarn) {
    gemo::Pattern p = printtest::makeSamplePattern(30, 20);
    p.Pal.SetManuDesc(1, "DMC Floss");
    const QString pattern = dir.filePath("rose.gmp");
    ASSERT_EQ(p.Save(pattern.toStdString()), 0);
    const QString out = dir.filePath("rose.rtf");
    ASSERT_EQ(gemo::tool::runLegend({pattern, out}), 0);
    const QString text = readBack(out);
    EXPECT_TRUE(text.contains("Title:\tRose Coaster")) << text.toStdString();
    EXPECT_TRUE(text.contains("Stitching the rose"));
    EXPECT_TRUE(text.contains("Yarn Amounts:"));
    // Every used colour has its line with the same figures as the model gives.
    const auto amounts = gemo::ComputeYarnAmounts(p, gemo::YarnSettings{}, 8.7);
    ASSERT_EQ(amounts.size(), 5u);
    for (const gemo::YarnAmount& a : amounts) {
        const QString name = QString::fromStdString(p.Pal.GetFlossShortDesc(a.palIndex));
        // Index, ". ", short description, tab, amount, "; ", then the count with "stitch" only
        // when it is exactly 1, then the kinds of stitches.
        const QString line = QString::number(a.palIndex) + ". " + name + "\t" + gemo::YarnAmountText(a) + "; " +
                             QString::number(a.stitches) + (a.stitches == 1 ? " stitch: " : " stitches: ") +
                             gemo::YarnKindsText(a);
        EXPECT_TRUE(text.contains(line)) << line.toStdString() << "\n" << text.toStdString();
    }
    // The fourth used colour has one French knot, which covers the singular wording.
    EXPECT_EQ(gemo::YarnKindsText(amounts[3]), "1 French knot");
}

TEST_F(LegendTest, ToolRefusals) {
    // Wrong arguments (one path, or an unknown option before two) give 2; an unreadable pattern or
    // an unwritable output gives 1.
    EXPECT_EQ(gemo::tool::runLegend({dir.filePath("x.gmp")}), 2);
    EXPECT_EQ(gemo::tool::runLegend({"--zoom", dir.filePath("x.gmp"), dir.filePath("x.rtf")}), 2);
    EXPECT_EQ(gemo::tool::runLegend({dir.filePath("missing.gmp"), dir.filePath("x.rtf")}), 1);
    gemo::Pattern p = printtest::makeSamplePattern(12, 12);
    ASSERT_EQ(p.Save(dir.filePath("s.gmp").toStdString()), 0);
    EXPECT_EQ(gemo::tool::runLegend({dir.filePath("s.gmp"), dir.filePath("no/such/folder/s.rtf")}), 1);
    // A refused run leaves no output file behind.
    EXPECT_FALSE(QFile::exists(dir.filePath("x.rtf")));
}

}  // namespace
