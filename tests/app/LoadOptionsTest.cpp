/*
 * Checks that LoadOptions fills the global options from the settings store in three ways: defaults
 * for an empty store, each key's parsing rule for stored texts, and a round trip of what the
 * options dialog writes. The fixture gives each test a cleared store and a default-constructed
 * Options value. A recording message service must see no calls, so loading stays silent even on
 * bad values. The last test turns a help file path and a topic number into a file URL.
 */
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

#include "SettingsTestSupport.h"
#include "app/AppPaths.h"
#include "app/HelpGuide.h"
#include "app/LoadOptions.h"
#include "app/RecordingMessageService.h"
#include "app/SettingsStore.h"
#include "model/Options.h"

using namespace gemo;

namespace {

class LoadOptionsTest : public testsupport::SettingsTest {
protected:
    void SetUp() override {
        SettingsTest::SetUp();
        // Options are reset after the store is cleared, so a value left by an earlier test cannot
        // pass as a loaded one.
        options() = Options{};
    }
    RecordingMessageService rec;  // any message would be a failure
};

// All default paths are rooted in the user data folder.
QString dataFolder() { return userDataFolder(); }

}  // namespace

TEST_F(LoadOptionsTest, EmptyStoreGivesTheBuiltInDefaults) {
    // Non-default values are planted first, so loading must overwrite every field, not only those
    // with stored keys.
    options().StitchWidth = 5;  // left over from an earlier load
    options().Author = "someone";
    LoadOptions();
    const Options& o = options();
    EXPECT_EQ(o.StitchWidth, 80);
    EXPECT_EQ(o.Author, "");
    EXPECT_EQ(o.GridLineColor1, 14671839);
    EXPECT_EQ(o.PrintGridLineColor1, 0);
    EXPECT_EQ(o.PrintGridLineWidthPercentage2, 10);
    EXPECT_EQ(o.SymbolFontName, "Noverel Symbols");
    EXPECT_TRUE(o.PrintGridLines);
    EXPECT_FALSE(o.AnchorBackstitches);
    EXPECT_EQ(o.PatternWidth, 28);
    EXPECT_EQ(o.GSPI, 7.0);
    EXPECT_EQ(o.BasePath, dataFolder().toStdString());
    EXPECT_EQ(o.DataFolder, dataFolder().toStdString());
    EXPECT_EQ(o.AvailFile, (dataFolder() + "/MESHYARN.COL").toStdString());
    // The shipped user guide where the programs have one.
    const QString guide = gemo::shippedHelpGuide();
    // When a shipped guide exists it becomes the help file; otherwise the help path falls back to
    // a file in the data folder.
    EXPECT_EQ(o.HelpFile, (guide.isEmpty() ? dataFolder() + "/GEMO2.CHM" : guide).toStdString());
    EXPECT_EQ(o.CustStitchPath, (dataFolder() + "/Custom Stitches").toStdString());
    // Loading also creates the custom stitches folder when it is missing.
    EXPECT_TRUE(QFileInfo(dataFolder() + "/Custom Stitches").isDir());
    EXPECT_TRUE(rec.calls.empty());
}

TEST_F(LoadOptionsTest, StoredTextsFollowTheirKeysRules) {
    struct Case {
        const char* section;
        const char* key;
        QString stored;
        // Receives the loaded options and returns whether this key's rule was kept.
        std::function<bool(const Options&)> holds;
    };
    // ToolbarVisible and GridlinesVisible turn off only on the exact text FALSE, while
    // PrintGridLines and AnchorBackstitches turn on only for TRUE, True or true. Integers that
    // fail to parse or leave the 16-bit range, such as 70000, keep their defaults. PatternWidth
    // reads a text with no leading number as 0 and rounds halves to even: 40.5 gives 40 and 41.5
    // gives 42. A 300-character title exceeds the length limit and reads as empty.
    const Case cases[] = {
        {"Design Grid Opts", "ToolbarVisible", "false", [](auto& o) { return o.ToolbarVisible; }},
        {"Design Grid Opts", "ToolbarVisible", "FALSE", [](auto& o) { return !o.ToolbarVisible; }},
        {"Design Grid Opts", "GridlinesVisible", "FALSE", [](auto& o) { return !o.GridlinesVisible; }},
        {"Printer Opts", "PrintGridLines", "true", [](auto& o) { return o.PrintGridLines; }},
        {"Printer Opts", "PrintGridLines", "yes", [](auto& o) { return !o.PrintGridLines; }},
        {"Design Grid Opts", "AnchorBackstitches", "True", [](auto& o) { return o.AnchorBackstitches; }},
        {"Design Grid Opts", "StitchWidth", "wide", [](auto& o) { return o.StitchWidth == 80; }},
        {"Design Grid Opts", "StitchWidth", "70000", [](auto& o) { return o.StitchWidth == 80; }},
        {"Design Grid Opts", "GridLineColor1", "red", [](auto& o) { return o.GridLineColor1 == 14671839; }},
        {"Pattern Default Properties", "PatternWidth", "wide", [](auto& o) { return o.PatternWidth == 0; }},
        {"Pattern Default Properties", "PatternWidth", "40.5", [](auto& o) { return o.PatternWidth == 40; }},
        {"Pattern Default Properties", "PatternWidth", "41.5", [](auto& o) { return o.PatternWidth == 42; }},
        {"Pattern Default Properties", "PatternWidth", "99999", [](auto& o) { return o.PatternWidth == 28; }},
        {"Design Grid Opts", "GridLineWidthPercentage1", "12.5%", [](auto& o) { return o.GridLineWidthPercentage1 == 12.5; }},
        {"Printer Opts", "GridLineWidthPercentage1", "7", [](auto& o) {
             // A key in the Printer Opts section fills only its print field, so the design-grid
             // percentage keeps its default of 30.
             return o.PrintGridLineWidthPercentage1 == 7 && o.GridLineWidthPercentage1 == 30; }},
        {"Printer Opts", "StitchesDisplayAs", "3", [](auto& o) {
             // The margin is kept to two decimals, and an unparsable margin keeps the default,
             // which here equals the right margin's. UTF-8 author text is expected back with one
             // byte per character.
             return o.PrintStitchesDisplayAs == 3 && o.StitchesDisplayAs == 1; }},
        {"Printer Opts", "LeftMargin", "0.756", [](auto& o) { return o.LeftMargin == 0.76; }},
        {"Printer Opts", "LeftMargin", "narrow", [](auto& o) { return o.LeftMargin == o.RightMargin; }},
        {"Pattern Default Properties", "Author", QString::fromUtf8("Ren\xC3\xA9\xE2\x80\x99s"),
         [](auto& o) { return o.Author == "Ren\xE9\x92s"; }},
        {"Settings", "BasePath", "/srv/gemo/", [](auto& o) {
             // A trailing slash or backslash is dropped from BasePath before the catalogue path is
             // built on it.
             return o.BasePath == "/srv/gemo" && o.AvailFile == "/srv/gemo/MESHYARN.COL"; }},
        {"Settings", "BasePath", "/srv/gemo\\", [](auto& o) { return o.AvailFile == "/srv/gemo/MESHYARN.COL"; }},
        {"Pattern Default Properties", "Title", QString(300, u'x'), [](auto& o) { return o.Title.empty(); }},
    };
    for (const auto& c : cases) {
        // Store and options are both cleared for each case, so each case sees exactly one stored
        // key.
        testsupport::clearSettingsStore();
        options() = Options{};
        // rawStore writes the text directly, without WriteSetting, so the stored values need not
        // be ones the program itself would write.
        testsupport::rawStore().setValue(QString(c.section) + "/" + c.key, c.stored);
        LoadOptions();
        EXPECT_TRUE(c.holds(options())) << c.section << " / " << c.key << " = " << c.stored.toStdString();
    }
}

TEST_F(LoadOptionsTest, WhatTheOptionsDialogWritesReadsBack) {
    QTemporaryDir base;
    const QString stitches = base.path() + "/My Stitches";
    // Written through WriteSetting, as the dialog does, covering every section and each kind of
    // value: integer, text, colour, boolean, margin and path.
    WriteSetting("Design Grid Opts", "StitchWidth", "65");
    WriteSetting("Design Grid Opts", "Units", "centimeters");
    WriteSetting("Design Grid Opts", "GridLineColor2", "255");
    WriteSetting("Design Grid Opts", "RulersVisible", "FALSE");
    WriteSetting("Design Grid Opts", "FlossFamily", "2");
    WriteSetting("Printer Opts", "PrintPageNumbers", "False");
    WriteSetting("Printer Opts", "SymbolFontBold", "True");
    WriteSetting("Printer Opts", "TextInfoFontName", "Times New Roman");
    WriteSetting("Printer Opts", "BottomMargin", "1.50");
    WriteSetting("Printer Opts", "OutlineStitches", "FALSE");
    WriteSetting("Pattern Default Properties", "PatternClothCountY", "10");
    WriteSetting("Pattern Default Properties", "Copyright", "(c) 2024");
    // The base path moves the catalogue path into the temporary folder. The custom stitch path is
    // taken as written and created on load.
    WriteSetting("Settings", "BasePath", base.path());
    WriteSetting("Settings", "CustStitchPath", stitches);

    LoadOptions();
    const Options& o = options();
    EXPECT_EQ(o.StitchWidth, 65);
    EXPECT_EQ(o.Units, "centimeters");
    EXPECT_EQ(o.GridLineColor2, 255);
    EXPECT_FALSE(o.RulersVisible);
    EXPECT_EQ(o.FlossFamily, 2);
    EXPECT_FALSE(o.PrintPageNumbers);
    EXPECT_TRUE(o.SymbolFontBold);
    EXPECT_EQ(o.TextInfoFontName, "Times New Roman");
    EXPECT_EQ(o.BottomMargin, 1.5);
    EXPECT_FALSE(o.OutlineStitches);
    EXPECT_EQ(o.PatternClothCountY, 10);
    EXPECT_EQ(o.Copyright, "(c) 2024");
    EXPECT_EQ(o.AvailFile, (base.path() + "/MESHYARN.COL").toStdString());
    EXPECT_EQ(o.CustStitchPath, stitches.toStdString());
    EXPECT_TRUE(QFileInfo(stitches).isDir());
    EXPECT_TRUE(rec.calls.empty());
}

TEST(HelpGuide, TopicsAreAnchorsOfTheHelpFile) {
    // Topic 0 gives the bare file URL, and any other topic adds a #topic-N fragment. FullyEncoded
    // output shows the space percent-encoded.
    EXPECT_EQ(gemo::helpTopicUrl("/usr/share/gemo2/help/index.html", 0).toString(),
              "file:///usr/share/gemo2/help/index.html");
    EXPECT_EQ(gemo::helpTopicUrl("/usr/share/gemo2/help/index.html", 430).toString(),
              "file:///usr/share/gemo2/help/index.html#topic-430");
    EXPECT_EQ(gemo::helpTopicUrl("/home/a b/guide.html", 420).toString(QUrl::FullyEncoded),
              "file:///home/a%20b/guide.html#topic-420");
}
