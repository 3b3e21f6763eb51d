/*
 * Builds the export window, which draws the pattern, or the given selected area, as a picture at a
 * typed zoom, saves it as a BMP or PNG file or puts it on the clipboard, and writes the pattern's
 * legend as RTF to a file or the clipboard. "Export" has to run before "Save Image" does anything:
 * it fills picture_, which saveImage reads, and the first good drawing enables that button. File
 * paths come through hooks_.askPath. The constructor sets it to AskExportPath, and callers may
 * replace it. Both saves hand their finished bytes to writeBytes, which reports a FileError in a
 * message box.
 */
#include "exchange/export/ExportWizard.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QScrollArea>
#include <QTextDocument>
#include <QTimer>
#include <QVBoxLayout>

#include "app/AnsiText.h"
#include "app/BusyPointer.h"
#include "app/CenterForm.h"
#include "app/NumericKeyFilter.h"
#include "app/OptionParse.h"
#include "app/YarnSettingsStore.h"
#include "grid/ExportPicture.h"
#include "grid/GridGeometry.h"
#include "grid/PictureFile.h"
#include "model/FileError.h"
#include "model/FileIO.h"
#include "model/Messages.h"
#include "model/Options.h"
#include "model/Pattern.h"
#include "model/Rounding.h"
#include "print/Legend.h"
#include "print/RtfText.h"

namespace gemo {

namespace {

constexpr const char* kCaption = "Export Pattern";
constexpr const char* kSaveTitle = "Export a Vaduded Erazer Pattern";
constexpr const char* kLegendTitle = "Export Vaduded Erazer Pattern Legend";
constexpr const char* kNoMemory =
    "There is not enough Memory to export the current pattern at the current zoom level.  ";

// Every save failure is shown under the save title, with an error icon and only an OK button.
void showSaveError(const std::string& text) { messages().show(text, kSaveTitle, MsgIcon::Error, MsgButtons::Ok); }

// The path is converted with QFile::encodeName so that non-ASCII names reach the file system; only
// FileError is caught. It returns false after showing its text, and the callers here do not look
// at the result.
bool writeBytes(const QString& path, const QByteArray& bytes) {
    try {
        writeFileAtomically(QFile::encodeName(path).toStdString(), Bytes(bytes.begin(), bytes.end()));
        return true;
    } catch (const FileError& e) {
        showSaveError(e.what());
        return false;
    }
}

}  // namespace

// The name is cut at its first full stop, so "rose.v2.gem" gives "rose" and "rose" stays "rose".
QString ProposedExportName(const std::string& patternFileName) {
    const QString name = QFile::decodeName(QByteArray::fromStdString(patternFileName));
    const qsizetype stop = name.indexOf(QLatin1Char('.'));
    return stop < 0 ? name : name.left(stop);
}

QString AskExportPath(ExportWizard::SaveKind kind, const QString& proposed, QWidget* parent) {
    QFileDialog dialog(parent);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // Passing false leaves the platform's own dialog in use.
    dialog.setOption(QFileDialog::DontUseNativeDialog, false);
    if (kind == ExportWizard::SaveKind::Image) {
        dialog.setWindowTitle(QString::fromLatin1(kSaveTitle));
        dialog.setNameFilters({QStringLiteral("Windows BMP File (*.bmp)"), QStringLiteral("PNG Picture (*.png)")});
        dialog.setDefaultSuffix(QStringLiteral("bmp"));
        // The suffix follows the chosen kind of file.
        QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& filter) {
            dialog.setDefaultSuffix(filter.contains(QLatin1String("*.png")) ? QStringLiteral("png")
                                                                              : QStringLiteral("bmp"));
        });
    } else {
        dialog.setWindowTitle(QString::fromLatin1(kLegendTitle));
        dialog.setNameFilters({QStringLiteral("Rich Text File (*.rtf)")});
        dialog.setDefaultSuffix(QStringLiteral("rtf"));
    }
    // With an empty proposal nothing is preselected.
    if (!proposed.isEmpty()) dialog.selectFile(proposed);
    // Cancelling, or accepting with no file, returns an empty string, which every caller treats as
    // cancel.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().constFirst();
}

ExportWizard::ExportWizard(Pattern& pattern, std::optional<SquareRect> selection, double screenTppX,
                           double screenTppY, QWidget* parent)
    : QDialog(parent), pattern_(pattern), selection_(selection), geometry_(std::make_unique<GridGeometry>(pattern)) {
    // The picture's pixel size is worked out from these screen twips-per-pixel values.
    geometry_->setScreenTwipsPerPixel(screenTppX, screenTppY);
    setWindowTitle(QString::fromLatin1(kCaption));
    hooks_.askPath = AskExportPath;

    auto* settings = new QGroupBox(QStringLiteral("Export Settings:"), this);
    auto* grid = new QGridLayout(settings);
    grid->addWidget(new QLabel(QStringLiteral("Zoom Setting:"), settings), 0, 0);
    txtPixelsPerSquare = new QLineEdit(QStringLiteral("100"), settings);
    txtPixelsPerSquare->setObjectName(QStringLiteral("txtPixelsPerSquare"));
    txtPixelsPerSquare->setMaximumWidth(60);
    // The numeric key filter is kept in zoomFilter_. The dialog also installs itself as a filter
    // on the box so it can select the box's text on focus.
    zoomFilter_ = new NumericKeyEventFilter(txtPixelsPerSquare, 3, 0);
    txtPixelsPerSquare->installEventFilter(this);
    grid->addWidget(txtPixelsPerSquare, 1, 0);
    grid->addWidget(new QLabel(QStringLiteral("Stitches Display As:"), settings), 2, 0);
    cmbSDA = new QComboBox(settings);
    cmbSDA->setObjectName(QStringLiteral("cmbSDA"));
    cmbSDA->addItem(QStringLiteral("Colored Yarn"), 1);
    cmbSDA->addItem(QStringLiteral("Gray Scale Yarn"), 2);
    // findData gives -1 when the stored option matches neither item, and std::max then falls back
    // to the first item, "Colored Yarn".
    cmbSDA->setCurrentIndex(std::max(0, cmbSDA->findData(static_cast<int>(options().StitchesDisplayAs))));
    grid->addWidget(cmbSDA, 3, 0);
    chkCutLines = new QCheckBox(QStringLiteral("Show Cut Lines"), settings);
    chkSelectedOnly = new QCheckBox(QStringLiteral("Selected Area Only"), settings);
    // The selected-area option can only be ticked when a selection was passed in.
    chkSelectedOnly->setEnabled(selection_.has_value());
    chkClipboard = new QCheckBox(QStringLiteral("Save to Clipboard"), settings);
    grid->addWidget(chkCutLines, 4, 0);
    grid->addWidget(chkSelectedOnly, 5, 0);
    grid->addWidget(chkClipboard, 6, 0);

    cmdExport = new QPushButton(QStringLiteral("&Export"), this);
    cmdSaveImage = new QPushButton(QStringLiteral("Save &Image"), this);
    cmdSaveImage->setEnabled(false);
    cmdSaveInstructions = new QPushButton(QStringLiteral("Save I&nstructions"), this);
    cmdHelp = new QPushButton(QStringLiteral("&Help"), this);
    cmdClose = new QPushButton(QStringLiteral("Close"), this);
    // Turning off auto-default stops Enter in the zoom box from clicking the focused button.
    for (QPushButton* b : {cmdExport, cmdSaveImage, cmdSaveInstructions, cmdHelp, cmdClose}) b->setAutoDefault(false);
    connect(cmdExport, &QPushButton::clicked, this, [this] { exportPicture(); });
    connect(cmdSaveImage, &QPushButton::clicked, this, [this] { saveImage(); });
    connect(cmdSaveInstructions, &QPushButton::clicked, this, [this] { saveInstructions(); });
    connect(cmdHelp, &QPushButton::clicked, this, [this] {
        if (hooks_.showHelp) hooks_.showHelp();
    });
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::accept);

    // The label is created without a parent; setWidget below gives it to the scroll area.
    picPattern = new QLabel;
    picPattern->setObjectName(QStringLiteral("picPattern"));
    picPattern->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    picPattern->resize(0, 0);
    picHolder = new QScrollArea(this);
    picHolder->setObjectName(QStringLiteral("picHolder"));
    picHolder->setWidget(picPattern);
    // The label keeps the picture's own size instead of being stretched, so a large picture
    // scrolls.
    picHolder->setWidgetResizable(false);
    picHolder->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    picHolder->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    picHolder->setBackgroundRole(QPalette::Dark);

    auto* left = new QVBoxLayout;
    left->addWidget(settings);
    for (QPushButton* b : {cmdExport, cmdSaveImage, cmdSaveInstructions, cmdHelp, cmdClose}) left->addWidget(b);
    left->addStretch(1);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addWidget(picHolder, 1);
    resize(760, 520);
    CenterForm(this, CenterOnScreen);
}

ExportWizard::~ExportWizard() = default;

bool ExportWizard::eventFilter(QObject* watched, QEvent* event) {
    // The zoom box selects its whole text when it takes the focus, so typing
    // replaces it; after a click the selection is made once the click is done.
    if (watched == txtPixelsPerSquare && event->type() == QEvent::FocusIn)
        QTimer::singleShot(0, txtPixelsPerSquare, &QLineEdit::selectAll);
    // Events are always passed on, so this filter never swallows input.
    return QDialog::eventFilter(watched, event);
}

bool ExportWizard::exportPicture() {
    BusyPointer busy;
    // The typed zoom is rounded half to even, so 12.5 becomes 12 and 13.5 becomes 14.
    const double z = Val(txtPixelsPerSquare->text().toStdString());
    ExportRequest request;
    request.zoom = static_cast<int32_t>(roundHalfEven(z));
    // The stitch mode is the combo item's data, which is 1 or 2.
    request.stitchMode = static_cast<int16_t>(cmbSDA->currentData().toInt());
    request.gridLines = options().GridlinesVisible;
    request.cutLines = chkCutLines->isChecked();
    // The selection is used only when the box is ticked and a selection exists; otherwise the
    // request keeps its default.
    if (chkSelectedOnly->isChecked() && selection_) request.selection = selection_;
    // The old picture is released before the new one is drawn, so the two are never held in memory
    // together.
    picture_ = QImage();
    // A picture beyond what memory holds is refused before it is drawn.
    picture_ = RenderExportPicture(pattern_, *geometry_, request);
    if (picture_.isNull()) {
        messages().show(kNoMemory, kCaption, MsgIcon::Error, MsgButtons::Ok);
        // On failure a 10-by-10 white square replaces the old preview. picture_ stays null, so a
        // later saveImage does nothing.
        QImage blank(10, 10, QImage::Format_RGB32);
        blank.fill(Qt::white);
        picPattern->setPixmap(QPixmap::fromImage(blank));
        picPattern->resize(blank.size());
        return false;
    }
    showPicture();
    cmdSaveImage->setEnabled(true);
    return true;
}

void ExportWizard::showPicture() {
    picPattern->setPixmap(QPixmap::fromImage(picture_));
    // The label is resized to the picture so the scroll area's range matches it.
    picPattern->resize(picture_.size());
}

void ExportWizard::saveImage() {
    // Nothing happens until a picture has been drawn.
    if (picture_.isNull()) return;
    // When the clipboard box is ticked, no file dialog is shown.
    if (chkClipboard->isChecked()) {
        {
            BusyPointer busy;
            QApplication::clipboard()->setImage(picture_);
        }
        messages().show("Picture Saved to ClipBoard", kCaption, MsgIcon::None, MsgButtons::Ok);
        return;
    }
    // With no askPath hook the path is empty and the save stops.
    QString path = hooks_.askPath ? hooks_.askPath(SaveKind::Image, ProposedExportName(pattern_.FileName), this)
                                  : QString();
    if (path.isEmpty()) return;
    // A PNG beside the bitmap when its name asks for one; a bitmap otherwise.
    const bool png = path.endsWith(QLatin1String(".png"), Qt::CaseInsensitive);
    // Here "chart" becomes "chart.bmp", "chart.PNG" is written as PNG, and "chart.jpg" becomes
    // "chart.jpg.bmp".
    if (!png && !path.endsWith(QLatin1String(".bmp"), Qt::CaseInsensitive)) path += QStringLiteral(".bmp");
    BusyPointer busy;
    QByteArray bytes;
    // The picture is encoded into memory first, so the file is written in a single call, and only
    // when encoding succeeded.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The same writer as gemo2-tool render: a PNG of at most 256 colours
    // has a palette.
    if (!WritePicture(buffer, png ? PictureFormat::Png : PictureFormat::Bmp, picture_.size(), BandsOf(picture_),
                      nullptr)) {
        showSaveError("The picture could not be written.");
        return;
    }
    buffer.close();
    writeBytes(path, bytes);
}

// The path is asked for before the legend is built, so cancelling costs no work.
void ExportWizard::saveInstructions() {
    QString path;
    if (!chkClipboard->isChecked()) {
        path = hooks_.askPath ? hooks_.askPath(SaveKind::Legend, ProposedExportName(pattern_.FileName), this)
                              : QString();
        if (path.isEmpty()) return;
    }
    QByteArray rtf;
    QString plain;
    {
        BusyPointer busy;
        const YarnSettings yarn = LoadYarnSettings();
        // The skein length is looked up by palette entry 1's manufacturer description, converted
        // from ANSI text.
        const double skein = LoadSkeinYards(fromAnsi(pattern_.Pal.GetManuDesc(1)));
        rtf = LegendRtf(pattern_, yarn, skein);
        // The plain text is built only for the clipboard. The RTF is read back into a
        // QTextDocument so that programs which cannot read RTF still get text.
        if (chkClipboard->isChecked()) {
            QTextDocument doc;
            ReadRtf(rtf, doc);
            plain = doc.toPlainText();
        }
    }
    if (chkClipboard->isChecked()) {
        // The clipboard takes ownership of the MIME data.
        auto* data = new QMimeData;
        // The RTF is offered under both MIME names it is commonly requested by.
        data->setData(QStringLiteral("text/rtf"), rtf);
        data->setData(QStringLiteral("application/rtf"), rtf);
        data->setText(plain);
        QApplication::clipboard()->setMimeData(data);
        messages().show("Pattern Info Saved to Clipboard", kCaption, MsgIcon::None, MsgButtons::Ok);
        return;
    }
    BusyPointer busy;
    writeBytes(path, rtf);
}

}  // namespace gemo
