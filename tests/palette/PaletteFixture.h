#pragma once
// The main window with a small yarn line in its catalogue and a palette of
// known colours; dialogs opened through it run the test's script instead of
// waiting.
#include <QDialog>
#include <QTest>
#include <functional>

#include "MainWindowFixture.h"
#include "model/Colour.h"
#include "palette/ModalHooks.h"

namespace testsupport {

class PaletteWindowTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        gemo::AvailColors& c = *app.catalogue;
        line = c.AddManufacturer("Test Wool");
        c.SetActiveManufacturer(line);
        for (int i = 1; i <= 23; ++i) {
            // Yarn 2 has no description and is never offered.
            const std::string desc = i == 2 ? std::string() : "Wool " + std::to_string(i);
            c.AddEntry(desc, static_cast<int16_t>(i * 10), static_cast<int16_t>(200 - i * 5), 90);
        }
        gemo::options().FlossFamily = line;
    }
    void TearDown() override {
        gemo::resetModalHooks();
        MainWindowTest::TearDown();
    }

    // A palette of `n` colours "Colour 1".., with `stitchesEach` tent stitches of each.
    void makePalette(int n, int stitchesEach = 1) {
        gemo::Pattern& p = *app.pattern;
        p.Initialize(40, 210, 7, 7);
        p.Pal.ClearPalette();
        for (int i = 1; i <= n; ++i)
            p.Pal.AddPaletteEntry(gemo::RGB(i * 2, 100, 255 - i * 2), "Colour " + std::to_string(i), -1);
        for (int i = 1; i <= n; ++i)
            for (int k = 1; k <= stitchesEach; ++k)
                p.SetStitchByType(gemo::STITCH_TENT, static_cast<int16_t>(2 * k), static_cast<int16_t>(2 * i), 5,
                                  static_cast<uint8_t>(i));
        p.SetChanged(false);
        p.Pal.SetChanged(false);
    }

    void clearStitches() {
        for (int32_t i = 1; i <= app.pattern->StitchCount(); ++i) app.pattern->DeleteStitchByIndex(i);
    }

    // Live stitches per palette index (index 0 unused).
    std::vector<int> stitchesPerColour() const {
        std::vector<int> counts(static_cast<size_t>(app.pattern->Pal.GetEntriesCount()) + 1, 0);
        for (const gemo::StitchRecord& s : app.pattern->stitches())
            if (!s.IsDeleted && s.PalIndex < counts.size()) ++counts[s.PalIndex];
        return counts;
    }

    // Opens a dialog through the window; `script` plays it.
    template <class Dialog>
    void runWith(gemo::Cmd command, std::function<void(Dialog&)> script) {
        int shown = 0;
        gemo::modalHooks().runDialog = [&](QDialog& d) {
            auto* dialog = dynamic_cast<Dialog*>(&d);
            ASSERT_NE(dialog, nullptr);
            ++shown;
            script(*dialog);
        };
        window->run(command);
        EXPECT_EQ(shown, 1);
    }

    // Shows a dialog as the active window, so keys and focus reach it.
    static void activate(QWidget* w) {
        w->show();
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
    }

    int16_t line = 0;
};

}  // namespace testsupport
