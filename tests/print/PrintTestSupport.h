#pragma once
// A small design to print: a title, author and copyright for the footer,
// RTF instructions, tent stitches in three colours, a French knot, a Gobelin
// stitch that crosses pages and a cut-line frame.
#include <QByteArray>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include "model/Options.h"
#include "model/Pattern.h"
#include "print/PageLayout.h"
#include "print/PrintJob.h"

namespace printtest {

inline gemo::Pattern makeSamplePattern(int16_t width = 60, int16_t height = 40) {
    gemo::Pattern p;
    p.Initialize(width, height, 7, 7);
    p.Title = "Rose Coaster";
    p.Author = "Ann Smith";
    p.CopyRight = "(c) 2026 Ann Smith";
    p.Instructions =
        "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil Arial;}}{\\colortbl ;\\red200\\green0\\blue0;}"
        "\\pard\\qc\\f0\\fs28\\b Stitching the rose\\b0\\par"
        "\\pard\\ql\\fs20 Work the \\cf1 red\\cf0  petals first, then the \\i leaves\\i0 .\\par "
        "Overcast the edges with \\ul white\\ulnone  yarn.\\par}";
    for (int16_t y = 3; y < height - 2; ++y)
        for (int16_t x = 3; x < width - 2; ++x)
            if ((x + y) % 3 != 0) p.SetStitchByType(gemo::STITCH_TENT, x, y, 5, static_cast<uint8_t>(1 + (x / 7 + y / 5) % 3));
    p.SetStitchByType(gemo::STITCH_FKNOT, 5, 5, 5, 4);
    int16_t sx = 2, sy = 2, ex = static_cast<int16_t>(width - 1), ey = static_cast<int16_t>(height - 1);
    p.SetLongStitch(sx, sy, ex, ey, 5);
    p.logAutoOutlines(2, 2, static_cast<int16_t>(width - 1), 2);
    p.logAutoOutlines(static_cast<int16_t>(width - 1), 2, static_cast<int16_t>(width - 1), static_cast<int16_t>(height - 1));
    return p;
}

// Pages of a PDF file as its page objects count them.
inline int pdfPageCount(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return -1;
    const QByteArray bytes = f.readAll();
    return static_cast<int>(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") +
                            bytes.count("/Type /Page "));
}

// Pages printed at 7 squares per inch with half-inch margins on Letter;
// the options and the print job are given back afterwards.
class PageFixture : public ::testing::Test {
protected:
    gemo::Options saved;
    gemo::SheetSize sheet;  // Letter
    void SetUp() override {
        saved = gemo::options();
        gemo::options().GSPI = 7;
        gemo::options().LeftMargin = gemo::options().RightMargin = 0.5;
        gemo::options().TopMargin = gemo::options().BottomMargin = 0.5;
    }
    void TearDown() override {
        gemo::options() = saved;
        gemo::printJob() = gemo::PrintJob{};
    }
    // The layout settings the options give, as a print job takes them.
    gemo::LayoutSettings settings() const {
        const gemo::Options& o = gemo::options();
        gemo::LayoutSettings s{o.LeftMargin, o.RightMargin, o.TopMargin, o.BottomMargin, o.GSPI, o.PrintPageNumbers};
        s.cutLines = o.PrintCutLines;
        return s;
    }
};

}  // namespace printtest
