// The export window and the yarn amounts window, opened from the main
// window's menus: the picture at a zoom for the design or the selection, the
// saved bitmap and PNG, the legend file and both on the clipboard, the
// messages; the yarn table and its kept allowances.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTableWidget>
#include <QTextDocument>
#include <QTest>
#include <fstream>

#include "MainWindowFixture.h"
#include "app/YarnSettingsStore.h"
#include "exchange/export/ExportWizard.h"
#include "exchange/export/YarnAmountsDialog.h"
#include "grid/ExportPicture.h"
#include "grid/GridGeometry.h"
#include "model/YarnLines.h"
#include "palette/ModalHooks.h"
#include "print/RtfText.h"

namespace {

using gemo::Cmd;
using gemo::ExportWizard;

// The fixture sets up a 30 by 20 design with a colour-1 tent at (4,4) and a colour-2 French knot
// at (12,8). Its file name has full stops in both the folder and the file part.
class ExportWindowTest : public testsupport::MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        app.pattern->Initialize(30, 20, 7, 7);
        app.pattern->SetStitchByType(gemo::STITCH_TENT, 4, 4, 5, 1);
        app.pattern->SetStitchByType(gemo::STITCH_FKNOT, 12, 8, 5, 2);
        app.pattern->FileName = dir.file("my.designs/rose.v2.GMP");
    }
    void TearDown() override {
        // The hooks are reset before the base teardown, so a runDialog hook that captured a test's
        // locals does not outlive the test.
        gemo::resetModalHooks();
        MainWindowTest::TearDown();
    }
    // Opens the window through the File menu; `script` plays it.
    template <class Dialog>
    int open(Cmd command, std::function<void(Dialog&)> script) {
        int shown = 0;
        // The hook replaces showing the dialog. It checks the dialog's type, counts the call and
        // plays the script, and the returned count shows how many windows the command opened.
        gemo::modalHooks().runDialog = [&](QDialog& d) {
            auto* dialog = dynamic_cast<Dialog*>(&d);
            // A fatal assertion inside this void lambda only leaves the hook; the test itself
            // continues.
            ASSERT_NE(dialog, nullptr);
            ++shown;
            script(*dialog);
        };
        window->run(command);
        return shown;
    }
    QSize expectedSize(int32_t zoom, std::optional<gemo::SquareRect> area = {}) {
        // Geometry is built here with the app's screen twips per pixel, so ExportPictureSize gives
        // the size expected for the same zoom and area.
        gemo::GridGeometry g(*app.pattern);
        g.setScreenTwipsPerPixel(app.screenTwipsPerPixelX, app.screenTwipsPerPixelY);
        gemo::ExportRequest r;
        r.zoom = zoom;
        r.selection = area;
        return gemo::ExportPictureSize(*app.pattern, g, r);
    }
};

TEST_F(ExportWindowTest, PictureAtAZoomOfTheDesignOrTheSelection) {
    ASSERT_TRUE(window->action(Cmd::FileExport)->isEnabled());
    EXPECT_EQ(open<ExportWizard>(Cmd::FileExport, [&](ExportWizard& w) {
                  EXPECT_EQ(w.windowTitle(), "Export Pattern");
                  EXPECT_EQ(w.txtPixelsPerSquare->text(), "100");
                  EXPECT_FALSE(w.chkSelectedOnly->isEnabled()) << "no edit box";
                  EXPECT_FALSE(w.cmdSaveImage->isEnabled()) << "nothing exported yet";
                  EXPECT_EQ(w.cmbSDA->currentData().toInt(), 1);
                  struct Case {
                      QString typed;
                      int32_t zoom;
                  };
                  // Zero and empty text both fall back to a zoom of 100, while 250 is used as
                  // typed.
                  for (const Case& c : {Case{"0", 100}, Case{"250", 250}, Case{"", 100}}) {
                      w.txtPixelsPerSquare->setText(c.typed);
                      QTest::mouseClick(w.cmdExport, Qt::LeftButton);
                      EXPECT_EQ(w.picture().size(), expectedSize(c.zoom)) << c.typed.toStdString();
                      EXPECT_TRUE(w.cmdSaveImage->isEnabled());
                  }
              }),
              1);

    // With an edit box the selection's corner is the picture's origin.
    window->run(Cmd::EditSelectAll);
    open<ExportWizard>(Cmd::FileExport, [&](ExportWizard& w) {
        ASSERT_TRUE(w.chkSelectedOnly->isEnabled());
        w.chkSelectedOnly->setChecked(true);
        ASSERT_TRUE(w.exportPicture());
        // Select All covers all 30 by 20 squares, so the selection-only picture is sized for the
        // rectangle 1,1,30,20.
        EXPECT_EQ(w.picture().size(), expectedSize(100, gemo::SquareRect{1, 1, 30, 20}));
    });
}

TEST_F(ExportWindowTest, ProposedNameIsCutAtTheFirstFullStop) {
    EXPECT_EQ(gemo::ProposedExportName("/home/ann/rose.GMP"), "/home/ann/rose");
    // The cut is at the first full stop anywhere in the path, so a folder name with a full stop
    // ends the result inside that folder name.
    EXPECT_EQ(gemo::ProposedExportName("/home/ann/my.designs/rose.GMP"), "/home/ann/my");
    EXPECT_EQ(gemo::ProposedExportName("/home/ann/rose"), "/home/ann/rose");
    EXPECT_EQ(gemo::ProposedExportName(""), "");
}

TEST_F(ExportWindowTest, SavesBitmapPngAndLegendFilesAndTheClipboard) {
    open<ExportWizard>(Cmd::FileExport, [&](ExportWizard& w) {
        std::vector<std::pair<ExportWizard::SaveKind, QString>> asked;
        // The first answer has no extension and becomes a bitmap, the second is saved as PNG by
        // its extension, and the empty third stands for a cancelled save. The fourth is the legend
        // path.
        std::deque<QString> answers = {dir.file("a").c_str(), dir.file("b.png").c_str(), "",
                                       dir.file("legend.rtf").c_str()};
        w.hooks().askPath = [&](ExportWizard::SaveKind kind, const QString& proposed, QWidget*) {
            asked.emplace_back(kind, proposed);
            QString a = answers.front();
            answers.pop_front();
            return a;
        };
        w.txtPixelsPerSquare->setText("50");
        ASSERT_TRUE(w.exportPicture());
        w.saveImage();  // "a" becomes a bitmap
        w.saveImage();  // a PNG by its name
        w.saveImage();  // cancelled: nothing, silently
        w.saveInstructions();
        ASSERT_EQ(asked.size(), 4u);
        // The proposed name cuts the fixture's path at its first full stop, in the folder name,
        // giving dir/my for both the image and the legend.
        const QString proposed = QString::fromStdString(dir.file("my"));
        EXPECT_EQ(asked[0], std::make_pair(ExportWizard::SaveKind::Image, proposed));
        EXPECT_EQ(asked[3], std::make_pair(ExportWizard::SaveKind::Legend, proposed));
        EXPECT_EQ(QImageReader(dir.file("a.bmp").c_str()).format(), "bmp");
        EXPECT_EQ(QImageReader(dir.file("b.png").c_str()).format(), "png");
        EXPECT_EQ(QImage(dir.file("b.png").c_str()).size(), w.picture().size());
        QFile legend(dir.file("legend.rtf").c_str());
        ASSERT_TRUE(legend.open(QIODevice::ReadOnly));
        QTextDocument doc;
        gemo::ReadRtf(legend.readAll(), doc);
        EXPECT_TRUE(doc.toPlainText().contains("Yarn Amounts:")) << doc.toPlainText().toStdString();
        // Saving to files raises no message; only the clipboard saves below report.
        EXPECT_TRUE(messages.calls.empty());

        // To the clipboard instead, with the messages as they stand.
        w.chkClipboard->setChecked(true);
        w.saveImage();
        EXPECT_EQ(QApplication::clipboard()->image().size(), w.picture().size());
        w.saveInstructions();
        const QMimeData* data = QApplication::clipboard()->mimeData();
        ASSERT_NE(data, nullptr);
        EXPECT_TRUE(gemo::IsRtf(data->data("text/rtf")));
        EXPECT_TRUE(data->text().contains("Stitch Count:"));
        EXPECT_EQ(messages.texts(),
                  (std::vector<std::string>{"Picture Saved to ClipBoard", "Pattern Info Saved to Clipboard"}));
        EXPECT_EQ(asked.size(), 4u) << "no file dialog for the clipboard";
    });
}

TEST_F(ExportWindowTest, FailuresGiveTheirMessages) {
    // 1000 x 1000 squares at 999 % would be 137000 pixels square.
    app.pattern->Initialize(1000, 1000, 7, 7);
    open<ExportWizard>(Cmd::FileExport, [&](ExportWizard& w) {
        w.txtPixelsPerSquare->setText("999");
        // At 999 per cent the export fails with the memory message, and the save button stays
        // disabled.
        EXPECT_FALSE(w.exportPicture());
        ASSERT_EQ(messages.calls.size(), 1u);
        EXPECT_EQ(messages.calls[0].text,
                  "There is not enough Memory to export the current pattern at the current zoom level.  ");
        EXPECT_EQ(messages.calls[0].title, "Export Pattern");
        EXPECT_EQ(messages.calls[0].icon, gemo::MsgIcon::Error);
        EXPECT_FALSE(w.cmdSaveImage->isEnabled());

        w.txtPixelsPerSquare->setText("1");
        ASSERT_TRUE(w.exportPicture());
        // The hook returns a path inside folders that do not exist, so the save fails with a
        // second message under the window's other title.
        w.hooks().askPath = [&](ExportWizard::SaveKind, const QString&, QWidget*) {
            return QString::fromStdString(dir.file("no/such/folder/x.bmp"));
        };
        w.saveImage();
        ASSERT_EQ(messages.calls.size(), 2u);
        EXPECT_EQ(messages.calls[1].title, "Export a Vaduded Erazer Pattern");
        EXPECT_EQ(messages.calls[1].icon, gemo::MsgIcon::Error);
    });
}

TEST_F(ExportWindowTest, YarnAmountsWindowFromTheToolsMenu) {
    ASSERT_TRUE(window->action(Cmd::YarnAmounts)->isEnabled());
    EXPECT_EQ(window->action(Cmd::YarnAmounts)->text(), "&Yarn Amounts");
    open<gemo::YarnAmountsDialog>(Cmd::YarnAmounts, [&](gemo::YarnAmountsDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Yarn Amounts");
        ASSERT_EQ(d.tblYarn->rowCount(), 2);
        EXPECT_EQ(d.tblYarn->item(0, 1)->text(), "1");   // one tent stitch
        EXPECT_EQ(d.tblYarn->item(1, 6)->text(), "1");   // one French knot
        EXPECT_EQ(d.tblYarn->item(1, 7)->text(), "1");
        // A knot of 1 in, 10 % waste, one strand with two 1.5-in tails: 4.1 in.
        EXPECT_EQ(d.tblYarn->item(1, 8)->text(), QString::number(4.1 / 36, 'f', 2));
        d.txtKnot->setValue(36);  // 39.6 in, three strands: 48.6 in
        EXPECT_EQ(d.tblYarn->item(1, 8)->text(), "1.35");
        d.txtSkein->setValue(1);
        // With 1.35 yards needed and a 1-yard skein, the count is 2, so the number of skeins
        // rounds up.
        EXPECT_EQ(d.tblYarn->item(1, 10)->text(), "2");
        // closeAndKeep stores the knot length and the skein yards. Both are read back below, the
        // yards by colour 1's palette description.
        d.closeAndKeep();
    });
    EXPECT_DOUBLE_EQ(gemo::LoadYarnSettings().knotInches, 36);
    EXPECT_DOUBLE_EQ(gemo::LoadSkeinYards(QString::fromStdString(app.pattern->Pal.GetManuDesc(1))), 1);
}

}  // namespace

namespace {

// The form's label of a box.
QString labelOf(QWidget* box) {
    // The label is found by its buddy among all labels in the box's top-level window; a box with
    // no buddy label gives an empty string.
    for (QLabel* l : box->window()->findChildren<QLabel*>())
        if (l->buddy() == box) return l->text();
    return {};
}

}  // namespace

TEST_F(ExportWindowTest, YarnAmountsNameThePalettesLineAndCountInItsSkeins) {
    {
        std::ofstream table(dir.file("YarnLines.txt"));
        // Each line has four fields split by bars, and the yards and metres come from the third
        // and fourth. The second line leaves both lengths empty.
        table << "c.csv|Caron One Pound|812|742\nd.csv|DMC Floss||\n";
    }
    gemo::setYarnLinesFile(dir.file("YarnLines.txt"));
    struct Case {
        const char* manuDesc;  // as the palette holds it
        QString label;
        double skeinYards;
        QString source;
    };
    const Case cases[] = {
        {"Caron One ", "One skein of Caron One Pound:", 812, "Caron One Pound is sold in skeins of 812 yd (742 m)."},
        {"DMC Floss", "One skein of DMC Floss:", 8.7,
         "No usual skein length is known for DMC Floss; the usual length of a floss skein, 8.7 yd, is used."},
        // A palette of a file made before palettes named their line: as before.
        {"Needloft", "One skein of Needloft:", 364,
         "No usual skein length is known for Needloft; the usual length of a worsted skein, 364 yd, is used."},
    };
    for (const Case& c : cases) {
        // Colour 1's description is set before each open, so each dialog reads the new value. The
        // first description is a shorter prefix of a table name, with a trailing space, and the
        // label shows the table's full name.
        app.pattern->Pal.SetManuDesc(1, c.manuDesc);
        open<gemo::YarnAmountsDialog>(Cmd::YarnAmounts, [&](gemo::YarnAmountsDialog& d) {
            EXPECT_EQ(labelOf(d.txtSkein), c.label) << c.manuDesc;
            EXPECT_DOUBLE_EQ(d.txtSkein->value(), c.skeinYards) << c.manuDesc;
            EXPECT_EQ(d.lblSkein->text(), c.source) << c.manuDesc;
        });
    }
    // Pointing the yarn lines file back to an empty path keeps later tests from reading this
    // temporary table.
    gemo::setYarnLinesFile(std::string());
}
