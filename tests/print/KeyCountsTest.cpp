// A print job counts the colour key's stitches once for all its pages: the
// pages are the same as pages counted one by one, and a job after a change
// sees the change.
#include <QImage>
#include <gtest/gtest.h>

#include "PrintTestSupport.h"
#include "grid/DrawSurface.h"
#include "grid/GridGeometry.h"
#include "model/Options.h"
#include "print/PageLayout.h"
#include "print/PatternPages.h"
#include "print/PrintJob.h"
#include "print/TextMeasure.h"

namespace {

class KeyCountsTest : public ::testing::Test {
protected:
    gemo::Options saved;
    void SetUp() override {
        saved = gemo::options();
        gemo::options().GSPI = 10;
        gemo::options().LeftMargin = gemo::options().RightMargin = 0.5;
        gemo::options().TopMargin = gemo::options().BottomMargin = 0.5;
    }
    void TearDown() override {
        gemo::options() = saved;
        gemo::printJob() = gemo::PrintJob{};
    }

    // Every pattern page on a page-sized image, as the preview draws it.
    static std::vector<QImage> pages(gemo::Pattern& p, gemo::PageLayout& layout) {
        gemo::GridGeometry geometry(p);
        gemo::PrintJob& job = gemo::printJob();
        job = gemo::PrintJob{};
        job.printPattern = &p;
        job.LastPatternPage = layout.PatternPageCount(p, p);
        gemo::PageRenderContext context{p, geometry, layout, nullptr};
        std::vector<QImage> images;
        for (int n = 1; n <= job.LastPatternPage; ++n) {
            job.CurrentPrintPage = static_cast<int16_t>(n);
            QImage image(816, 1056, QImage::Format_RGB32);
            image.fill(Qt::white);
            gemo::ImageSurface surface(image, geometry.screenDevice(gemo::DrawTarget::Printer), Qt::white);
            const gemo::SheetSize sheet = layout.sheet();
            EXPECT_TRUE(gemo::RenderPrintPage(surface, QSizeF(sheet.width, sheet.height), context));
            images.push_back(image);
        }
        return images;
    }
};

TEST_F(KeyCountsTest, PagesOfAJobCountedOnceAreThePagesCountedPageByPage) {
    gemo::Pattern p = printtest::makeSamplePattern(150, 120);
    const gemo::FontTextMeasure measure(gemo::TextInfoFont(gemo::options()));
    const gemo::Options& o = gemo::options();
    gemo::PageLayout layout(gemo::SheetSize{}, {o.LeftMargin, o.RightMargin, o.TopMargin, o.BottomMargin, o.GSPI, true},
                            measure);
    const std::vector<QImage> counted = pages(p, layout);
    ASSERT_GE(counted.size(), 4u);
    {
        const gemo::KeyCountsHeld held(layout);
        EXPECT_EQ(pages(p, layout), counted);
    }
    // The next job counts again: a colour gone from the design leaves the key.
    p.ChangeColor(1, 2);
    const std::vector<QImage> recoloured = pages(p, layout);
    EXPECT_NE(recoloured.front(), counted.front());
    const gemo::KeyCountsHeld held(layout);
    EXPECT_EQ(pages(p, layout), recoloured);
}

}  // namespace
