/*
 * Drives a six-screen import dialog (Source, Crop, Erase, Size, Colour, Map) that turns a picture
 * into stitches of the open pattern. One image, working_, is passed along: each screen takes a
 * private copy of it in displayScreen, edits only that copy, and validateScreen writes the result
 * back into working_ when the user leaves the screen. Scanner listing and scanning run on their
 * own threads, and the dialog waits for both before it closes. Previews and the final pattern are
 * made synchronously through RecolorImage and CreateThePattern, with progress shown via setStatus.
 * A single-shot timer makes a preview again once the map choices have settled.
 */
#include "ImportWizard.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QStackedWidget>
#include <QThread>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <cstring>

#include "ImportPicture.h"
#include "PictureView.h"
#include "ScannerSource.h"
#include "app/AnsiText.h"
#include "model/BinaryIO.h"
#include "app/BusyPointer.h"
#include "app/CenterForm.h"
#include "app/NumericKeyFilter.h"
#include "app/OptionParse.h"
#include "app/SettingsStore.h"
#include "catalogue/AvailColors.h"
#include "model/Pattern.h"
#include "model/Rounding.h"
#include "model/Undo.h"

namespace gemo {

namespace {

constexpr const char* kTitle = "Gridloom Import Wizard";
// Help topic numbers for screens 0 to 5 in order; helpTopic uses 360 for any other screen index.
constexpr int kHelpTopics[6] = {370, 380, 581, 390, 400, 583};

// One row of the Colour screen's adjustment list. Rows without a slider are applied as soon as
// they are chosen, and their min, max and start are unused.
struct AdjustmentInfo {
    const char* name;
    ColorAdjustment kind;
    bool slider;
    int min, max, start;
};
// The row order is the combo box order: chooseAdjustment and setAdjustmentValue index this table
// with the combo's current index. Gamma's start of 100 lies inside its 10..200 range, while the
// other sliders start at 0.
constexpr AdjustmentInfo kAdjustments[] = {
    {"Brightness", ColorAdjustment::Brightness, true, -100, 100, 0},
    {"Contrast", ColorAdjustment::Contrast, true, -100, 100, 0},
    {"Saturation", ColorAdjustment::Saturation, true, -100, 100, 0},
    {"Hue", ColorAdjustment::Hue, true, 0, 360, 0},
    {"Histo Equalize", ColorAdjustment::HistoEqualize, false, 0, 0, 0},
    {"Gray Scale", ColorAdjustment::GrayScale, false, 0, 0, 0},
    {"Edge Enhance", ColorAdjustment::EdgeEnhance, false, 0, 0, 0},
    {"Stretch Intensity", ColorAdjustment::StretchIntensity, false, 0, 0, 0},
    {"Gamma Correct", ColorAdjustment::GammaCorrect, true, 10, 200, 100},
};

// Formats a box value in units, for example 10 → "10.000" and 55/14 → "3.929".
QString threeDecimals(double v) { return QString::number(v, 'f', 3); }

// Whether colours are matched as the eye sees them: on unless the last
// finished import had it off.
const QString kImportSection = QStringLiteral("Import");
const QString kPerceptualKey = QStringLiteral("MatchAsTheEyeSees");
// A stored value counts as off only when it is exactly "0", so a missing setting gives on.
bool storedPerceptual() { return ReadSetting(kImportSection, kPerceptualKey, QStringLiteral("1")) != "0"; }
// Called only from createThePattern, so a cancelled wizard leaves the stored choice as it was.
void storePerceptual(bool on) { WriteSetting(kImportSection, kPerceptualKey, on ? QStringLiteral("1") : QStringLiteral("0")); }

// The preview is made again this long after the last change of its
// choices, so typing a number makes it once.
constexpr int kPreviewSettleMs = 300;

// Makes a 16x16 icon filled with the colour and framed by a one-pixel black border along its edge
// pixels (0..15), so pale yarns stay visible in the list.
QIcon swatch(int32_t colour) {
    QPixmap pixmap(16, 16);
    pixmap.fill(QColor(RedOf(colour), GreenOf(colour), BlueOf(colour)));
    QPainter painter(&pixmap);
    painter.setPen(Qt::black);
    painter.drawRect(0, 0, 15, 15);
    return QIcon(pixmap);
}

}  // namespace

// Number 20010 gets the "does not exist" wording. Any other non-zero number is read as an errno
// and its strerror text goes before the message. An Ok-only box shows a warning icon; any other
// buttons show none.
MsgAnswer ShowAppMessage(int errorNumber, const std::string& text, MsgButtons buttons) {
    std::string shown = text;
    if (errorNumber == 20010) shown = "The File " + text + " does not exist on your computer";
    else if (errorNumber != 0) shown = std::strerror(errorNumber) + std::string(": ") + text;
    return messages().show(shown, "Vaduded Erazer", buttons == MsgButtons::Ok ? MsgIcon::Warning : MsgIcon::None,
                           buttons);
}

// The unit factor is 1 for "inches" in any case and 2.54 for anything else. The cloth mesh falls
// back to 7 when the pattern has none, and the vertical mesh falls back to the horizontal one.
ImportWizard::ImportWizard(ImportWizardSetup setup, QWidget* parent) : QDialog(parent), setup_(std::move(setup)) {
    setWindowTitle(kTitle);
    Pattern& pattern = *setup_.pattern;
    std::string units = setup_.units;
    std::transform(units.begin(), units.end(), units.begin(), ::tolower);
    unitFactor_ = units == "inches" ? 1.0 : 2.54;
    meshX_ = pattern.GetPatternClothCountX() > 0 ? pattern.GetPatternClothCountX() : 7;
    meshY_ = pattern.GetPatternClothCountY() > 0 ? pattern.GetPatternClothCountY() : meshX_;

    auto* layout = new QVBoxLayout(this);
    hint_ = new QLabel(this);
    hint_->setWordWrap(true);
    layout->addWidget(hint_);
    stack_ = new QStackedWidget(this);
    layout->addWidget(stack_, 1);
    auto* statusRow = new QHBoxLayout;
    status_ = new QLabel(this);
    progress_ = new QProgressBar(this);
    progress_->setRange(0, 100);
    stop_ = new QPushButton("Stop", this);
    status_->hide();
    progress_->hide();
    stop_->hide();
    statusRow->addWidget(status_);
    statusRow->addWidget(progress_, 1);
    statusRow->addWidget(stop_);
    layout->addLayout(statusRow);
    auto* buttons = new QHBoxLayout;
    help_ = new QPushButton("Help", this);
    cancel_ = new QPushButton("Cancel", this);
    back_ = new QPushButton("< &Back", this);
    next_ = new QPushButton("&Next >", this);
    next_->setDefault(true);
    buttons->addWidget(help_);
    buttons->addStretch();
    buttons->addWidget(cancel_);
    buttons->addWidget(back_);
    buttons->addWidget(next_);
    layout->addLayout(buttons);
    // Help does nothing when the setup gives no help callback.
    connect(help_, &QPushButton::clicked, this, [this] {
        if (setup_.showHelp) setup_.showHelp(helpTopic());
    });
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    connect(back_, &QPushButton::clicked, this, [this] { back(); });
    connect(next_, &QPushButton::clicked, this, [this] { next(); });

    // The build order must match the screen enum order, because displayScreen uses the screen
    // number as the stack index.
    buildSourceScreen();
    buildCropScreen();
    buildEraseScreen();
    buildSizeScreen();
    buildColourScreen();
    buildMapScreen();
    resize(860, 640);
    // Runs before the first screen's buttons and hint are set; the constructor leaves them to
    // refreshButtons.
    displayScreen(Source);
    fileBox_->setFocus();
}

// Both worker threads capture this, so the scan is told to stop and both threads are joined before
// the members they write are destroyed.
ImportWizard::~ImportWizard() {
    stopScan_ = true;
    if (scanThread_) scanThread_->wait();
    waitForScanners();
}

// ------------------------------------------------------------------ screens

void ImportWizard::buildSourceScreen() {
    // The scanner choice stays disabled until listScanners' thread reports at least one device.
    // The clipboard and last-image choices are enabled only when they hold an image now.
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    fromFile_ = new QRadioButton("From a Disk File", page);
    fileBox_ = new QLineEdit(page);
    browse_ = new QPushButton("&Browse", page);
    fromScanner_ = new QRadioButton("From a Scanner or Digital Camera", page);
    scannerList_ = new QComboBox(page);
    acquire_ = new QPushButton("&Acquire", page);
    fromClipboard_ = new QRadioButton("From the Clipboard", page);
    fromLast_ = new QRadioButton("Resume the Last Imported Image", page);
    sourceView_ = new PictureView(page);
    grid->addWidget(fromFile_, 0, 0, 1, 3);
    grid->addWidget(fileBox_, 1, 0, 1, 2);
    grid->addWidget(browse_, 1, 2);
    grid->addWidget(fromScanner_, 2, 0, 1, 3);
    grid->addWidget(new QLabel("Source:", page), 3, 0);
    grid->addWidget(scannerList_, 3, 1);
    grid->addWidget(acquire_, 3, 2);
    grid->addWidget(fromClipboard_, 4, 0, 1, 3);
    grid->addWidget(fromLast_, 5, 0, 1, 3);
    grid->setRowStretch(6, 1);
    grid->addWidget(sourceView_, 0, 3, 7, 1);
    grid->setColumnStretch(3, 1);
    stack_->addWidget(page);

    fromScanner_->setEnabled(false);
    listScanners();
    fromClipboard_->setEnabled(!QApplication::clipboard()->image().isNull());
    // Reads the whole last picture just to find out whether it can be resumed.
    fromLast_->setEnabled(!ReadImportPicture(setup_.lastImagePath).isNull());

    connect(fromFile_, &QRadioButton::toggled, this, [this](bool on) { if (on) chooseSource(SourceKind::File); });
    connect(fromScanner_, &QRadioButton::toggled, this, [this](bool on) { if (on) chooseSource(SourceKind::Scanner); });
    connect(fromClipboard_, &QRadioButton::toggled, this,
            [this](bool on) { if (on) chooseSource(SourceKind::Clipboard); });
    connect(fromLast_, &QRadioButton::toggled, this, [this](bool on) { if (on) chooseSource(SourceKind::LastImage); });
    // Typing a new path drops any loaded picture; validateScreen loads the typed file later.
    connect(fileBox_, &QLineEdit::textEdited, this, [this] {
        haveSource_ = false;
        sourceView_->setImage({});
    });
    connect(browse_, &QPushButton::clicked, this, [this] {
        const QString path = QFileDialog::getOpenFileName(
            this, "Open", fileBox_->text(),
            "Pictures (*.png *.jpg *.jpeg *.bmp *.gif *.tif *.tiff *.webp);;All files (*)");
        if (!path.isEmpty()) showFile(path);  // a cancelled dialog is silent
    });
    connect(acquire_, &QPushButton::clicked, this, [this] { acquire(); });
    connect(stop_, &QPushButton::clicked, this, [this] { stopScan(); });
    // Checking this last fires toggled, which runs chooseSource(File) and sets the initial enabled
    // states.
    fromFile_->setChecked(true);
}

void ImportWizard::buildCropScreen() {
    auto* page = new QWidget;
    auto* layout = new QHBoxLayout(page);
    cropView_ = new PictureView(page);
    auto* side = new QVBoxLayout;
    crop_ = new QPushButton("Crop", page);
    auto* reset = new QPushButton("Reset Picture", page);
    side->addWidget(crop_);
    side->addWidget(reset);
    side->addStretch();
    layout->addWidget(cropView_, 1);
    layout->addLayout(side);
    stack_->addWidget(page);
    // A new press clears the old selection and disables Crop until a drag gives a non-empty
    // rectangle.
    cropView_->onPress = [this](QPointF p) {
        dragStart_ = p;
        dragging_ = true;
        cropRect_ = {};
        cropView_->setOutline({});
        crop_->setEnabled(false);
    };
    cropView_->onMove = [this](QPointF p) {
        if (!dragging_) return;
        // The rectangle is clipped to the picture, so dragging past the edge selects up to the
        // edge and Crop never gets an area outside the image.
        cropRect_ = QRectF(dragStart_, p).normalized().toRect().intersected(cropImage_.rect());
        QPainterPath path;
        path.addRect(cropRect_);
        cropView_->setOutline(path);
        crop_->setEnabled(!cropRect_.isEmpty());
    };
    cropView_->onRelease = [this](QPointF p) {
        // The release point goes through the same path as a move, so a click without any move
        // still sets the final rectangle.
        cropView_->onMove(p);
        dragging_ = false;
    };
    connect(crop_, &QPushButton::clicked, this, [this] { cropTo(cropRect_); });
    connect(reset, &QPushButton::clicked, this, [this] { resetPicture(); });
}

void ImportWizard::buildEraseScreen() {
    auto* page = new QWidget;
    auto* layout = new QHBoxLayout(page);
    eraseView_ = new PictureView(page);
    auto* side = new QVBoxLayout;
    eraseTool_ = new QRadioButton("Erase Tool:", page);
    eraserSizes_ = new QComboBox(page);
    // The list index picks the size as 8 << index: 0 → 8, 1 → 16, 2 → 32 pixels.
    eraserSizes_->addItems({"8", "16", "32"});
    eraseArea_ = new QRadioButton("Erase Area", page);
    areaKinds_ = new QComboBox(page);
    areaKinds_->addItems({"Rectangle", "Oval", "Freehand"});
    clearSelected_ = new QPushButton("Clear Selected", page);
    clearOutside_ = new QPushButton("Clear Outside Area", page);
    auto* undo = new QPushButton("Undo", page);
    auto* reset = new QPushButton("Reset Picture", page);
    for (QWidget* w : std::initializer_list<QWidget*>{eraseTool_, eraserSizes_, eraseArea_, areaKinds_, clearSelected_,
                                                      clearOutside_, undo, reset})
        side->addWidget(w);
    side->addStretch();
    layout->addWidget(eraseView_, 1);
    layout->addLayout(side);
    stack_->addWidget(page);
    eraseTool_->setChecked(true);
    connect(eraseTool_, &QRadioButton::toggled, this, [this](bool on) {
        if (on) setEraseShape(EraseShape::Tool);
    });
    connect(eraseArea_, &QRadioButton::toggled, this, [this](bool on) {
        // Index plus one gives the shape, so the combo's order (Rectangle, Oval, Freehand) must
        // follow Tool in EraseShape's order.
        if (on) setEraseShape(static_cast<EraseShape>(areaKinds_->currentIndex() + 1));
    });
    // Picking a shape from the list also switches to area mode, even when the Erase Area choice
    // was not selected.
    connect(areaKinds_, qOverload<int>(&QComboBox::activated), this, [this](int i) {
        eraseArea_->setChecked(true);
        setEraseShape(static_cast<EraseShape>(i + 1));
    });
    connect(eraserSizes_, qOverload<int>(&QComboBox::activated), this,
            [this](int i) { setEraserSize(8 << i); });
    connect(clearSelected_, &QPushButton::clicked, this, [this] { clearSelected(); });
    connect(clearOutside_, &QPushButton::clicked, this, [this] { clearOutsideArea(); });
    connect(undo, &QPushButton::clicked, this, [this] { undoErase(); });
    connect(reset, &QPushButton::clicked, this, [this] { resetPicture(); });
    eraseView_->onPress = [this](QPointF p) { erasePress(p); };
    eraseView_->onMove = [this](QPointF p) { eraseMove(p); };
    eraseView_->onRelease = [this](QPointF p) { eraseRelease(p); };
}

// Width and height are shown either in the setup's units or in stitches; targetSquares turns them
// into the stitch count the picture is resized to.
void ImportWizard::buildSizeScreen() {
    auto* page = new QWidget;
    auto* layout = new QHBoxLayout(page);
    sizeView_ = new PictureView(page);
    auto* side = new QGridLayout;
    std::string unitsCaption = setup_.units;
    if (!unitsCaption.empty()) {
        std::transform(unitsCaption.begin(), unitsCaption.end(), unitsCaption.begin(), ::tolower);
        // Capitalises the first letter for the caption, for example "INCHES" → "Inches".
        unitsCaption[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(unitsCaption[0])));
    }
    units_ = new QRadioButton(QString::fromStdString(unitsCaption), page);
    stitches_ = new QRadioButton("Stitches", page);
    width_ = new QLineEdit(page);
    height_ = new QLineEdit(page);
    mesh_ = new QComboBox(page);
    mesh_->setEditable(true);
    mesh_->addItems({"8", "10", "12", "14", "16", "18", "20", "22", "24"});
    mesh_->setInsertPolicy(QComboBox::NoInsert);
    new NumericKeyEventFilter(mesh_, 2, 0);
    widthFilter_ = new NumericKeyEventFilter(width_, 2, 2);
    heightFilter_ = new NumericKeyEventFilter(height_, 2, 2);
    aspect_ = new QCheckBox("Maintain Aspect", page);
    smooth_ = new QCheckBox("Smooth Colors", page);
    useBox_ = new QCheckBox("Use Edit Box", page);
    imageWidth_ = new QLabel(page);
    imageHeight_ = new QLabel(page);
    boxWidth_ = new QLabel(page);
    boxHeight_ = new QLabel(page);
    int row = 0;
    side->addWidget(units_, row, 0);
    side->addWidget(stitches_, row++, 1);
    side->addWidget(new QLabel("Width:", page), row, 0);
    side->addWidget(width_, row++, 1);
    side->addWidget(new QLabel("Height:", page), row, 0);
    side->addWidget(height_, row++, 1);
    side->addWidget(new QLabel("Cloth Mesh:", page), row, 0);
    side->addWidget(mesh_, row++, 1);
    side->addWidget(aspect_, row++, 0, 1, 2);
    side->addWidget(smooth_, row++, 0, 1, 2);
    side->addWidget(useBox_, row++, 0, 1, 2);
    for (QLabel* l : {imageWidth_, imageHeight_, boxWidth_, boxHeight_}) side->addWidget(l, row++, 0, 1, 2);
    side->setRowStretch(row, 1);
    layout->addWidget(sizeView_, 1);
    layout->addLayout(side);
    stack_->addWidget(page);

    units_->setChecked(true);
    aspect_->setChecked(true);
    smooth_->setChecked(true);
    // Disabled because Maintain Aspect starts on, and setProportionalHeight then computes the
    // height.
    height_->setEnabled(false);
    // Use Edit Box can only be ticked when the setup gives a box.
    useBox_->setEnabled(setup_.editBox.has_value());
    if (setup_.editBox) {
        boxWidth_->setText("Edit Box Width: " + QString::number(setup_.editBox->width()));
        boxHeight_->setText("Edit Box Height: " + QString::number(setup_.editBox->height()));
    }
    mesh_->setEditText(QString::number(meshX_));
    // stitchesMode_ starts false, so this shows the pattern's size in units, for example 140
    // stitches at mesh 14 in inches → "10.000".
    showSizeBoxes(setup_.pattern->GetPatternWidth(), setup_.pattern->GetPatternHeight());

    connect(units_, &QRadioButton::toggled, this, [this](bool on) { setStitchesMode(!on); });
    connect(width_, &QLineEdit::textEdited, this, [this](const QString& t) { setWidthText(t); });
    connect(height_, &QLineEdit::textEdited, this, [this](const QString& t) { setHeightText(t); });
    connect(mesh_, &QComboBox::currentTextChanged, this, [this](const QString& t) {
        // Only acts on the Size screen; setUseEditBox and the constructor set the mesh text on
        // other screens without starting a resize.
        if (screen_ == Size) setMeshText(t);
    });
    connect(aspect_, &QCheckBox::toggled, this, [this](bool on) { setMaintainAspect(on); });
    connect(smooth_, &QCheckBox::toggled, this, [this](bool on) { setSmoothColors(on); });
    connect(useBox_, &QCheckBox::toggled, this, [this](bool on) { setUseEditBox(on); });
}

void ImportWizard::buildColourScreen() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* views = new QHBoxLayout;
    unadjustedView_ = new PictureView(page);
    adjustedView_ = new PictureView(page);
    views->addWidget(unadjustedView_);
    views->addWidget(adjustedView_);
    layout->addLayout(views, 1);
    auto* controls = new QHBoxLayout;
    adjustments_ = new QComboBox(page);
    for (const AdjustmentInfo& a : kAdjustments) adjustments_->addItem(a.name);
    slider_ = new QSlider(Qt::Horizontal, page);
    auto* apply = new QPushButton("Apply", page);
    auto* undo = new QPushButton("Undo", page);
    auto* reset = new QPushButton("Reset Picture", page);
    controls->addWidget(new QLabel("Color Adjustment:", page));
    controls->addWidget(adjustments_);
    controls->addWidget(slider_, 1);
    controls->addWidget(apply);
    controls->addWidget(undo);
    controls->addWidget(reset);
    layout->addLayout(controls);
    stack_->addWidget(page);
    // The two views scroll together.
    for (auto [a, b] : {std::pair{unadjustedView_, adjustedView_}, std::pair{adjustedView_, unadjustedView_}}) {
        // The links go both ways without looping, because a scroll bar emits valueChanged only
        // when its value actually changes.
        connect(a->scrollArea()->horizontalScrollBar(), &QScrollBar::valueChanged,
                b->scrollArea()->horizontalScrollBar(), &QScrollBar::setValue);
        connect(a->scrollArea()->verticalScrollBar(), &QScrollBar::valueChanged,
                b->scrollArea()->verticalScrollBar(), &QScrollBar::setValue);
    }
    connect(adjustments_, qOverload<int>(&QComboBox::activated), this, [this](int i) { chooseAdjustment(i); });
    connect(slider_, &QSlider::valueChanged, this, [this](int v) {
        // Slider signals are acted on only on the Colour screen.
        if (screen_ == Colour) setAdjustmentValue(v);
    });
    connect(apply, &QPushButton::clicked, this, [this] { applyAdjustment(); });
    connect(undo, &QPushButton::clicked, this, [this] { undoAdjustment(); });
    connect(reset, &QPushButton::clicked, this, [this] { resetAdjustments(); });
}

void ImportWizard::buildMapScreen() {
    auto* page = new QWidget;
    auto* layout = new QHBoxLayout(page);
    mapView_ = new PictureView(page);
    auto* side = new QVBoxLayout;
    side->addWidget(new QLabel("Map To:", page));
    family_ = new QRadioButton("Yarn Family", page);
    paletteMode_ = new QRadioButton("Yarn Palette", page);
    listLabel_ = new QLabel("Yarn Family:", page);
    // Each family entry keeps its catalogue manufacturer number (1-based) as item data, and
    // rebuildCandidates and createThePattern read it back.
    list_ = new QComboBox(page);
    maxColors_ = new QLineEdit(page);
    new NumericKeyEventFilter(maxColors_, 3, 0);
    perceptual_ = new QCheckBox("Match colours as the eye sees them (CIEDE2000)", page);
    despeckle_ = new QCheckBox("Remove lone stitches", page);
    dither_ = new QCheckBox("Mix yarns for the colours between them (dithering)", page);
    // Made after the choices above it, so Tab meets them in the order shown.
    auto* previewButton = new QPushButton("Preview Pattern", page);
    yarnList_ = new QTreeWidget(page);
    yarnList_->setColumnCount(3);
    yarnList_->setHeaderLabels({"No.", "Yarn", "Stitches"});
    yarnList_->setRootIsDecorated(false);
    yarnList_->setSelectionMode(QAbstractItemView::NoSelection);
    yarnList_->header()->setStretchLastSection(false);
    yarnList_->header()->setSectionResizeMode(1, QHeaderView::Stretch);
    yarnList_->setMinimumWidth(300);
    for (QWidget* w : std::initializer_list<QWidget*>{family_, paletteMode_, listLabel_, list_})
        side->addWidget(w);
    side->addWidget(new QLabel("Maximum Colors:", page));
    side->addWidget(maxColors_);
    side->addWidget(perceptual_);
    side->addWidget(despeckle_);
    side->addWidget(dither_);
    side->addWidget(previewButton);
    side->addWidget(yarnList_, 1);
    layout->addWidget(mapView_, 1);
    layout->addLayout(side);
    stack_->addWidget(page);
    // clearPreview restarts this single-shot timer on every change, so only the last change within
    // 300 ms leads to a preview.
    previewTimer_ = new QTimer(this);
    previewTimer_->setSingleShot(true);
    previewTimer_->setInterval(kPreviewSettleMs);
    connect(previewTimer_, &QTimer::timeout, this, [this] { previewWhenSettled(); });
    extras_.perceptual = storedPerceptual();
    perceptual_->setChecked(extras_.perceptual);

    // The yarn lines, the FlossFamily setting's chosen.
    const AvailColors& catalogue = *setup_.catalogue;
    family_->setChecked(true);
    for (int16_t m = 1; m <= catalogue.GetManuCount(); ++m)
        list_->addItem(fromAnsi(trimTrailingSpaces(catalogue.GetManuDesc(m))), int(m));
    // findData gives -1 when the stored family is not listed, and max(0, …) then picks the first
    // family.
    list_->setCurrentIndex(std::max(0, list_->findData(int(setup_.flossFamily))));
    maxColors_->setText("30");

    connect(family_, &QRadioButton::toggled, this, [this](bool on) { setMapToPalette(!on); });
    connect(list_, qOverload<int>(&QComboBox::activated), this, [this](int i) { chooseListEntry(i); });
    // Editing the maximum only clears the preview; the timer's preview checks the number before
    // making one.
    connect(maxColors_, &QLineEdit::textEdited, this, [this] { clearPreview(); });
    connect(previewButton, &QPushButton::clicked, this, [this] { previewPattern(); });
    connect(perceptual_, &QCheckBox::toggled, this, [this](bool on) { setPerceptual(on); });
    connect(despeckle_, &QCheckBox::toggled, this, [this](bool on) { setDespeckle(on); });
    connect(dither_, &QCheckBox::toggled, this, [this](bool on) { setDither(on); });
}

// --------------------------------------------------------------- navigation

QString ImportWizard::hint() const {
    // The Erase hint depends on the current shape, which is why setEraseShape sets the hint again.
    // The default case covers the Map screen.
    switch (screen_) {
    case Source: return "Select from where you wish to get the image to import";
    case Crop:
        return "Click and drag the mouse cursor to select the area of the image you wish to keep, and click the Crop "
               "button.";
    case Erase:
        return eraseShape_ == EraseShape::Tool
                   ? "Select an eraser size, then click and drag the mouse to erase an area."
                   : "Select the type of are you want to draw, then draw by clicking and holding down the left mouse "
                     "button.";
    case Size: return "This screen shows what the acual size of your stitched pattern will be when completed.";
    case Colour: return "You can use this screen to fix the colors in your image before importing.";
    default:
        return "Select your Floss Family or Palette and maximum number of colors to see what your pattern will look "
               "like.";
    }
}

// Any index outside 0..5 gets topic 360.
int ImportWizard::helpTopic() const { return screen_ >= 0 && screen_ < 6 ? kHelpTopics[screen_] : 360; }

void ImportWizard::refreshButtons() {
    hint_->setText(hint());
    // next_ is not enabled here; acquire disables it and scanFinished enables it again.
    back_->setEnabled(screen_ > Source);
    next_->setText(screen_ == Map ? "&Finish" : "&Next >");
}

bool ImportWizard::next() {
    // Refused while a preview or scan runs, or when the current screen's input is not valid. Only
    // then does the screen's result go into working_.
    if (previewing_ || scanning() || !validateScreen()) return false;
    if (screen_ == Map) {
        // Finish returns whether the pattern was made; a refused preview leaves the dialog open.
        createThePattern();
        return finished_;
    }
    displayScreen(screen_ + 1);
    return true;
}

void ImportWizard::back() {
    if (previewing_ || scanning() || screen_ == Source) return;
    // The screen's result is stored in working_ so the previous screen starts from it. The result
    // is not checked, so going back is never refused.
    validateScreen();
    displayScreen(screen_ - 1);
}

// Entering a screen reloads its copy from working_ and drops that screen's undo and selection, so
// edits left unapplied when stepping back and forth are lost.
void ImportWizard::displayScreen(int screen) {
    screen_ = screen;
    stack_->setCurrentIndex(screen);
    // Screen pixels per stitch: a stitch is 1440/mesh twips, so mesh 14 at 15 twips per pixel
    // gives 1440 / 210 ≈ 6.86. A mesh below 1 counts as 1.
    const double realScale = 1440.0 / (std::max<int>(meshX_, 1) * setup_.screenTwipsPerPixel);
    switch (screen) {
    case Crop:
        cropImage_ = working_;
        cropRect_ = {};
        cropView_->setOutline({});
        cropView_->setImage(cropImage_);
        crop_->setEnabled(false);
        break;
    case Erase:
        eraseImage_ = working_;
        eraseUndo_ = {};
        area_ = {};
        eraseView_->setOutline({});
        eraseView_->setImage(eraseImage_);
        eraseTool_->setChecked(true);
        setEraseShape(EraseShape::Tool);
        break;
    case Size:
        imageWidth_->setText("Image Width: " + QString::number(working_.width()) + " pixels");
        imageHeight_->setText("Image Height: " + QString::number(working_.height()) + " pixels");
        // Leaving the Crop or Erase screen can change the picture's proportions, so the height is
        // worked out again before the picture is resized.
        if (aspect_->isChecked()) setProportionalHeight();
        resizeImage();
        break;
    case Colour:
        unadjusted_ = adjusted_ = working_;
        adjustUndo_ = {};
        unadjustedView_->setImage(unadjusted_);
        adjustedView_->setImage(adjusted_);
        adjustments_->setCurrentIndex(0);
        chooseAdjustment(0);
        break;
    case Map:
        // Only the map screen's scale is set here; rebuildCandidates clears the preview and starts
        // the settle timer.
        mapView_->setBaseScale(realScale);
        rebuildCandidates();
        break;
    default: break;
    }
    refreshButtons();
}

bool ImportWizard::validateScreen() {
    switch (screen_) {
    case Source: {
        // A typed path that was never loaded is loaded now; if that fails, the error is shown and
        // the screen is kept.
        if (!fileBox_->text().isEmpty() && !haveSource_ && sourceKind_ == SourceKind::File) {
            if (!showFile(fileBox_->text())) return false;
        }
        if (!haveSource_) {
            ShowAppMessage(0, "You must select an image to import");
            return false;
        }
        // Clipboard, last-image and scanned pictures are already converted, but a file from
        // showFile is not, so the conversion is done here for every source.
        working_ = To16BitPicture(source_);
        // Kept for "Resume the Last Imported Image"; the import goes on without it.
        if (!setup_.lastImagePath.isEmpty()) SavePrivatePicture(working_, setup_.lastImagePath);
        return true;
    }
    case Crop:
        // Remapping white here, after cropping and before erasing, means that from the Erase
        // screen on only pixels the user erases are pure white.
        working_ = cropImage_;
        RemapWhite(working_);
        return true;
    case Erase:
        area_ = {};
        freehand_.clear();
        eraseView_->setOutline({});
        working_ = eraseImage_;
        return true;
    case Size: {
        const QSize t = targetSquares();
        // Both the box value and the rounded stitch count must be positive: 0.03 inches at mesh 14
        // is 0.42 stitches, which rounds to 0 and is refused.
        if (boxValue(width_) <= 0 || t.width() <= 0) {
            ShowAppMessage(0, "Pattern width must be greater than zero");
            width_->setFocus();
            return false;
        }
        if (boxValue(height_) <= 0) {
            ShowAppMessage(0, "Pattern height must be greater than zero");
            height_->setFocus();
            return false;
        }
        working_ = sizedImage_;
        return true;
    }
    case Colour:
        // Only applied adjustments go forward; a slider change that was not applied is dropped.
        working_ = unadjusted_;
        return true;
    default: return true;
    }
}

// ------------------------------------------------------------------- source

void ImportWizard::chooseSource(SourceKind kind) {
    // Clipboard and last-image pictures are read at once. File and scanner pictures wait for
    // showFile and acquire, so haveSource_ stays false until then.
    sourceKind_ = kind;
    haveSource_ = false;
    source_ = {};
    sourceView_->setImage({});
    fileBox_->setEnabled(kind == SourceKind::File);
    browse_->setEnabled(kind == SourceKind::File);
    scannerList_->setEnabled(kind == SourceKind::Scanner);
    acquire_->setEnabled(kind == SourceKind::Scanner);
    QImage picture;
    if (kind == SourceKind::Clipboard) picture = QApplication::clipboard()->image();
    if (kind == SourceKind::LastImage) picture = ReadImportPicture(setup_.lastImagePath);
    if (!picture.isNull()) {
        source_ = To16BitPicture(picture);
        haveSource_ = true;
        sourceView_->setImage(source_);
    }
    // When called directly rather than from the radio button, this keeps the File choice checked
    // in step.
    if (kind == SourceKind::File && !fromFile_->isChecked()) fromFile_->setChecked(true);
}

void ImportWizard::setFileName(const QString& path) {
    fileBox_->setText(path);
    haveSource_ = false;
    sourceView_->setImage({});
}

bool ImportWizard::showFile(const QString& path) {
    if (!QFileInfo(path).isFile()) {
        // Code 20010 makes ShowAppMessage use its "does not exist" wording.
        ShowAppMessage(20010, path.toStdString());
        return false;
    }
    QString error;
    const QImage picture = ReadImportPicture(path, &error);
    if (picture.isNull()) {
        ShowAppMessage(0, (path + ": " + error).toStdString());
        return false;
    }
    fileBox_->setText(path);
    // Kept at full depth; validateScreen converts it to 16 bits when the screen is left.
    source_ = picture;
    haveSource_ = true;
    sourceView_->setImage(source_);
    return true;
}

bool ImportWizard::scannerAvailable() const { return fromScanner_->isEnabled(); }

void ImportWizard::listScanners() {
    // The thread fills scanners_ only; the window reads it once the thread is done.
    scannerSearch_ = QThread::create([this] { scanners_ = ScannerSource::devices(); });
    scannerSearch_->setParent(this);
    connect(scannerSearch_, &QThread::finished, this, [this] {
        // deleteLater is used because the thread object is the sender of the signal being handled.
        scannerSearch_->deleteLater();
        scannerSearch_ = nullptr;
        scannersListed_ = true;
        for (const QString& label : ScannerSource::sourceLabels(scanners_)) scannerList_->addItem(label);
        scannerList_->setCurrentIndex(scannerList_->count() > 0 ? 0 : -1);
        fromScanner_->setEnabled(!scanners_.empty());
    });
    scannerSearch_->start();
}

void ImportWizard::waitForScanners() {
    if (scannerSearch_) scannerSearch_->wait();
}

void ImportWizard::acquire() {
    const int chosen = scannerList_->currentIndex();
    // Ignored while a scan runs, before listing has finished, outside scanner mode, or when no
    // valid device is chosen.
    if (scanning() || !scannersListed_ || sourceKind_ != SourceKind::Scanner || chosen < 0 || chosen >= int(scanners_.size())) return;
    const QString device = scanners_[size_t(chosen)].name;
    stopScan_ = false;
    scanned_ = {};
    scanError_.clear();
    source_ = {};
    haveSource_ = false;
    sourceView_->setImage({});
    status_->setText("Scanning");
    progress_->setValue(0);
    status_->show();
    progress_->show();
    stop_->show();
    // The source choices and navigation stay disabled for the whole scan, so nothing can change
    // the source or screen under it. scanFinished enables them again.
    for (QWidget* w : std::initializer_list<QWidget*>{acquire_, scannerList_, fromFile_, fromScanner_, fromClipboard_,
                                                      fromLast_, back_, next_})
        w->setEnabled(false);
    // Progress is posted to the window; the scan itself never touches widgets.
    scanThread_ = QThread::create([this, device] {
        scanned_ = ScannerSource::acquire(
            device, ScannerSource::ScanSettings{}, stopScan_,
            [this](int percent) {
                // The progress callback runs on the scan thread, so the bar is updated through a
                // queued call on the window's thread.
                QMetaObject::invokeMethod(this, [this, percent] { progress_->setValue(percent); }, Qt::QueuedConnection);
            },
            &scanError_);
    });
    scanThread_->setParent(this);
    connect(scanThread_, &QThread::finished, this, &ImportWizard::scanFinished);
    scanThread_->start();
}

// Only raises the flag the scan thread polls; scanFinished does the cleanup when the thread ends.
void ImportWizard::stopScan() { stopScan_ = true; }

void ImportWizard::scanFinished() {
    scanThread_->deleteLater();
    scanThread_ = nullptr;
    status_->hide();
    progress_->hide();
    stop_->hide();
    fromFile_->setEnabled(true);
    // Choices are enabled again from current state: the clipboard and last picture are checked
    // again because they may have changed during the scan.
    fromScanner_->setEnabled(!scanners_.empty());
    fromClipboard_->setEnabled(!QApplication::clipboard()->image().isNull());
    fromLast_->setEnabled(!ReadImportPicture(setup_.lastImagePath).isNull());
    scannerList_->setEnabled(sourceKind_ == SourceKind::Scanner);
    acquire_->setEnabled(sourceKind_ == SourceKind::Scanner);
    refreshButtons();
    // Enabled here because refreshButtons only sets Back, the Next text and the hint.
    next_->setEnabled(true);
    if (!scanned_.isNull()) {
        source_ = To16BitPicture(scanned_);
        haveSource_ = true;
        sourceView_->setImage(source_);
    } else if (!scanError_.isEmpty()) {
        // An empty image with no error text comes from a stopped scan, which shows no message.
        ShowAppMessage(0, scanError_.toStdString());  // a stopped scan says nothing
    }
    scanned_ = {};
}

void ImportWizard::reject() {
    stopScan_ = true;
    // Cancel can come during a scan, so the thread is joined before the dialog closes.
    if (scanThread_) scanThread_->wait();
    QDialog::reject();
}

// --------------------------------------------------------------------- crop

void ImportWizard::cropTo(const QRect& pictureRect) {
    // Clipped again, so a rectangle from an older picture can never cut past the current one; an
    // empty result leaves the picture as it is.
    const QRect r = pictureRect.intersected(cropImage_.rect());
    if (r.isEmpty()) return;
    cropImage_ = cropImage_.copy(r);
    cropRect_ = {};
    cropView_->setOutline({});
    cropView_->setImage(cropImage_);
    crop_->setEnabled(false);
}

void ImportWizard::resetPicture() {
    if (screen_ == Crop) {
        // Crop's reset goes back to the loaded source, undoing all crops. Erase's reset goes back
        // to working_, the cropped picture, and keeps the erased image for Undo.
        cropImage_ = To16BitPicture(source_);
        cropRect_ = {};
        cropView_->setOutline({});
        cropView_->setImage(cropImage_);
    } else if (screen_ == Erase) {
        eraseUndo_ = eraseImage_;
        eraseImage_ = working_;
        eraseView_->setImage(eraseImage_);
    }
}

// -------------------------------------------------------------------- erase

void ImportWizard::setEraseShape(EraseShape shape) {
    // Switching shape drops any drawn area, so Clear Selected and Clear Outside Area only act on
    // an area drawn with the current shape.
    eraseShape_ = shape;
    area_ = {};
    freehand_.clear();
    eraseView_->setOutline({});
    const bool area = shape != EraseShape::Tool;
    clearSelected_->setEnabled(area);
    clearOutside_->setEnabled(area);
    hint_->setText(hint());
}

void ImportWizard::setEraserSize(int pixels) {
    // Any size other than 16 or 32 becomes 8, and the list shows the size that was kept.
    eraserSize_ = pixels == 16 || pixels == 32 ? pixels : 8;
    eraserSizes_->setCurrentText(QString::number(eraserSize_));
}

void ImportWizard::erasePress(QPointF p) {
    dragStart_ = p;
    dragging_ = true;
    if (eraseShape_ == EraseShape::Tool) {
        // The undo copy is taken once per stroke, so Undo takes back the whole drag.
        eraseUndo_ = eraseImage_;
        eraseMove(p);
    } else {
        area_ = {};
        freehand_ = QPolygonF{p};
    }
}

void ImportWizard::eraseMove(QPointF p) {
    if (!dragging_) return;
    if (eraseShape_ == EraseShape::Tool) {
        QPainter painter(&eraseImage_);
        // Antialiasing is off so each touched pixel becomes pure white, with no blended edge
        // pixels that would not count as erased.
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(255, 255, 255));
        const int half = eraserSize_ / 2;
        // A circle of the eraser's diameter centred on the pointer: size 16 at (40.7, 10.2) fills
        // the box from (32, 2) to (47, 17).
        painter.drawEllipse(QRect(int(std::floor(p.x())) - half, int(std::floor(p.y())) - half, eraserSize_,
                                  eraserSize_));
        painter.end();
        eraseView_->setImage(eraseImage_);
        return;
    }
    QPainterPath path;
    const QRectF r = QRectF(dragStart_, p).normalized();
    if (eraseShape_ == EraseShape::Rectangle) path.addRect(r);
    else if (eraseShape_ == EraseShape::Oval) path.addEllipse(r);
    else {
        // A freehand outline keeps every point of the drag and is closed back to its start.
        freehand_ << p;
        path.addPolygon(freehand_);
        path.closeSubpath();
    }
    area_ = path;
    eraseView_->setOutline(area_);
}

void ImportWizard::eraseRelease(QPointF p) {
    eraseMove(p);
    dragging_ = false;
}

QPainterPath ImportWizard::eraseArea() const { return area_; }

void ImportWizard::clearSelected() {
    // Does nothing until an area has been drawn.
    if (area_.isEmpty()) return;
    eraseUndo_ = eraseImage_;
    QPainter painter(&eraseImage_);
    painter.setRenderHint(QPainter::Antialiasing, false);
    // Filled without antialiasing for the same reason as the eraser: a partly white edge pixel
    // would not count as erased.
    painter.fillPath(area_, QColor(255, 255, 255));
    painter.end();
    eraseView_->setImage(eraseImage_);
}

void ImportWizard::clearOutsideArea() {
    if (area_.isEmpty()) return;
    eraseUndo_ = eraseImage_;
    QPainterPath outside;
    // The frame goes one pixel past the picture on each side, so the pixels along the edge are
    // fully inside the filled outside.
    outside.addRect(QRectF(eraseImage_.rect()).adjusted(-1, -1, 1, 1));
    outside = outside.subtracted(area_);
    QPainter painter(&eraseImage_);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillPath(outside, QColor(255, 255, 255));
    painter.end();
    eraseView_->setImage(eraseImage_);
}

void ImportWizard::undoErase() {
    if (eraseUndo_.isNull()) return;
    // A swap rather than a copy, so a second Undo brings the erase back.
    std::swap(eraseImage_, eraseUndo_);
    eraseView_->setImage(eraseImage_);
}

// --------------------------------------------------------------------- size

double ImportWizard::boxValue(const QLineEdit* box) const { return Val(box->text().toStdString()); }

// widthText and heightText return the raw box text, which can differ from what Val makes of it.
QString ImportWizard::widthText() const { return width_->text(); }
QString ImportWizard::heightText() const { return height_->text(); }

QSize ImportWizard::targetSquares() const {
    double w = boxValue(width_), h = boxValue(height_);
    // Units are turned into stitches by the mesh: 10 cm at mesh 14 → 10 × 14 / 2.54 ≈ 55.12 → 55
    // squares.
    if (!stitchesMode_) w = w * meshX_ / unitFactor_, h = h * meshY_ / unitFactor_;
    return {static_cast<int>(roundHalfEven(w)), static_cast<int>(roundHalfEven(h))};
}

void ImportWizard::showSizeBoxes(int w, int h) {
    if (stitchesMode_) {
        width_->setText(QString::number(w));
        height_->setText(QString::number(h));
    } else {
        // The reverse of targetSquares: 140 stitches at mesh 14 in inches → 10.000.
        width_->setText(threeDecimals(double(w) / meshX_ * unitFactor_));
        height_->setText(threeDecimals(double(h) / meshY_ * unitFactor_));
    }
}

void ImportWizard::setProportionalHeight() {
    // An empty picture has no proportions, so the boxes are left alone.
    if (working_.isNull() || working_.width() == 0) return;
    const double ratio = double(working_.height()) / working_.width();
    double width = boxValue(width_);
    double height = width * ratio;
    if (useBox_->isChecked() && setup_.editBox) {
        const double c = stitchesMode_ ? 1.0 : meshY_ / unitFactor_;
        // With the edit box in use, the height is capped at the box's height in stitches and the
        // width is reduced with it. A 200x100 picture at 10 inches and mesh 14 is 70 stitches
        // high; a 50-stitch box gives a height of 3.571 and a width of 7.143.
        if (roundHalfEven(height * c) > setup_.editBox->height()) {
            height = setup_.editBox->height() / c;
            width = height / ratio;
            width_->setText(stitchesMode_ ? QString::number(roundHalfEven(width)) : threeDecimals(width));
        }
    }
    height_->setText(stitchesMode_ ? QString::number(roundHalfEven(height)) : threeDecimals(height));
}

void ImportWizard::resizeImage() {
    const QSize t = targetSquares();
    // Each side is at least one square, so ResizePicture never gets a zero size before
    // validateScreen checks the boxes.
    sizedImage_ = ResizePicture(working_, std::max(t.width(), 1), std::max(t.height(), 1), smooth_->isChecked());
    sizeView_->setBaseScale(1440.0 / (std::max<int>(meshX_, 1) * setup_.screenTwipsPerPixel));
    sizeView_->setImage(sizedImage_);
    sizeView_->setZoom(100);
}

void ImportWizard::setStitchesMode(bool stitches) {
    // The early return stops the loop between this and the radio buttons' toggled handler when the
    // state is already set.
    if (stitches == stitchesMode_) return;
    const double w = boxValue(width_), h = boxValue(height_);
    stitchesMode_ = stitches;
    if (stitches_->isChecked() != stitches) (stitches ? stitches_ : units_)->setChecked(true);
    if (stitches) {
        // Both boxes are converted from the values read before the mode flag changed: 10.000
        // inches at mesh 14 → 140 stitches.
        width_->setText(QString::number(roundHalfEven(w * meshX_ / unitFactor_)));
        height_->setText(QString::number(roundHalfEven(h * meshY_ / unitFactor_)));
        widthFilter_->setLimits(3, 0);
        heightFilter_->setLimits(3, 0);
    } else {
        width_->setText(threeDecimals(w / meshX_ * unitFactor_));
        height_->setText(threeDecimals(h / meshY_ * unitFactor_));
        widthFilter_->setLimits(2, 2);
        heightFilter_->setLimits(2, 2);
    }
    if (screen_ == Size) resizeImage();
}

void ImportWizard::setWidthText(const QString& text) {
    // The text is set only when the call did not come from the box itself, so typing keeps its
    // cursor.
    if (width_->text() != text) width_->setText(text);
    if (aspect_->isChecked()) setProportionalHeight();
    if (screen_ == Size) resizeImage();
}

void ImportWizard::setHeightText(const QString& text) {
    if (height_->text() != text) height_->setText(text);
    if (screen_ == Size) resizeImage();
}

void ImportWizard::setMeshText(const QString& text) {
    if (mesh_->currentText() != text) mesh_->setEditText(text);
    // The mesh is rounded and kept within 1..99. Text below 1, including text that is not a
    // number, leaves the mesh unchanged.
    const int mesh = static_cast<int>(roundHalfEven(Val(text.toStdString())));
    if (mesh < 1) return;
    meshX_ = meshY_ = static_cast<int16_t>(std::min(mesh, 99));
    if (aspect_->isChecked()) setProportionalHeight();
    if (screen_ == Size) resizeImage();
}

void ImportWizard::setMaintainAspect(bool on) {
    if (aspect_->isChecked() != on) aspect_->setChecked(on);
    // Height is editable only when it is neither computed from the proportions nor set by the edit
    // box.
    height_->setEnabled(!on && !useBox_->isChecked());
    if (on) setProportionalHeight();
    if (screen_ == Size) resizeImage();
}

void ImportWizard::setSmoothColors(bool on) {
    if (smooth_->isChecked() != on) smooth_->setChecked(on);
    if (screen_ == Size) resizeImage();
}

void ImportWizard::setUseEditBox(bool on) {
    // Without an edit box the check box stays disabled and this does nothing.
    if (!setup_.editBox) return;
    if (useBox_->isChecked() != on) useBox_->setChecked(on);
    width_->setEnabled(!on);
    mesh_->setEnabled(!on);
    height_->setEnabled(!on && !aspect_->isChecked());
    if (on) {
        // The edit box uses the pattern's own horizontal mesh for both directions and fills the
        // boxes with the box's size in the current mode.
        meshX_ = meshY_ = setup_.pattern->GetPatternClothCountX();
        mesh_->setEditText(QString::number(meshX_));
        showSizeBoxes(setup_.editBox->width(), setup_.editBox->height());
        if (aspect_->isChecked()) setProportionalHeight();
    }
    if (screen_ == Size) resizeImage();
}

// ------------------------------------------------------------------- colour

const QImage& ImportWizard::shownImage() const {
    // Returns the image of the current screen's view. The Colour screen gives the adjusted image;
    // any other screen number gives an empty image.
    static const QImage none;
    switch (screen_) {
    case Source: return sourceView_->image();
    case Crop: return cropView_->image();
    case Erase: return eraseView_->image();
    case Size: return sizeView_->image();
    case Colour: return adjustedView_->image();
    case Map: return mapView_->image();
    default: return none;
    }
}

void ImportWizard::chooseAdjustment(int index) {
    if (index < 0 || index >= int(std::size(kAdjustments))) return;
    const AdjustmentInfo& a = kAdjustments[index];
    if (adjustments_->currentIndex() != index) adjustments_->setCurrentIndex(index);
    // Signals are blocked so setting the range and start value does not run setAdjustmentValue
    // against the old picture.
    const QSignalBlocker block(slider_);
    slider_->setEnabled(a.slider);
    slider_->setRange(a.min, a.max);
    slider_->setValue(a.start);
    adjusted_ = unadjusted_;
    // Adjustments without a slider are applied at once with value 0. Slider adjustments show the
    // unadjusted picture until the slider moves.
    if (!a.slider) adjusted_ = AdjustPicture(unadjusted_, a.kind, 0);
    adjustedView_->setImage(adjusted_);
}

void ImportWizard::setAdjustmentValue(int value) {
    // A current index of -1 falls back to the first row.
    const AdjustmentInfo& a = kAdjustments[std::max(adjustments_->currentIndex(), 0)];
    if (!a.slider) return;
    if (slider_->value() != value) {
        const QSignalBlocker block(slider_);
        slider_->setValue(value);
    }
    adjusted_ = AdjustPicture(unadjusted_, a.kind, value);
    adjustedView_->setImage(adjusted_);
}

void ImportWizard::applyAdjustment() {
    adjustUndo_ = unadjusted_;
    unadjusted_ = adjusted_;
    unadjustedView_->setImage(unadjusted_);
    // The applied picture becomes the base, and the chosen adjustment is set up again, so a slider
    // returns to its start and a non-slider adjustment previews once more on the new base.
    chooseAdjustment(adjustments_->currentIndex());
}

void ImportWizard::undoAdjustment() {
    if (adjustUndo_.isNull()) return;
    // A single undo level: both views return to the state before the last apply or reset, and Undo
    // is then empty.
    unadjusted_ = adjusted_ = adjustUndo_;
    adjustUndo_ = {};
    unadjustedView_->setImage(unadjusted_);
    adjustedView_->setImage(adjusted_);
}

void ImportWizard::resetAdjustments() {
    adjustUndo_ = unadjusted_;
    // Resets to the Size screen's output, not to working_; the state before the reset can still be
    // undone.
    unadjusted_ = adjusted_ = sizedImage_;
    unadjustedView_->setImage(unadjusted_);
    adjustedView_->setImage(adjusted_);
}

// ---------------------------------------------------------------------- map

void ImportWizard::setMapToPalette(bool palette) {
    // The list is refilled with its signals blocked. The mode's list decides whether Maximum
    // Colors can be edited.
    if (paletteMode_->isChecked() != palette) (palette ? paletteMode_ : family_)->setChecked(true);
    const QSignalBlocker block(list_);
    list_->clear();
    listChosen_ = false;
    if (palette) {
        listLabel_->setText("Floss Palette");
        list_->addItem("Current Palette");
        const QStringList files =
            QDir(setup_.paletteFolder).entryList({"*.GMYARN", "*.gmyarn", "*.GMYarn"}, QDir::Files, QDir::Name);
        for (const QString& f : files) list_->addItem(f);
        // No palette is chosen until the user picks one, so listChosen_ stays false and no preview
        // is made.
        list_->setCurrentIndex(-1);
        maxColors_->setEnabled(false);
    } else {
        listLabel_->setText("Floss Family");
        const AvailColors& catalogue = *setup_.catalogue;
        for (int16_t m = 1; m <= catalogue.GetManuCount(); ++m)
            list_->addItem(fromAnsi(trimTrailingSpaces(catalogue.GetManuDesc(m))), int(m));
        list_->setCurrentIndex(std::max(0, list_->findData(int(setup_.flossFamily))));
        maxColors_->setEnabled(true);
    }
    rebuildCandidates();
}

void ImportWizard::chooseListEntry(int index) {
    if (list_->currentIndex() != index) list_->setCurrentIndex(index);
    rebuildCandidates();
}

void ImportWizard::setMaximumColors(int count) {
    maxColors_->setText(QString::number(count));
    clearPreview();
}

int ImportWizard::maximumColors() const {
    return static_cast<int>(roundHalfEven(Val(maxColors_->text().toStdString())));
}

void ImportWizard::setPerceptual(bool on) {
    if (perceptual_->isChecked() != on) perceptual_->setChecked(on);
    extras_.perceptual = on;
    clearPreview();
}

void ImportWizard::setDespeckle(bool on) {
    if (despeckle_->isChecked() != on) despeckle_->setChecked(on);
    extras_.despeckle = on;
    clearPreview();
}

void ImportWizard::setDither(bool on) {
    if (dither_->isChecked() != on) dither_->setChecked(on);
    extras_.dither = on;
    clearPreview();
}

void ImportWizard::rebuildCandidates() {
    candidates_ = ImportCandidates{};
    // descriptions_ gets an empty entry at index 0 so its indexes match the candidates' 1-based
    // numbers.
    descriptions_ = {std::string()};
    const int index = list_->currentIndex();
    const bool useBox = useBox_->isChecked() && setup_.editBox;
    const Palette& open = setup_.pattern->Pal;
    // The open palette's colours are fixed candidates only when the result is written into the
    // edit box.
    const int openCount = useBox ? open.GetEntriesCount() : 0;
    int n = 0;
    listChosen_ = index >= 0;
    paletteFile_ = false;
    if (!listChosen_) {
        clearPreview();
        return;
    }
    std::vector<int32_t> colours;
    if (family_->isChecked()) {
        AvailColors& catalogue = *setup_.catalogue;
        // This changes the shared catalogue's active manufacturer, which the floss calls below
        // read from.
        catalogue.SetActiveManufacturer(static_cast<int16_t>(list_->itemData(index).toInt()));
        n = catalogue.GetFlossCount();
        for (int i = 1; i <= n; ++i) {
            colours.push_back(catalogue.GetFlossRGB(i));
            descriptions_.push_back(catalogue.GetFlossDesc(i));
        }
        // This calls clearPreview, which starts the settle timer.
        setMaximumColors(std::min(n, 50));
    } else {
        if (index == 0) {
            // "Current Palette" is a copy of the open pattern's palette, kept in wizardPalette_
            // for createThePattern.
            open.CreateCopy(wizardPalette_);
        } else {
            paletteFile_ = true;
            const QString path = QDir(setup_.paletteFolder).filePath(list_->itemText(index));
            // If the palette file cannot be read, nothing counts as chosen and no preview is made.
            if (!wizardPalette_.LoadFromDisk(path.toStdString())) {
                listChosen_ = false;
                clearPreview();
                return;
            }
        }
        n = wizardPalette_.GetEntriesCount();
        for (int i = 1; i <= n; ++i) {
            colours.push_back(wizardPalette_.GetFlossRGB(i));
            descriptions_.push_back(wizardPalette_.GetFlossShortDesc(i));
        }
        // A palette file written into the box adds its yarns after the open palette's, so the
        // maximum covers both.
        setMaximumColors(paletteFile_ && useBox ? n + open.GetEntriesCount() : n);
    }
    // Fixed candidates first: the open palette's colours when writing into the box.
    std::vector<std::string> fixedDescriptions;
    for (int i = 1; i <= openCount; ++i) {
        candidates_.add(open.GetFlossRGB(i), true);
        fixedDescriptions.push_back(open.GetFlossShortDesc(i));
    }
    // Candidates 1..start are the fixed open-palette colours; the chosen list's colours follow
    // them. With 3 open colours and 20 yarns, numbers 4..23 are yarns.
    candidates_.start = static_cast<int16_t>(openCount);
    for (int32_t c : colours) candidates_.add(c);
    // The fixed descriptions go right after the empty entry, so descriptions_ stays in candidate
    // order.
    descriptions_.insert(descriptions_.begin() + 1, fixedDescriptions.begin(), fixedDescriptions.end());
    clearPreview();
}

void ImportWizard::clearPreview() {
    havePreview_ = false;
    preview_ = {};
    mapView_->setImage({});
    yarnList_->clear();
    // Every change of a map choice ends up here, so the preview is made again 300 ms after the
    // last change.
    if (screen_ == Map && !finished_) previewTimer_->start();
}

void ImportWizard::previewWhenSettled() {
    // A timed preview is skipped while one is running, after Finish, when one is already shown, or
    // when no list entry is chosen.
    if (screen_ != Map || previewing_ || finished_ || havePreview_ || !listChosen_) return;
    const bool useBox = useBox_->isChecked() && setup_.editBox;
    const int max = maximumColors();
    // An invalid maximum skips the timed preview without a message; only Preview Pattern shows why
    // it was refused.
    if (!CheckMaximumColors(max, setup_.pattern->Pal.GetEntriesCount(), useBox).empty()) return;
    runPreview(max);
}

int ImportWizard::paletteNumberOf(int candidate) const {
    // The open palette's colours keep their entries; the yarns of a line (or
    // of a palette file written into the edit box) are added after them in
    // order, and any other palette is copied whole.
    const int start = candidates_.start;
    if (candidate <= start) return candidate;
    const bool added = family_->isChecked() || (paletteFile_ && useBox_->isChecked() && setup_.editBox);
    if (!added) return candidate - start;
    int number = start;
    // Added yarns are numbered by counting only the candidates the preview used. With start 3 and
    // used[4..6] = 0, 1, 1, candidate 6 becomes entry 5.
    for (int i = start + 1; i <= candidate; ++i) number += candidates_.used[i] ? 1 : 0;
    return number;
}

void ImportWizard::showYarnList(const std::vector<int32_t>& stitches) {
    yarnList_->clear();
    // stitches is indexed by candidate number from 1. Candidates with no stitches are left out,
    // and the candidate number is kept in the item's UserRole data.
    for (int k = 1; k < int(stitches.size()) && k <= candidates_.N(); ++k) {
        if (stitches[size_t(k)] <= 0) continue;
        auto* item = new QTreeWidgetItem(yarnList_);
        item->setIcon(0, swatch(candidates_.colour[k]));
        item->setText(0, QString::number(paletteNumberOf(k)));
        item->setText(1, k < int(descriptions_.size()) ? fromAnsi(trimTrailingSpaces(descriptions_[size_t(k)])) : QString());
        item->setText(2, QString::number(stitches[size_t(k)]));
        item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
        item->setData(0, Qt::UserRole, k);
    }
    // Only columns 0 and 2 are sized to their contents; column 1 stretches.
    for (int column = 0; column < yarnList_->columnCount(); column += 2) yarnList_->resizeColumnToContents(column);
}

void ImportWizard::setStatus(const QString& text, int percent) {
    const bool shown = !text.isEmpty();
    status_->setVisible(shown);
    progress_->setVisible(shown);
    status_->setText(text);
    progress_->setValue(percent);
    // Let the status repaint once per step.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

bool ImportWizard::previewPattern() {
    if (!listChosen_) {
        ShowAppMessage(0, family_->isChecked() ? "You must select a floss family to import."
                                               : "You must select a floss palette to import.");
        list_->setFocus();
        return false;
    }
    const bool useBox = useBox_->isChecked() && setup_.editBox;
    const int max = maximumColors();
    const std::string why = CheckMaximumColors(max, setup_.pattern->Pal.GetEntriesCount(), useBox);
    if (!why.empty()) {
        ShowAppMessage(0, why);
        // When the edit box is used and a number in 1..100 is still refused, the box is set to the
        // open palette's entry count.
        if (useBox && max >= 1 && max <= 100) maxColors_->setText(QString::number(setup_.pattern->Pal.GetEntriesCount()));
        maxColors_->setFocus();
        return false;
    }
    runPreview(max);
    return true;
}

void ImportWizard::runPreview(int max) {
    // An explicit preview cancels a pending timed one, so it is not made twice.
    previewTimer_->stop();
    BusyPointer busy;
    // Set while the recolour runs, so next and back refuse and a timed preview does not start.
    previewing_ = true;
    RecolorOptions options = extras_;
    options.maxColors = max;
    const RecolorResult result = RecolorImage(ToImportImage(working_), candidates_, options,
                                              [this](const char* status, int percent) {
                                                  // Progress reports with an empty status are ignored.
                                                  if (*status) setStatus(status, percent);
                                              });
    setStatus({}, 0);
    previewing_ = false;
    preview_ = result.preview;
    havePreview_ = true;
    mapView_->setImage(FromImportImage(preview_));
    mapView_->setZoom(0);
    showYarnList(result.stitches);
}

void ImportWizard::createThePattern() {
    // Finish needs a current preview; if none is shown, one is made first, and a refused preview
    // stops Finish.
    if (!havePreview_ && !previewPattern()) return;
    previewTimer_->stop();
    // Stored only here, so the setting reflects the last finished import.
    storePerceptual(extras_.perceptual);
    BusyPointer busy;
    previewing_ = true;
    ImportWriteSettings s;
    s.mapTo = family_->isChecked() ? ImportWriteSettings::MapTo::YarnFamily : ImportWriteSettings::MapTo::YarnPalette;
    s.useEditBox = useBox_->isChecked() && setup_.editBox.has_value();
    if (s.useEditBox) s.boxLeft = setup_.editBox->Left, s.boxTop = setup_.editBox->Top;
    s.paletteFile = paletteFile_;
    s.meshX = meshX_, s.meshY = meshY_;
    s.descriptions = descriptions_;
    s.wizardPalette = &wizardPalette_;
    if (family_->isChecked())
        s.lineName = trimTrailingSpaces(setup_.catalogue->GetManuDesc(static_cast<int16_t>(list_->currentData().toInt())));
    s.keepTexts = HasNoStitches(*setup_.pattern);
    // The whole write is one undo step when the setup gives an undo stack.
    if (setup_.undo) setup_.undo->BeginUndo(UNDO_SNAPSHOT, undo_names::kImport);
    CreateThePattern(*setup_.pattern, preview_, candidates_, s,
                     [this](const char* status, int percent) { setStatus(status, percent); });
    if (setup_.undo) setup_.undo->CommitUndo();
    setStatus({}, 0);
    previewing_ = false;
    // Set before accept so that timer and preview requests coming after this do nothing.
    finished_ = true;
    accept();
}

}  // namespace gemo
