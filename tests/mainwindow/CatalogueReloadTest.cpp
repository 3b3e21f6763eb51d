// Yarns the catalogue editor saves while the program runs reach the palette
// dialog and the picture import: the catalogue file is watched and read
// again, a damaged one is passed over without a message, and a window that
// lists the yarns keeps the catalogue as it was until it closes.
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "MainWindowFixture.h"
#include "SaneTestConfig.h"
#include "app/CatalogueWatcher.h"
#include "catalogue/AvailColors.h"
#include "model/BinaryIO.h"
#include "exchange/import/ImportWizard.h"
#include "palette/ModalHooks.h"
#include "palette/PaletteDialog.h"
#include "support/UserInput.h"

namespace {

using gemo::Cmd;
using Yarns = std::vector<std::string>;

class CatalogueReloadTest : public testsupport::MainWindowTest {
protected:
    // No scanner backends: the import wizard probes no device of this machine.
    testsupport::SaneConfig sane_{"", ""};
    // One yarn line of two yarns in the data folder, read as at start-up.
    void prepare() override {
        path = dir.file("MESHYARN.COL");
        gemo::options().AvailFile = path;
        gemo::options().FlossFamily = 1;
        gemo::AvailColors c;
        for (int16_t m = 3; m >= 1; --m) c.DeleteManufacturer(m);  // the unnamed lists of a new catalogue
        c.AddManufacturer("Test Wool");
        c.SetActiveManufacturer(1);
        c.AddEntry("Old Red", 200, 0, 0);
        c.AddEntry("Old Blue", 0, 0, 200);
        std::string name = path;
        ASSERT_EQ(c.SaveToFile(name), 0);
        ASSERT_TRUE(app.catalogue->Initialize(path));
    }
    void SetUp() override {
        MainWindowTest::SetUp();
        window->show();
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        ASSERT_NE(window->catalogueWatcher(), nullptr);
    }
    void TearDown() override {
        gemo::resetModalHooks();
        MainWindowTest::TearDown();
    }

    // What the catalogue editor does when a yarn is added to the first line:
    // it reads the file, adds the yarn and saves over the file (a temporary
    // file renamed over it, the old one kept as the backup).
    static gemo::AvailColors withYarnAdded(const std::string& file, const std::string& desc) {
        gemo::AvailColors c;
        EXPECT_TRUE(c.Initialize(file));
        c.SetActiveManufacturer(1);
        c.AddEntry(desc, 10, 120, 30);
        return c;
    }
    static void saveAsTheEditorDoes(gemo::AvailColors& c) {
        std::string own;
        ASSERT_EQ(c.SaveToFile(own), 0);
    }

    Yarns catalogueYarns() const {
        Yarns out;
        for (const gemo::CatalogueEntry& e : app.catalogue->entries()) out.push_back(gemo::trimSpaces(e.Desc));
        return out;
    }
    bool catalogueHas(const std::string& desc) const {
        const Yarns y = catalogueYarns();
        return std::find(y.begin(), y.end(), desc) != y.end();
    }
    // Waits for the event loop to bring about `done`; the bound only keeps a
    // broken build from hanging.
    static bool eventually(const std::function<bool()>& done) { return QTest::qWaitFor(done, 30000); }

    // A click on the menu bar's title of the item's menu, then on the item.
    void clickMenuItem(Cmd id) {
        userinput::clickMenuAction(*window, window->action(id));
    }
    // Options -> Yarn Palette: the yarns its list offers; `whileOpen` runs
    // with the dialog open.
    Yarns yarnsThePaletteDialogOffers(const std::function<void()>& whileOpen = {}) {
        Yarns offered;
        int shown = 0;
        gemo::modalHooks().runDialog = [&](QDialog& d) {
            auto* dialog = dynamic_cast<gemo::PaletteDialog*>(&d);
            if (!dialog) return;
            ++shown;
            if (whileOpen) whileOpen();
            for (const auto& item : dialog->availableItems()) offered.push_back(item.description);
        };
        clickMenuItem(Cmd::OptionsPalette);
        EXPECT_EQ(shown, 1);
        return offered;
    }

    std::string path;
};

TEST_F(CatalogueReloadTest, AYarnTheEditorSavesIsOfferedByThePaletteDialog) {
    EXPECT_EQ(yarnsThePaletteDialogOffers(), (Yarns{"Old Red", "Old Blue"}));
    gemo::AvailColors edited = withYarnAdded(path, "New Green");
    saveAsTheEditorDoes(edited);
    ASSERT_TRUE(eventually([&] { return catalogueHas("New Green"); }));
    EXPECT_EQ(yarnsThePaletteDialogOffers(), (Yarns{"Old Red", "Old Blue", "New Green"}));
    // A second save is taken as well: the file replaced by the first rename is
    // still watched.
    gemo::AvailColors again = withYarnAdded(path, "New Yellow");
    saveAsTheEditorDoes(again);
    ASSERT_TRUE(eventually([&] { return catalogueHas("New Yellow"); }));
    EXPECT_EQ(yarnsThePaletteDialogOffers(), (Yarns{"Old Red", "Old Blue", "New Green", "New Yellow"}));
    EXPECT_TRUE(messages.calls.empty());
}

TEST_F(CatalogueReloadTest, ADamagedFileIsPassedOverQuietlyAndTheNextWholeOneTaken) {
    gemo::AvailColors edited = withYarnAdded(path, "New Green");
    std::string side = dir.file("EDITED.COL");
    ASSERT_EQ(edited.SaveToFile(side), 0);
    const std::vector<unsigned char> whole = testsupport::readBytes(side);
    ASSERT_EQ(whole.size(), 27u + 25u + 3u * 35u);

    struct Case {
        const char* name;
        std::function<void(std::vector<unsigned char>&)> damage;
    };
    const Case cases[] = {
        {"yarn-list count beyond the file", [](auto& b) { b[25] = 0x30, b[26] = 0x75; }},
        {"cut inside the yarn-line names", [](auto& b) { b.resize(27 + 10); }},
        {"header and names but no yarns", [](auto& b) { b.resize(27 + 25); }},
        {"cut inside the header", [](auto& b) { b.resize(10); }},
        {"emptied by a writer just starting", [](auto& b) { b.clear(); }},
    };
    gemo::CatalogueWatcher& watcher = *window->catalogueWatcher();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        std::vector<unsigned char> bytes = whole;
        k.damage(bytes);
        const int looked = watcher.refusals() + watcher.reloads();
        testsupport::writeBytes(path, bytes);  // in place, as a writer that has not finished
        ASSERT_TRUE(eventually([&] { return watcher.refusals() + watcher.reloads() > looked; }));
        EXPECT_EQ(catalogueYarns(), (Yarns{"Old Red", "Old Blue"}));
    }
    EXPECT_EQ(watcher.reloads(), 0);
    EXPECT_EQ(yarnsThePaletteDialogOffers(), (Yarns{"Old Red", "Old Blue"}));
    EXPECT_TRUE(messages.calls.empty());

    saveAsTheEditorDoes(edited);
    ASSERT_TRUE(eventually([&] { return catalogueHas("New Green"); }));
    EXPECT_EQ(yarnsThePaletteDialogOffers(), (Yarns{"Old Red", "Old Blue", "New Green"}));
    EXPECT_EQ(app.catalogue->title(), edited.title());
    EXPECT_TRUE(messages.calls.empty());
}

TEST_F(CatalogueReloadTest, AWindowListingTheYarnsKeepsTheCatalogueUntilItCloses) {
    struct Case {
        const char* name;
        Cmd command;
    };
    const Case cases[] = {{"palette dialog", Cmd::OptionsPalette}, {"picture import", Cmd::FileImport}};
    gemo::CatalogueWatcher& watcher = *window->catalogueWatcher();
    int n = 0;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const std::string yarn = "Added " + std::to_string(++n);
        const Yarns before = catalogueYarns();
        int opened = 0;
        // Saved while the window is open: the reload waits, the window's
        // catalogue stays as it was.
        auto whileOpen = [&] {
            ++opened;
            gemo::AvailColors edited = withYarnAdded(path, yarn);
            saveAsTheEditorDoes(edited);
            ASSERT_TRUE(eventually([&] { return watcher.reloadWaiting(); }));
            EXPECT_EQ(catalogueYarns(), before);
        };
        gemo::modalHooks().runDialog = [&](QDialog& d) {
            if (dynamic_cast<gemo::PaletteDialog*>(&d)) whileOpen();
        };
        window->setImportWizardHook([&](gemo::ImportWizard&) { whileOpen(); });
        clickMenuItem(k.command);
        ASSERT_EQ(opened, 1);
        // Closed: the saved yarn comes in.
        ASSERT_TRUE(eventually([&] { return catalogueHas(yarn); }));
        EXPECT_FALSE(watcher.reloadWaiting());
    }
    EXPECT_EQ(yarnsThePaletteDialogOffers(), (Yarns{"Old Red", "Old Blue", "Added 1", "Added 2"}));
}

}  // namespace
