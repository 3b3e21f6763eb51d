#pragma once
// A small catalogue file in a temporary folder and a scripted stand-in for
// the modal dialogs, so the editor's windows can be driven without a box
// ever blocking.
#include <QDialog>
#include <QLabel>
#include <functional>
#include <string>
#include <vector>

#include "app/RecordingMessageService.h"
#include "app/SettingsTestSupport.h"
#include "catalogue/AvailColors.h"
#include "support/TempDir.h"
#include "yarneditor/ModalRunner.h"
#include "yarneditor/frmColors.h"
#include "yarneditor/frmFlossEntryMaint.h"
#include "yarneditor/frmMessage.h"
#include "yarneditor/frmNewList.h"

namespace testsupport {

// Three yarn lists. "Alpha" holds 15 yarns of which the second has no
// description (so its item numbers and catalogue indexes differ from the
// third yarn on); "Beta" and "Gamma" hold two each. A "Beta" yarn sits
// between the "Alpha" yarns in the file.
inline void writeTestCatalogue(const std::string& path) {
    gemo::AvailColors c;
    for (int16_t m = 3; m >= 1; --m) c.DeleteManufacturer(m);  // a new catalogue's unnamed lists
    for (const char* name : {"Alpha", "Beta", "Gamma"}) c.AddManufacturer(name);
    auto add = [&](int16_t manu, const std::string& desc, int16_t r, int16_t g, int16_t b) {
        c.SetActiveManufacturer(manu);
        c.AddEntry(desc, r, g, b);
    };
    for (int i = 1; i <= 15; ++i) {
        add(1, i == 2 ? std::string() : "Alpha " + std::to_string(i), static_cast<int16_t>(10 * i), 20, 30);
        if (i == 5) add(2, "Beta 1", 1, 2, 3);
    }
    add(2, "Beta 2", 4, 5, 6);
    add(3, "Gamma 1", 7, 8, 9);
    add(3, "Gamma 2", 10, 11, 12);
    std::string name = path;
    c.SaveToFile(name);
}

// The descriptions of one yarn list of a catalogue file, in catalogue order.
inline std::vector<std::string> descriptionsOf(const gemo::AvailColors& c, int16_t manu) {
    gemo::AvailColors copy = c;
    copy.SetActiveManufacturer(manu);
    std::vector<std::string> out;
    for (int i = 1; i <= copy.GetFlossCount(); ++i) out.push_back(copy.GetFlossDesc(i));
    return out;
}

// Hands each dialog to the matching handler; a dialog without a handler is
// left as it opened (which counts as cancelled). Every important message
// shown is recorded with its key and answered with OK.
struct ScriptedDialogs {
    std::function<void(gemo::frmFlossEntryMaint&)> onEntry;
    std::function<void(gemo::frmColors&)> onColors;
    std::function<void(gemo::frmNewList&)> onNewList;
    std::vector<QString> importantMessages;

    gemo::ModalRunner runner() {
        return [this](QDialog& d) {
            if (auto* e = qobject_cast<gemo::frmFlossEntryMaint*>(&d)) {
                if (onEntry) onEntry(*e);
            } else if (auto* c = qobject_cast<gemo::frmColors*>(&d)) {
                if (onColors) onColors(*c);
            } else if (auto* n = qobject_cast<gemo::frmNewList*>(&d)) {
                if (onNewList) onNewList(*n);
            } else if (auto* m = qobject_cast<gemo::frmMessage*>(&d)) {
                importantMessages.push_back(m->textLabel()->text());
                m->ok();
            }
        };
    }
};

// A fresh settings store, a recorder for message boxes and a catalogue file
// loaded into memory.
class YarnEditorTest : public SettingsTest {
protected:
    void SetUp() override {
        SettingsTest::SetUp();
        path = dir.file("MESHYARN.COL");
        writeTestCatalogue(path);
        catalogue.Initialize(path);
    }

    TempDir dir;
    std::string path;
    gemo::RecordingMessageService recorder;
    gemo::AvailColors catalogue;
    ScriptedDialogs dialogs;
};

}  // namespace testsupport
