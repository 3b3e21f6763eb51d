// File -> Import -> Open Cross Stitch and File -> Export -> OXS, clicked
// through the menus.
#include <QTest>
#include <fstream>
#include <gtest/gtest.h>

#include "MainWindowFixture.h"
#include "exchange/oxs/OxsMapping.h"
#include "exchange/oxs/OxsXml.h"
#include "model/FileIO.h"
#include "support/UserInput.h"

using gemo::Cmd;

namespace {

class OxsCommandsTest : public testsupport::MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        // This runs after the base SetUp so window exists. It points the user-input helpers at
        // that window so clickMenu can reach its menus.
        userinput::activate(window.get());
    }
    std::string writeChart(const std::string& name, const std::string& text) {
        const std::string path = dir.file(name);
        // Binary mode writes the chart byte for byte, with no newline translation.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    void importByMenu(const std::string& path) {
        // The answer is queued before the click, so the file dialog the command opens returns this
        // path instead of waiting for a user.
        dialogs->answers.push_back(QString::fromStdString(path));
        userinput::clickMenu(*window, {"File", "Import", "Open Cross Stitch (*.oxs) ..."});
    }
};

// An exported-style chart with a 30 by 20 grid, a title, a comma-written cloth count, two palette
// items, and one full stitch, one part stitch and one bead.
const char* kOtherProgramsChart =
    "<?xml version=\"1.0\"?><chart><properties chartwidth=\"30\" chartheight=\"20\" charttitle=\"Owl\""
    " stitchesperinch=\"14,0\"/><palette><palette_item index=\"0\" color=\"FFFFFF\"/>"
    "<palette_item index=\"4\" number=\"DMC 310\" name=\"Black\" color=\"000000\"/></palette>"
    "<fullstitches><stitch x=\"2\" y=\"3\" palindex=\"4\"/></fullstitches>"
    "<partstitches><partstitch x=\"5\" y=\"5\" palindex1=\"4\" palindex2=\"0\" direction=\"1\"/></partstitches>"
    "<ornaments_inc_knots_and_beads><object x1=\"7\" y1=\"7\" palindex=\"4\" objecttype=\"bead\"/>"
    "</ornaments_inc_knots_and_beads></chart>";

}  // namespace

TEST_F(OxsCommandsTest, ImportReplacesTheDesignAsOpeningDoesAndReportsWhatWasConverted) {
    const std::string chart = writeChart("owl.oxs", kOtherProgramsChart);
    importByMenu(chart);
    // asked lists each file dialog opened by kind; exactly one, for the import, is expected.
    EXPECT_EQ(dialogs->asked, std::vector<std::string>{"import oxs"});
    const gemo::Pattern& p = *app.pattern;
    EXPECT_EQ(p.GetPatternWidth(), 31);  // the holes around 30 cells
    EXPECT_EQ(p.Title, "Owl");
    EXPECT_EQ(p.GetPatternClothCountX(), 14);
    EXPECT_EQ(p.StitchCount(), 3);
    // The chart's palette item 4 becomes the design's entry 1, described by its number without the
    // "DMC " prefix, then its name.
    EXPECT_EQ(p.Pal.GetFlossShortDesc(1), "310 Black");
    ASSERT_EQ(messages.calls.size(), 1u);
    // The single message counts each kind of chart content that had to be changed or dropped, one
    // per line.
    EXPECT_EQ(messages.calls[0].text,
              "The chart was converted; some of it differs:\n1 three-quarter stitch became a reverse tent stitch\n"
              "1 bead was skipped");
    // A design no file holds yet: no name, unsaved, nothing to undo.
    EXPECT_TRUE(p.FileName.empty());
    // The imported design counts as modified, so closing or opening another file will offer to
    // save it.
    EXPECT_TRUE(window->isWindowModified());
    EXPECT_FALSE(window->action(Cmd::EditUndo)->isEnabled());
}

TEST_F(OxsCommandsTest, AChangedDesignIsOfferedForSavingFirstAndCancelKeepsIt) {
    // The stitch makes the design differ from what is saved, so the import command must ask first.
    app.pattern->SetStitchByType(gemo::STITCH_TENT, 3, 3, 5, 1);
    window->checkUnsavedContent();
    // The design's saved bytes are taken as a snapshot, so any change Cancel failed to prevent
    // would show in the comparison.
    const std::vector<unsigned char> before = app.pattern->bytesAsSaved();
    messages.answers.push_back(gemo::MsgAnswer::Cancel);
    userinput::clickMenu(*window, {"File", "Import", "Open Cross Stitch (*.oxs) ..."});
    ASSERT_EQ(messages.calls.size(), 1u);
    // Yes, No and Cancel are offered. Cancel is answered, so no file dialog opens and the design
    // stays as it was.
    EXPECT_EQ(messages.calls[0].buttons, gemo::MsgButtons::YesNoCancel);
    EXPECT_TRUE(dialogs->asked.empty());
    EXPECT_EQ(app.pattern->bytesAsSaved(), before);
}

TEST_F(OxsCommandsTest, ARefusedChartLeavesTheDesignAsItWasWithAClearMessage) {
    const std::vector<unsigned char> before = app.pattern->bytesAsSaved();
    // 6000 squares is above the 5,000 the importer accepts, so the chart is refused before the
    // design is touched.
    const std::string chart = writeChart("bad.oxs", "<chart><properties chartwidth=\"6000\" chartheight=\"4\"/></chart>");
    importByMenu(chart);
    ASSERT_EQ(messages.calls.size(), 1u);
    EXPECT_EQ(messages.calls[0].text,
              "The chart's width is 6000 squares; a chart of 1 to 5,000 squares a side can be imported.\n" + chart);
    EXPECT_EQ(messages.calls[0].icon, gemo::MsgIcon::Warning);
    EXPECT_EQ(app.pattern->bytesAsSaved(), before);
    // A refused import leaves the window unmodified as well as the design unchanged.
    EXPECT_FALSE(window->isWindowModified());
}

TEST_F(OxsCommandsTest, ExportWritesTheDesignAsSeenAsAChartThatImportsAgain) {
    gemo::Pattern& p = *app.pattern;
    p.SetStitchByType(gemo::STITCH_TENT, 4, 4, 5, 2);
    p.SetStitchByType(gemo::STITCH_FKNOT, 6, 6, 9, 3);
    // A cut line is logged next to the tent and the knot, so the export must carry all three kinds
    // of content.
    p.logAutoOutlines(1, 1, 8, 1);
    p.Title = "Mine";
    const std::string out = dir.file("mine.oxs");
    dialogs->answers.push_back(QString::fromStdString(out));
    userinput::clickMenu(*window, {"File", "Export", "OXS (Open Cross Stitch) ..."});
    EXPECT_TRUE(messages.calls.empty());
    ASSERT_TRUE(gemo::fileExists(out));
    const gemo::Bytes bytes = gemo::readWholeFile(out);
    // The file is read back with the same OXS reader the import uses, to check what was written.
    const gemo::oxs::Chart chart = gemo::oxs::ReadChart(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    EXPECT_EQ(chart.title, "Mine");
    EXPECT_EQ(chart.parts.size(), 1u);
    EXPECT_EQ(chart.ornaments.size(), 1u);
    EXPECT_EQ(chart.own.cutLines.size(), 1u);

    // Opened again through the menu, it is the same design.
    std::vector<gemo::StitchRecord> stitches = p.stitches();
    // The design was changed above, so importing asks to save first; "No" lets the import go ahead
    // without saving.
    messages.answers.push_back(gemo::MsgAnswer::No);  // not saved first
    importByMenu(out);
    // The stitches after the round trip equal the list taken before the import, element by
    // element.
    EXPECT_EQ(app.pattern->stitches(), stitches);
    EXPECT_EQ(app.pattern->Title, "Mine");
}
