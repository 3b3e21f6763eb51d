/*
 * Edits the program's options and the open pattern's properties in a four-tab modal dialog, and
 * reads the customisable colour lists from the settings store. The constructor builds every tab,
 * fills the lists, then shows the current values from options() and the pattern while loading_
 * keeps the units handler quiet. Apply first checks the typed numbers with valuesInRange, then
 * writes every control back into options() and the pattern and calls the window hook. OK does the
 * same, may also store the options as defaults, and closes the dialog. Repaint deferral is
 * switched on in the constructor and switched off exactly once, in done() or else in the
 * destructor. An application-wide event filter turns tabs on Ctrl+Tab and tidies the margin boxes
 * on focus changes.
 */
#include "palette/OptionsDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

#include "app/AnsiText.h"
#include "app/CenterForm.h"
#include "app/NumericKeyFilter.h"
#include "app/OptionParse.h"
#include "app/SettingsStore.h"
#include "catalogue/AvailColors.h"
#include "model/Colour.h"
#include "model/Messages.h"
#include "model/Options.h"
#include "model/Pattern.h"
#include "model/Rounding.h"
#include "palette/ClothColorsDialog.h"
#include "palette/ModalHooks.h"

namespace gemo {

namespace {

// One help context per tab, in tab order; helpContext indexes this array by the current tab.
constexpr int kHelpContexts[] = {420, 430, 440, 450};

// Names of colour-list entries 1 to 7; entry 8 is named in ReadColourList, "White" for the cloth
// list and "Gray" for the others.
const char* const kColourNames[] = {"Black", "Blue", "Green", "Cyan", "Red", "Magenta", "Yellow"};
// Defaults in step with kColourNames, plus an eighth value that only the cloth list uses.
constexpr int32_t kClothDefaults[] = {0x000000, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
// Seven defaults for the grid-line lists; their eighth entry is a gray chosen in ReadColourList.
constexpr int32_t kLineDefaults[] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080};

// "True"/"False" is the spelling written to the printer section; visibleText's upper-case form is
// used for the design-grid visibility keys.
QString boolText(bool v) { return v ? QStringLiteral("True") : QStringLiteral("False"); }
QString visibleText(bool v) { return v ? QStringLiteral("TRUE") : QStringLiteral("FALSE"); }
// Fifteen significant digits with 'g', so 12.5 is written as "12.5" and 20 as "20", without
// trailing zeros.
QString number(double v) { return QString::number(v, 'g', 15); }
// Rounds to cents with ties to even before formatting, e.g. 0.125 → 12.5 → 12 → "0.12".
QString twoDecimals(double v) { return QString::number(roundHalfEven(v * 100.0) / 100.0, 'f', 2); }
double valOf(const QString& text) { return Val(toAnsi(text)); }
int16_t int16Of(const QString& text) {
    // Rounds half to even and then clamps into the int16 range, so "2.5" gives 2 and "40000" gives
    // 32767 instead of wrapping.
    const double v = roundHalfEven(valOf(text));
    return static_cast<int16_t>(std::clamp(v, -32768.0, 32767.0));
}

// Builds an editable list of from..to in steps of step, e.g. (20, 80, 20) gives 20, 40, 60, 80.
// NoInsert keeps typed text out of the items, so an unlisted number can be typed but never becomes
// an entry.
QComboBox* numberList(int from, int to, QWidget* parent, int step = 1) {
    auto* box = new QComboBox(parent);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    for (int i = from; i <= to; i += step) box->addItem(QString::number(i));
    new NumericKeyEventFilter(box->lineEdit(), 2, 0);
    return box;
}

// Selects the matching item if there is one. Editable lists also get the text itself, so a value
// not in the list, such as 12.5, still shows. A non-editable list with no match keeps its old
// selection.
void showText(QComboBox* box, const QString& text) {
    const int i = box->findText(text);
    if (i >= 0) box->setCurrentIndex(i);
    if (box->isEditable()) box->setEditText(text);
}

void selectData(QComboBox* box, int value) {
    const int i = box->findData(value);
    // findData gives -1 for a missing value, so an option with no matching item leaves the list
    // with nothing chosen, and apply then keeps that option unchanged.
    box->setCurrentIndex(i);
}

void fillColourList(QComboBox* box, const QString& section) {
    box->clear();
    // Each item's data is its colour, which apply reads back with currentData; the list is cleared
    // first so a refill does not append duplicates.
    for (const ColourListEntry& e : ReadColourList(section)) box->addItem(colourSwatchIcon(e.colour), e.text, e.colour);
}

// An index outside the list clears the selection instead of picking some entry.
void selectIndex(QComboBox* box, int index) { box->setCurrentIndex(index >= 0 && index < box->count() ? index : -1); }

}  // namespace

std::vector<ColourListEntry> ReadColourList(const QString& section) {
    // The section name is compared without case, so "clothcolor" gets the cloth defaults too. Any
    // section containing "Bold" gets the darker gray as its eighth default.
    const bool cloth = section.compare(QLatin1String("ClothColor"), Qt::CaseInsensitive) == 0;
    const bool bold = section.contains(QLatin1String("Bold"), Qt::CaseInsensitive);
    std::vector<ColourListEntry> list;
    for (int n = 1; n <= 8; ++n) {
        QString defText;
        int32_t defColour;
        if (n <= 7) {
            defText = QString::fromLatin1(kColourNames[n - 1]);
            defColour = cloth ? kClothDefaults[n - 1] : kLineDefaults[n - 1];
        } else if (cloth) {
            defText = QStringLiteral("White");
            defColour = kClothDefaults[7];
        } else {
            defText = QStringLiteral("Gray");
            defColour = bold ? 0xCFCFCF : 0xDFDFDF;
        }
        // Keys are Desc1..Desc8 and Color1..Color8 within the list's own section.
        const QString text = ReadSetting(section, QStringLiteral("Desc%1").arg(n), defText);
        const QString stored = ReadSetting(section, QStringLiteral("Color%1").arg(n), QString::number(defColour));
        const std::optional<int32_t> colour = parseLongStrict(toAnsi(stored));
        // A stored colour that parseLongStrict rejects falls back to the entry's default instead
        // of producing a bad colour.
        list.push_back({text, colour.value_or(defColour)});
    }
    return list;
}

double OptionsDialog::unitFactor(const QString& units) {
    // Only "inches", in any case, gives 1; every other unit is treated as centimetres. Margins
    // kept in inches are multiplied by this value for display and divided by it when applied, e.g.
    // 1 inch shows as 2.54.
    return units.compare(QLatin1String("inches"), Qt::CaseInsensitive) == 0 ? 1.0 : 2.54;
}

OptionsDialog::OptionsDialog(Pattern& pattern, const AvailColors& catalogue, Hooks hooks, QWidget* parent)
    : QDialog(parent), pattern_(pattern), hooks_(std::move(hooks)) {
    setWindowTitle(QStringLiteral("Options"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    const Options& o = options();
    font_ = QFont(QString::fromStdString(o.TextInfoFontName));
    font_.setBold(o.TextInfoFontBold);
    font_.setItalic(o.TextInfoFontItalic);
    font_.setUnderline(o.TextInfoFontUnderline);
    // Stored sizes of 0 or below become 1, because a point size must be positive.
    font_.setPointSize(std::max<int>(o.TextInfoFontSize, 1));

    tbsOptions = new QTabWidget(this);
    tbsOptions->addTab(buildDesignGridTab(), QStringLiteral("Design Grid"));
    tbsOptions->addTab(buildPrintoutsTab(), QStringLiteral("Printouts"));
    tbsOptions->addTab(buildPatternTab(), QStringLiteral("Pattern Properties"));
    tbsOptions->addTab(buildPaletteTab(), QStringLiteral("Floss Palette"));
    tbsOptions->setTabToolTip(0, QStringLiteral("Options for the Screen Design Grid"));
    tbsOptions->setTabToolTip(1, QStringLiteral("Options for your pattern print outs"));
    chkDefault = new QCheckBox(QStringLiteral("Save these options as defaults"), this);
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdApply = new QPushButton(QStringLiteral("Apply"), this);
    cmdHelp = new QPushButton(QStringLiteral("&Help"), this);
    cmdOK->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(chkDefault);
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    buttons->addWidget(cmdApply);
    buttons->addWidget(cmdHelp);
    auto* all = new QVBoxLayout(this);
    all->addWidget(tbsOptions);
    all->addLayout(buttons);
    all->setSizeConstraint(QLayout::SetFixedSize);

    // These connections come after the build functions because cmdChangeFont and cmbUnits only
    // exist once their tabs have been built.
    connect(cmdOK, &QPushButton::clicked, this, &OptionsDialog::pressOk);
    connect(cmdCancel, &QPushButton::clicked, this, &OptionsDialog::pressCancel);
    connect(cmdApply, &QPushButton::clicked, this, &OptionsDialog::apply);
    connect(cmdHelp, &QPushButton::clicked, this, [this] {
        if (hooks_.showHelp) hooks_.showHelp(helpContext());
    });
    connect(cmdChangeFont, &QPushButton::clicked, this, &OptionsDialog::changeFont);
    // Filling cmbUnits and selecting the stored unit both fire this signal; loading_ stops those
    // calls from converting margins that have not been shown yet.
    connect(cmbUnits, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] {
        if (!loading_) changeUnits();
    });
    // Only the chosen tab's controls are live, however the tab was chosen:
    // a click on the tab bar, its keys, or Ctrl+Tab.
    connect(tbsOptions, &QTabWidget::currentChanged, this, [this] { enableCurrentTab(); });
    // Ctrl+Tab and Ctrl+Shift+Tab turn the tabs wherever the focus is.
    qApp->installEventFilter(this);

    // fillLists must run before showValues, because showValues selects items by text, data or
    // index in the lists it fills.
    loading_ = true;
    fillLists(catalogue);
    showValues();
    loading_ = false;
    // Selecting tab 0 also disables the other pages, which the constructor would otherwise leave
    // enabled.
    selectTab(0);
    // Paired with done() or the destructor, which turn deferral off again.
    if (hooks_.setDeferRepaints) hooks_.setDeferRepaints(true);
    adjustSize();
    CenterForm(this, CenterOnScreen);
}

OptionsDialog::~OptionsDialog() {
    // The filter was installed on the whole application, so it has to be removed before this
    // object is gone.
    qApp->removeEventFilter(this);
    // If the dialog was destroyed without ever being closed through done(), deferral is still on
    // and is ended here.
    if (!closed_ && hooks_.setDeferRepaints) hooks_.setDeferRepaints(false);
}

// ---------------------------------------------------------------- building

QPushButton* OptionsDialog::customizeButton(const char* listKey, QWidget* parent) {
    // The key is copied into the lambda as a QString, so the click later opens the customisation
    // for the matching list section.
    auto* b = new QPushButton(QStringLiteral("Customize"), parent);
    const QString key = QString::fromLatin1(listKey);
    connect(b, &QPushButton::clicked, this, [this, key] { customize(key); });
    return b;
}

QLineEdit* OptionsDialog::marginBox(QWidget* parent) {
    auto* box = new QLineEdit(parent);
    box->setMaximumWidth(70);
    // Focus in and out are seen by the dialog's application-wide filter.
    new NumericKeyEventFilter(box, 1, 2);
    return box;
}

QWidget* OptionsDialog::buildDesignGridTab() {
    auto* page = new QWidget;
    auto* normal = new QGroupBox(QStringLiteral("Normal Grid Lines:"), page);
    // Grid-line widths accept 0 to 50, the same range the label shows and valuesInRange enforces.
    cmbNormalGLWidth = numberList(0, 50, normal);
    cmbNormalGLColor = new QComboBox(normal);
    auto* ng = new QGridLayout(normal);
    ng->addWidget(new QLabel(QStringLiteral("Width  (0 - 50):"), normal), 0, 0);
    ng->addWidget(cmbNormalGLWidth, 0, 1);
    ng->addWidget(new QLabel(QStringLiteral("Color:"), normal), 1, 0);
    ng->addWidget(cmbNormalGLColor, 1, 1);
    ng->addWidget(customizeButton("NormalGLColor", normal), 1, 2);
    auto* bold = new QGroupBox(QStringLiteral("Bold Grid Lines:"), page);
    cmbBoldGLWidth = numberList(0, 50, bold);
    cmbBoldGLColor = new QComboBox(bold);
    auto* bg = new QGridLayout(bold);
    bg->addWidget(new QLabel(QStringLiteral("Width  (0 - 50):"), bold), 0, 0);
    bg->addWidget(cmbBoldGLWidth, 0, 1);
    bg->addWidget(new QLabel(QStringLiteral("Color:"), bold), 1, 0);
    bg->addWidget(cmbBoldGLColor, 1, 1);
    bg->addWidget(customizeButton("BoldGLColor", bold), 1, 2);

    cmbSDA = new QComboBox(page);
    cmbClothColor = new QComboBox(page);
    // Stitch widths are offered as 20, 40, 60 and 80; other values between 20 and 80 can be typed.
    cmbStitchWidth = numberList(20, 80, page, 20);
    cmbUnits = new QComboBox(page);
    chkGridLines = new QCheckBox(QStringLiteral("Display Grid Lines"), page);
    chkStitchToolbar = new QCheckBox(QStringLiteral("Show Stitch Type Toolbar"), page);
    chkRulers = new QCheckBox(QStringLiteral("Show Rulers"), page);
    chkToolbar = new QCheckBox(QStringLiteral("Show Toolbar"), page);
    chkStatusBar = new QCheckBox(QStringLiteral("Show Status Bar"), page);

    auto* values = new QGridLayout;
    values->addWidget(new QLabel(QStringLiteral("Stitches Display As:"), page), 0, 0);
    values->addWidget(cmbSDA, 0, 1);
    values->addWidget(new QLabel(QStringLiteral("Background Color"), page), 1, 0);
    values->addWidget(cmbClothColor, 1, 1);
    values->addWidget(customizeButton("ClothColor", page), 1, 2);
    values->addWidget(new QLabel(QStringLiteral("Stitch Width:"), page), 2, 0);
    values->addWidget(cmbStitchWidth, 2, 1);
    values->addWidget(new QLabel(QStringLiteral("Unit of Measure:"), page), 3, 0);
    values->addWidget(cmbUnits, 3, 1);
    auto* checks = new QVBoxLayout;
    for (QCheckBox* c : {chkGridLines, chkStitchToolbar, chkRulers, chkToolbar, chkStatusBar}) checks->addWidget(c);
    checks->addStretch();

    auto* grid = new QGridLayout(page);
    grid->addWidget(normal, 0, 0);
    grid->addWidget(bold, 0, 1);
    grid->addLayout(values, 1, 0);
    grid->addLayout(checks, 1, 1);
    return page;
}

QWidget* OptionsDialog::buildPrintoutsTab() {
    auto* page = new QWidget;
    auto* normal = new QGroupBox(QStringLiteral("Normal Grid Lines:"), page);
    cmbPNormalGLWidth = numberList(0, 50, normal);
    cmbPNormalGLColor = new QComboBox(normal);
    auto* ng = new QGridLayout(normal);
    ng->addWidget(new QLabel(QStringLiteral("Width  (0 - 50):"), normal), 0, 0);
    ng->addWidget(cmbPNormalGLWidth, 0, 1);
    ng->addWidget(new QLabel(QStringLiteral("Color:"), normal), 1, 0);
    ng->addWidget(cmbPNormalGLColor, 1, 1);
    ng->addWidget(customizeButton("PNormalGLColor", normal), 1, 2);
    auto* bold = new QGroupBox(QStringLiteral("Bold Grid Lines:"), page);
    cmbPBoldGLWidth = numberList(0, 50, bold);
    cmbPBoldGLColor = new QComboBox(bold);
    auto* bg = new QGridLayout(bold);
    bg->addWidget(new QLabel(QStringLiteral("Width  (0 - 50):"), bold), 0, 0);
    bg->addWidget(cmbPBoldGLWidth, 0, 1);
    bg->addWidget(new QLabel(QStringLiteral("Color:"), bold), 1, 0);
    bg->addWidget(cmbPBoldGLColor, 1, 1);
    bg->addWidget(customizeButton("PBoldGLColor", bold), 1, 2);

    cmbPSDA = new QComboBox(page);
    cmbPrintStitchWidth = numberList(20, 80, page, 20);
    auto* margins = new QGroupBox(page);
    // The margins label text is set in showValues and changeUnits, because it names the current
    // unit.
    lblMargins = new QLabel(margins);
    txtLeftMargin = marginBox(margins);
    txtRightMargin = marginBox(margins);
    txtTopMargin = marginBox(margins);
    txtBottomMargin = marginBox(margins);
    auto* mg = new QGridLayout(margins);
    mg->addWidget(lblMargins, 0, 0, 1, 4);
    mg->addWidget(new QLabel(QStringLiteral("Left:"), margins), 1, 0);
    mg->addWidget(txtLeftMargin, 1, 1);
    mg->addWidget(new QLabel(QStringLiteral("Right:"), margins), 1, 2);
    mg->addWidget(txtRightMargin, 1, 3);
    mg->addWidget(new QLabel(QStringLiteral("Top:"), margins), 2, 0);
    mg->addWidget(txtTopMargin, 2, 1);
    mg->addWidget(new QLabel(QStringLiteral("Bottom:"), margins), 2, 2);
    mg->addWidget(txtBottomMargin, 2, 3);
    chkPrintGridLines = new QCheckBox(QStringLiteral("Print Grid Lines"), page);
    chkPrintPageNumbers = new QCheckBox(QStringLiteral("Print Page Numbers"), page);
    auto* fontBox = new QGroupBox(QStringLiteral("Pattern Information Font:"), page);
    lblPatInfoFont = new QLabel(fontBox);
    cmdChangeFont = new QPushButton(QStringLiteral("Change Font"), fontBox);
    auto* fg = new QHBoxLayout(fontBox);
    fg->addWidget(lblPatInfoFont, 1);
    fg->addWidget(cmdChangeFont);

    auto* values = new QGridLayout;
    values->addWidget(new QLabel(QStringLiteral("Stitches Print As:"), page), 0, 0);
    values->addWidget(cmbPSDA, 0, 1);
    values->addWidget(new QLabel(QStringLiteral("Stitch Width:"), page), 1, 0);
    values->addWidget(cmbPrintStitchWidth, 1, 1);
    values->addWidget(chkPrintGridLines, 2, 0, 1, 2);
    values->addWidget(chkPrintPageNumbers, 3, 0, 1, 2);

    auto* grid = new QGridLayout(page);
    grid->addWidget(normal, 0, 0);
    grid->addWidget(bold, 0, 1);
    grid->addLayout(values, 1, 0);
    grid->addWidget(margins, 1, 1);
    grid->addWidget(fontBox, 2, 0, 1, 2);
    return page;
}

QWidget* OptionsDialog::buildPatternTab() {
    auto* page = new QWidget;
    auto* mesh = new QGroupBox(QStringLiteral("Cloth Count:"), page);
    // Cloth counts run from 1 to 40 per inch; valuesInRange refuses typed values outside that.
    cmbClothCountY = numberList(1, 40, mesh);
    cmbClothCountX = numberList(1, 40, mesh);
    cmbClothCountY->setMaximumWidth(80);
    cmbClothCountX->setMaximumWidth(80);
    auto* mg = new QGridLayout(mesh);
    mg->addWidget(new QLabel(QStringLiteral("(Stitches per inch)"), mesh), 0, 0, 1, 2);
    mg->addWidget(new QLabel(QStringLiteral("Verticle:"), mesh), 1, 0);
    mg->addWidget(cmbClothCountY, 1, 1);
    mg->addWidget(new QLabel(QStringLiteral("Horizontal:"), mesh), 2, 0);
    mg->addWidget(cmbClothCountX, 2, 1);
    txtTitle = new QLineEdit(page);
    txtAuthor = new QLineEdit(page);
    txtCopyright = new QLineEdit(page);
    auto* grid = new QGridLayout(page);
    grid->addWidget(mesh, 0, 0, 1, 2, Qt::AlignLeft);
    grid->addWidget(new QLabel(QStringLiteral("Title:"), page), 1, 0);
    grid->addWidget(txtTitle, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Author:"), page), 2, 0);
    grid->addWidget(txtAuthor, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("Copyright:"), page), 3, 0);
    grid->addWidget(txtCopyright, 3, 1);
    grid->setRowStretch(4, 1);
    return page;
}

QWidget* OptionsDialog::buildPaletteTab() {
    auto* page = new QWidget;
    auto* strip = new QGroupBox(QStringLiteral("Design Grid Palette:"), page);
    // The palette-rows list is not editable, so only 1 to 5 can be chosen, and int16Of reads its
    // current text in apply.
    cmbPaletteRows = new QComboBox(strip);
    cmbPaletteSize = new QComboBox(strip);
    cmbFlossFamily = new QComboBox(strip);
    auto* g = new QGridLayout(strip);
    g->addWidget(new QLabel(QStringLiteral("Number of Rows in Palette:"), strip), 0, 0);
    g->addWidget(cmbPaletteRows, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Palette Square Size:"), strip), 1, 0);
    g->addWidget(cmbPaletteSize, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Floss Category:"), strip), 2, 0);
    g->addWidget(cmbFlossFamily, 2, 1);
    auto* v = new QVBoxLayout(page);
    v->addWidget(strip);
    v->addStretch();
    return page;
}

// ---------------------------------------------------------------- filling

void OptionsDialog::fillLists(const AvailColors& catalogue) {
    // Item data is the PaletteDisplaySize value, so selectData and apply go by data and not by
    // position.
    cmbPaletteSize->addItem(QStringLiteral("Small"), 0);
    cmbPaletteSize->addItem(QStringLiteral("Medium"), 1);
    cmbPaletteSize->addItem(QStringLiteral("Large"), 2);
    for (int i = 1; i <= 5; ++i) cmbPaletteRows->addItem(QString::number(i));
    for (QComboBox* box : {cmbSDA, cmbPSDA}) {
        // The data values 1, 2 and 4 are what StitchesDisplayAs stores. A stored value with no
        // item here, such as 3, leaves the list unselected and unchanged by apply.
        box->addItem(QStringLiteral("Colored Yarn"), 1);
        box->addItem(QStringLiteral("Gray Scale Yarn"), 2);
        // Each stitch as its palette entry's symbol (the grid's symbols colour mode).
        box->addItem(QStringLiteral("Symbols"), 4);
    }
    // The texts must match unitFactor and changeUnits, which compare against "inches".
    cmbUnits->addItem(QStringLiteral("inches"));
    cmbUnits->addItem(QStringLiteral("centimeters"));
    // Manufacturers are numbered from 1, and each item carries its number as data for FlossFamily.
    for (int16_t m = 1; m <= catalogue.GetManuCount(); ++m)
        cmbFlossFamily->addItem(fromAnsi(catalogue.GetManuDesc(m)).trimmed(), m);
    // The five section names are the same keys that colourList and the Customize buttons use.
    fillColourList(cmbClothColor, QStringLiteral("ClothColor"));
    fillColourList(cmbNormalGLColor, QStringLiteral("NormalGLColor"));
    fillColourList(cmbPNormalGLColor, QStringLiteral("PNormalGLColor"));
    fillColourList(cmbBoldGLColor, QStringLiteral("BoldGLColor"));
    fillColourList(cmbPBoldGLColor, QStringLiteral("PBoldGLColor"));
}

void OptionsDialog::showValues() {
    const Options& o = options();
    const QString units = QString::fromStdString(o.Units);
    // MatchFixedString compares without case; an unknown unit falls back to the first item,
    // inches.
    const int unit = cmbUnits->findText(units, Qt::MatchFixedString);
    cmbUnits->setCurrentIndex(unit >= 0 ? unit : 0);
    // Records the unit shown so that changeUnits converts only on a real change.
    unitIndex_ = cmbUnits->currentIndex();
    showText(cmbStitchWidth, QString::number(o.StitchWidth));
    showText(cmbPrintStitchWidth, QString::number(o.PrintStitchWidth));
    showText(cmbNormalGLWidth, number(o.GridLineWidthPercentage1));
    showText(cmbBoldGLWidth, number(o.GridLineWidthPercentage2));
    showText(cmbPNormalGLWidth, number(o.PrintGridLineWidthPercentage1));
    showText(cmbPBoldGLWidth, number(o.PrintGridLineWidthPercentage2));
    selectIndex(cmbNormalGLColor, o.GridlineColor1Index);
    selectIndex(cmbBoldGLColor, o.GridlineColor2Index);
    selectIndex(cmbPNormalGLColor, o.PrintGridlineColor1Index);
    selectIndex(cmbPBoldGLColor, o.PrintGridlineColor2Index);
    selectIndex(cmbClothColor, o.ClothColorIndex);
    chkGridLines->setChecked(o.GridlinesVisible);
    chkStitchToolbar->setChecked(o.StitchToolbarVisible);
    chkRulers->setChecked(o.RulersVisible);
    chkToolbar->setChecked(o.ToolbarVisible);
    chkStatusBar->setChecked(o.StatusbarVisible);
    chkPrintGridLines->setChecked(o.PrintGridLines);
    chkPrintPageNumbers->setChecked(o.PrintPageNumbers);
    selectData(cmbSDA, o.StitchesDisplayAs);
    selectData(cmbPSDA, o.PrintStitchesDisplayAs);
    showText(cmbPaletteRows, QString::number(o.PaletteDisplayRows));
    selectData(cmbPaletteSize, o.PaletteDisplaySize);
    // Margins are stored in inches and shown in the stored unit, e.g. 1.0 inch shows as "2.54" in
    // centimetres.
    const double factor = unitFactor(units);
    txtLeftMargin->setText(twoDecimals(o.LeftMargin * factor));
    txtRightMargin->setText(twoDecimals(o.RightMargin * factor));
    txtTopMargin->setText(twoDecimals(o.TopMargin * factor));
    txtBottomMargin->setText(twoDecimals(o.BottomMargin * factor));
    showFont();
    // Cloth counts and text fields come from the open pattern and not from options(), so they
    // describe this design.
    showText(cmbClothCountX, QString::number(pattern_.GetPatternClothCountX()));
    showText(cmbClothCountY, QString::number(pattern_.GetPatternClothCountY()));
    txtTitle->setText(fromAnsi(pattern_.Title));
    txtAuthor->setText(fromAnsi(pattern_.Author));
    txtCopyright->setText(fromAnsi(pattern_.CopyRight));
    selectData(cmbFlossFamily, o.FlossFamily);
    lblMargins->setText(QStringLiteral("Printer Margins (") + cmbUnits->currentText() + QStringLiteral("):"));
}

void OptionsDialog::showFont() {
    lblPatInfoFont->setText(font_.family() + QStringLiteral("  (") + QString::number(font_.pointSize()) +
                            QStringLiteral(" Points)"));
}

// ---------------------------------------------------------------- tabs

int OptionsDialog::helpContext() const {
    const int i = tbsOptions->currentIndex();
    // A current index outside 0..3, including -1 with no tab, falls back to the first tab's
    // context.
    return i >= 0 && i < 4 ? kHelpContexts[i] : kHelpContexts[0];
}

void OptionsDialog::selectTab(int index) {
    const int n = tbsOptions->count();
    // Wraps in both directions: with 4 tabs, -1 becomes 3 and 4 becomes 0, so next and previous
    // cycle.
    tbsOptions->setCurrentIndex(((index % n) + n) % n);
    enableCurrentTab();
}

void OptionsDialog::enableCurrentTab() {
    // Disabling the other pages keeps their controls out of the focus chain.
    for (int i = 0; i < tbsOptions->count(); ++i) tbsOptions->widget(i)->setEnabled(i == tbsOptions->currentIndex());
}

void OptionsDialog::nextTab() { selectTab(tbsOptions->currentIndex() + 1); }
void OptionsDialog::previousTab() { selectTab(tbsOptions->currentIndex() - 1); }

bool OptionsDialog::eventFilter(QObject* watched, QEvent* event) {
    auto* widget = qobject_cast<QWidget*>(watched);
    // The filter sees key presses for the whole application, so only widgets inside this dialog
    // turn its tabs.
    if (event->type() == QEvent::KeyPress && widget && (widget == this || isAncestorOf(widget))) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool ctrl = key->modifiers() & Qt::ControlModifier;
        if (ctrl && key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier)) {
            nextTab();
            // Returning true consumes the key, so the focused control never sees Ctrl+Tab.
            return true;
        }
        // Reached only with Shift held or with Backtab, so Ctrl+Shift+Tab goes back a tab
        // whichever key code the platform reports.
        if (ctrl && (key->key() == Qt::Key_Backtab || key->key() == Qt::Key_Tab)) {
            previousTab();
            return true;
        }
    }
    if (auto* box = qobject_cast<QLineEdit*>(watched);
        box && (box == txtLeftMargin || box == txtRightMargin || box == txtTopMargin || box == txtBottomMargin)) {
        // Queued with a zero timer so it runs after the line edit's own focus-in handling, which
        // comes after this filter and would otherwise reset the selection.
        if (event->type() == QEvent::FocusIn) QTimer::singleShot(0, box, &QLineEdit::selectAll);
        // Leaving a box rewrites its text to two decimals, e.g. "1" becomes "1.00".
        if (event->type() == QEvent::FocusOut) box->setText(twoDecimals(valOf(box->text())));
    }
    return QDialog::eventFilter(watched, event);
}

// ---------------------------------------------------------------- controls

void OptionsDialog::changeUnits() {
    // Only a change of unit converts; choosing the unit shown again does nothing.
    if (cmbUnits->currentIndex() == unitIndex_) return;
    unitIndex_ = cmbUnits->currentIndex();
    const QString unit = cmbUnits->currentText();
    lblMargins->setText(QStringLiteral("Printer Margins (") + unit + QStringLiteral("):"));
    // Going to inches divides by 2.54 and going to centimetres multiplies, e.g. 2.54 cm → 1.00
    // inch and 1.00 inch → 2.54 cm. Each conversion rounds to cents.
    const double factor = unit == QLatin1String("inches") ? 1.0 / 2.54 : 2.54;
    for (QLineEdit* box : {txtLeftMargin, txtRightMargin, txtTopMargin, txtBottomMargin})
        box->setText(twoDecimals(valOf(box->text()) * factor));
}

void OptionsDialog::changeFont() {
    const std::optional<QFont> chosen = modalHooks().chooseFont(this, font_);
    if (!chosen) return;
    QFont f = *chosen;
    // pointSizeF is not positive for a font sized in pixels; the fallback then takes pointSize.
    const int size = static_cast<int>(roundHalfEven(f.pointSizeF() > 0 ? f.pointSizeF() : f.pointSize()));
    // For example, a chosen size above kMaxFontPoints is kept as kMaxFontPoints, and the message
    // below reports both numbers.
    const int kept = std::clamp(size, kMinFontPoints, kMaxFontPoints);
    // The system's font dialog offers every size; the printed information
    // takes 4 to 16 points, and the user is told when the size was changed.
    if (kept != size)
        messages().show("The pattern information font can be " + std::to_string(kMinFontPoints) + " to " +
                            std::to_string(kMaxFontPoints) + " points; " + std::to_string(size) +
                            " points was changed to " + std::to_string(kept) + " points.",
                        "", MsgIcon::Information, MsgButtons::Ok);
    f.setPointSize(kept);
    // font_ is rebuilt from the family, the three styles and the size, so any other attribute of
    // the chosen font is not kept.
    font_ = QFont(f.family());
    font_.setBold(f.bold());
    font_.setItalic(f.italic());
    font_.setUnderline(f.underline());
    font_.setPointSize(f.pointSize());
    showFont();
}

QComboBox* OptionsDialog::colourList(const QString& listKey) const {
    // Matched after lowering case; an unknown key yields nullptr.
    const QString k = listKey.toLower();
    if (k == QLatin1String("clothcolor")) return cmbClothColor;
    if (k == QLatin1String("normalglcolor")) return cmbNormalGLColor;
    if (k == QLatin1String("boldglcolor")) return cmbBoldGLColor;
    if (k == QLatin1String("pnormalglcolor")) return cmbPNormalGLColor;
    if (k == QLatin1String("pboldglcolor")) return cmbPBoldGLColor;
    return nullptr;
}

void OptionsDialog::customize(const QString& listKey) {
    // 1440 twips per inch divided by the vertical logical DPI gives twips per pixel, e.g. 15 at 96
    // DPI, the dialog's default.
    ClothColorsDialog dialog(listKey, colourList(listKey), 1440.0 / logicalDpiY(), this);
    // The customisation edits the bound list in place, so nothing needs to be read back after it
    // closes.
    modalHooks().runDialog(dialog);
}

// ---------------------------------------------------------------- apply, OK, Cancel

bool OptionsDialog::valuesInRange() {
    // A typed number outside its list would reach the design or the options
    // as it stands (a mesh of 0 makes the grid vanish): it is refused, the
    // tab holding it is shown and nothing changes.
    struct Range {
        QComboBox* box;
        const char* name;
        int from, to;
    };
    const Range ranges[] = {
        {cmbNormalGLWidth, "The normal grid line width", 0, 50},
        {cmbBoldGLWidth, "The bold grid line width", 0, 50},
        {cmbStitchWidth, "The stitch width", 20, 80},
        {cmbPNormalGLWidth, "The printed normal grid line width", 0, 50},
        {cmbPBoldGLWidth, "The printed bold grid line width", 0, 50},
        {cmbPrintStitchWidth, "The printed stitch width", 20, 80},
        {cmbClothCountY, "The vertical cloth count", 1, 40},
        {cmbClothCountX, "The horizontal cloth count", 1, 40},
    };
    for (const Range& r : ranges) {
        // Trimmed text is checked, so an empty or blank box fails even if Val would read it as 0.
        const QString text = r.box->currentText().trimmed();
        const double value = valOf(text);
        if (!text.isEmpty() && value >= r.from && value <= r.to) continue;
        for (int i = 0; i < tbsOptions->count(); ++i)
            if (tbsOptions->widget(i)->isAncestorOf(r.box)) selectTab(i);
        messages().show(std::string(r.name) + " must be a number from " + std::to_string(r.from) + " to " +
                            std::to_string(r.to) + ".",
                        "", MsgIcon::Warning, MsgButtons::Ok);
        r.box->setFocus();
        if (r.box->lineEdit()) r.box->lineEdit()->selectAll();
        // Only the first value out of range is reported; the loop stops there.
        return false;
    }
    return true;
}

void OptionsDialog::apply() {
    // Apply makes the same check, so the Apply button cannot write out-of-range values either.
    if (!valuesInRange()) return;
    Options& o = options();
    // 1.
    o.Units = cmbUnits->currentText().toStdString();
    // Taken from the unit being saved, so the margin texts below are read in the unit they are
    // shown in.
    const double factor = unitFactor(cmbUnits->currentText());
    o.StitchWidth = int16Of(cmbStitchWidth->currentText());
    o.PrintStitchWidth = int16Of(cmbPrintStitchWidth->currentText());
    // 2.
    o.PrintPageNumbers = chkPrintPageNumbers->isChecked();
    // 3.
    auto takeColour = [](QComboBox* list, int16_t& index, int32_t& colour) {
        if (list->currentIndex() < 0) return;  // nothing chosen: the option stays
        index = static_cast<int16_t>(list->currentIndex());
        // The option takes both the entry's position and its colour from the item's data.
        colour = static_cast<int32_t>(list->currentData().toLongLong());
    };
    o.GridLineWidthPercentage1 = valOf(cmbNormalGLWidth->currentText());
    takeColour(cmbNormalGLColor, o.GridlineColor1Index, o.GridLineColor1);
    o.GridLineWidthPercentage2 = valOf(cmbBoldGLWidth->currentText());
    takeColour(cmbBoldGLColor, o.GridlineColor2Index, o.GridLineColor2);
    takeColour(cmbClothColor, o.ClothColorIndex, o.ClothColor);
    // 4.
    o.ToolbarVisible = chkToolbar->isChecked();
    o.StitchToolbarVisible = chkStitchToolbar->isChecked();
    o.RulersVisible = chkRulers->isChecked();
    o.StatusbarVisible = chkStatusBar->isChecked();
    o.GridlinesVisible = chkGridLines->isChecked();
    if (cmbSDA->currentIndex() >= 0) o.StitchesDisplayAs = static_cast<int16_t>(cmbSDA->currentData().toInt());
    if (cmbPaletteSize->currentIndex() >= 0)
        o.PaletteDisplaySize = static_cast<int16_t>(cmbPaletteSize->currentData().toInt());
    o.PaletteDisplayRows = int16Of(cmbPaletteRows->currentText());
    o.PrintGridLineWidthPercentage1 = valOf(cmbPNormalGLWidth->currentText());
    takeColour(cmbPNormalGLColor, o.PrintGridlineColor1Index, o.PrintGridLineColor1);
    o.PrintGridLineWidthPercentage2 = valOf(cmbPBoldGLWidth->currentText());
    takeColour(cmbPBoldGLColor, o.PrintGridlineColor2Index, o.PrintGridLineColor2);
    if (cmbPSDA->currentIndex() >= 0)
        o.PrintStitchesDisplayAs = static_cast<int16_t>(cmbPSDA->currentData().toInt());
    // 5. Margins are kept in inches.
    o.LeftMargin = valOf(txtLeftMargin->text()) / factor;
    o.RightMargin = valOf(txtRightMargin->text()) / factor;
    o.TopMargin = valOf(txtTopMargin->text()) / factor;
    o.BottomMargin = valOf(txtBottomMargin->text()) / factor;
    o.PrintGridLines = chkPrintGridLines->isChecked();
    // 6.
    o.TextInfoFontName = font_.family().toStdString();
    o.TextInfoFontBold = font_.bold();
    o.TextInfoFontItalic = font_.italic();
    o.TextInfoFontUnderline = font_.underline();
    o.TextInfoFontSize = static_cast<int16_t>(font_.pointSize());
    // Puts the options' symbol font on the pattern's palette again.
    pattern_.Pal.SetSymbolFont(o.SymbolFontName, o.SymbolFontBold, o.SymbolFontItalic);
    // 7.
    pattern_.SetPatternClothCountX(int16Of(cmbClothCountX->currentText()));
    pattern_.SetPatternClothCountY(int16Of(cmbClothCountY->currentText()));
    pattern_.Author = toAnsi(txtAuthor->text());
    pattern_.Title = toAnsi(txtTitle->text());
    pattern_.CopyRight = toAnsi(txtCopyright->text());
    // 8.
    if (cmbFlossFamily->currentIndex() >= 0)
        o.FlossFamily = static_cast<int16_t>(cmbFlossFamily->currentData().toInt());
    // 9.
    if (hooks_.applyToWindow) hooks_.applyToWindow();
}

void OptionsDialog::saveAsDefaults() const {
    const Options& o = options();
    // Design-grid keys use visibleText's upper-case booleans, and printer keys use boolText.
    const QString grid = QStringLiteral("Design Grid Opts");
    auto w = [](const QString& section, const char* key, const QString& value) {
        WriteSetting(section, QString::fromLatin1(key), value);
    };
    w(grid, "Units", QString::fromStdString(o.Units));
    w(grid, "StitchWidth", QString::number(o.StitchWidth));
    w(grid, "PrintStitchWidth", QString::number(o.PrintStitchWidth));
    w(grid, "GridLineWidthPercentage1", number(o.GridLineWidthPercentage1));
    w(grid, "GridlineColor1Index", QString::number(o.GridlineColor1Index));
    w(grid, "GridLineColor1", QString::number(o.GridLineColor1));
    w(grid, "GridLineWidthPercentage2", number(o.GridLineWidthPercentage2));
    w(grid, "GridlineColor2Index", QString::number(o.GridlineColor2Index));
    w(grid, "GridLineColor2", QString::number(o.GridLineColor2));
    w(grid, "FlossFamily", QString::number(o.FlossFamily));
    w(grid, "ClothColor", QString::number(o.ClothColor));
    w(grid, "ClothColorIndex", QString::number(o.ClothColorIndex));
    w(grid, "ToolbarVisible", visibleText(o.ToolbarVisible));
    w(grid, "StitchToolbarVisible", visibleText(o.StitchToolbarVisible));
    w(grid, "RulersVisible", visibleText(o.RulersVisible));
    w(grid, "StatusbarVisible", visibleText(o.StatusbarVisible));
    w(grid, "GridlinesVisible", visibleText(o.GridlinesVisible));
    w(grid, "StitchesDisplayAs", QString::number(o.StitchesDisplayAs));
    w(grid, "PaletteDisplayRows", QString::number(o.PaletteDisplayRows));
    w(grid, "PaletteDisplaySize", QString::number(o.PaletteDisplaySize));

    const QString print = QStringLiteral("Printer Opts");
    w(print, "PrintPageNumbers", boolText(o.PrintPageNumbers));
    w(print, "GridLineWidthPercentage1", number(o.PrintGridLineWidthPercentage1));
    w(print, "GridlineColor1Index", QString::number(o.PrintGridlineColor1Index));
    w(print, "GridLineColor1", QString::number(o.PrintGridLineColor1));
    w(print, "GridLineWidthPercentage2", number(o.PrintGridLineWidthPercentage2));
    w(print, "GridlineColor2Index", QString::number(o.PrintGridlineColor2Index));
    w(print, "GridLineColor2", QString::number(o.PrintGridLineColor2));
    w(print, "StitchesDisplayAs", QString::number(o.PrintStitchesDisplayAs));
    // Margins are written in inches, rounded to cents, whatever unit is shown.
    w(print, "LeftMargin", twoDecimals(o.LeftMargin));
    w(print, "RightMargin", twoDecimals(o.RightMargin));
    w(print, "TopMargin", twoDecimals(o.TopMargin));
    w(print, "BottomMargin", twoDecimals(o.BottomMargin));
    w(print, "TextInfoFontName", QString::fromStdString(o.TextInfoFontName));
    w(print, "TextInfoFontBold", boolText(o.TextInfoFontBold));
    w(print, "TextInfoFontItalic", boolText(o.TextInfoFontItalic));
    w(print, "TextInfoFontUnderline", boolText(o.TextInfoFontUnderline));
    w(print, "TextInfoFontSize", QString::number(o.TextInfoFontSize));
    w(print, "SymbolFontName", QString::fromStdString(o.SymbolFontName));
    w(print, "SymbolFontBold", boolText(o.SymbolFontBold));
    w(print, "SymbolFontItalic", boolText(o.SymbolFontItalic));
    w(print, "SymbolFontUnderline", boolText(o.SymbolFontUnderline));
    w(print, "SymbolFontSize", QString::number(o.SymbolFontSize));
    w(print, "SymbolFontCharSet", QString::number(o.SymbolFontCharSet));

    const QString pattern = QStringLiteral("Pattern Default Properties");
    // Pattern defaults come from the open pattern, so its counts and texts become the defaults for
    // new patterns.
    w(pattern, "PatternClothCountX", QString::number(pattern_.GetPatternClothCountX()));
    w(pattern, "PatternClothCountY", QString::number(pattern_.GetPatternClothCountY()));
    w(pattern, "Title", fromAnsi(pattern_.Title));
    w(pattern, "Author", fromAnsi(pattern_.Author));
    w(pattern, "Copyright", fromAnsi(pattern_.CopyRight));
}

void OptionsDialog::pressOk() {
    // Returns with the dialog still open, so the value reported by valuesInRange can be corrected.
    if (!valuesInRange()) return;
    apply();
    if (chkDefault->isChecked()) saveAsDefaults();
    // The dialog is hidden and closed before refreshWindow runs, so the window is refreshed with
    // the dialog no longer shown.
    hide();
    accept();
    if (hooks_.refreshWindow) hooks_.refreshWindow();
}

void OptionsDialog::pressCancel() { reject(); }

void OptionsDialog::done(int result) {
    // closed_ makes sure deferral is ended only once, here or in the destructor.
    if (!closed_) {
        closed_ = true;
        if (hooks_.setDeferRepaints) hooks_.setDeferRepaints(false);
    }
    QDialog::done(result);
}

}  // namespace gemo
