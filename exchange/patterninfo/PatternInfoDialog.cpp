/*
 * Builds and runs the pattern information dialog: an info tab with size, mesh and text boxes, and
 * an instructions tab with a rich-text editor under an InstructionsToolbar. The constructor builds
 * both tabs and calls load, which fills the boxes from the options for a new design or from the
 * pattern when editing. Meanwhile loading_ is raised, so the unit switch and checkSize do nothing.
 * After load the size shows in squares; showUnits converts the width and height boxes between
 * squares and lengths using the mesh and unitFactor_. pressOk validates, turns the boxes into
 * whole squares, checks the instructions' stored size, may ask before a shrink, writes the pattern
 * and accepts.
 */
#include "PatternInfoDialog.h"

#include "app/HelpGuide.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include "InstructionsToolbar.h"
#include "print/RtfText.h"
#include "app/AnsiText.h"
#include "app/CenterForm.h"
#include "app/NumericKeyFilter.h"
#include "app/OptionParse.h"
#include "model/Messages.h"
#include "model/Options.h"
#include "model/Pattern.h"
#include "model/Rounding.h"

namespace gemo {

namespace {

// Titles the window and the error boxes raised by fail and instructionsFit.
constexpr const char* kTitle = "Pattern Information";

double valueOf(const QString& text) { return Val(toAnsi(text)); }

// "inches" -> "Inches": every word starts with a capital, the rest is lower case.
QString properCase(const QString& text) {
    // Any letter after whitespace is capitalised: "SQUARE CM" gives "Square Cm".
    QString out = text.toLower();
    for (int i = 0; i < out.size(); ++i)
        if (i == 0 || out[i - 1].isSpace()) out[i] = out[i].toUpper();
    return out;
}

// A size in squares from a length; 0 when it does not fit a design.
int16_t squaresFromLength(double length, double mesh, double unitFactor) {
    // Examples: 2.5 inches at mesh 14 with factor 1 gives 35 squares, and 5 at mesh 14 with factor
    // 2.54 gives 27.56, rounded to 28. Results below 1 or above 32767 give 0, which pressOk
    // reports as invalid.
    const double squares = roundHalfEven(length * mesh / unitFactor);
    return squares >= 1 && squares <= INT16_MAX ? static_cast<int16_t>(squares) : 0;
}

int16_t wholeValue(const QString& text) {
    // Rounding is half to even: "12.5" gives 12, "13.5" gives 14 and "0.4" gives 0, which the
    // callers take as invalid.
    const double v = roundHalfEven(valueOf(text));
    return v >= 1 && v <= INT16_MAX ? static_cast<int16_t>(v) : 0;
}

// 12345 -> "12,345".
std::string withThousands(size_t n) {
    std::string digits = std::to_string(n);
    // Commas go in from the right every three digits, stopping before index 0 so none leads. For
    // "123456", i = 3 gives "123,456" and then i = 0 ends the loop.
    for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3) digits.insert(static_cast<size_t>(i), ",");
    return digits;
}

// Returns false so callers can write "return fail(...)"; the offending box gets the focus.
bool fail(const char* message, QWidget* box) {
    messages().show(message, kTitle, MsgIcon::Error, MsgButtons::Ok);
    box->setFocus();
    return false;
}

class ModalRunner final : public PatternInfoRunner {
public:
    // exec waits for the dialog to close. The result comes from okPressed rather than from exec,
    // so it is true only when pressOk accepted.
    bool run(PatternInfoDialog& dialog) override {
        dialog.exec();
        return dialog.okPressed();
    }
};

}  // namespace

QString formatThreeDecimals(double value) {
    // Examples: 0.5 gives ".500", -0.25 gives "-.250" and 1.25 gives "1.250".
    QString text = QString::number(value, 'f', 3);
    if (text.startsWith("0.")) text.remove(0, 1);
    else if (text.startsWith("-0.")) text.remove(1, 1);
    return text;
}

std::unique_ptr<PatternInfoRunner> makeModalPatternInfoRunner() { return std::make_unique<ModalRunner>(); }

PatternInfoDialog::PatternInfoDialog(Pattern& pattern, Mode mode, std::function<void()> resetDesignGrid,
                                     QWidget* parent)
    : QDialog(parent), pattern_(pattern), mode_(mode), resetDesignGrid_(std::move(resetDesignGrid)) {
    setWindowTitle(kTitle);
    tbsPatternInfo = new QTabWidget(this);
    tbsPatternInfo->addTab(buildInfoTab(), "&Pattern Info");

    auto* instructions = new QWidget;
    rtxtInstructions = new QTextEdit(instructions);
    // Instructions and pasted rich text load no pictures or other files.
    rtxtInstructions->setDocument(new RichTextDocument(rtxtInstructions));
    rtxtInstructions->setAcceptRichText(true);
    // The size box starts at 10, so the text does too.
    QFont font = rtxtInstructions->document()->defaultFont();
    font.setPointSize(10);
    rtxtInstructions->document()->setDefaultFont(font);
    toolbar = new InstructionsToolbar(rtxtInstructions, instructions);
    auto* instructionsLayout = new QVBoxLayout(instructions);
    instructionsLayout->addWidget(toolbar);
    instructionsLayout->addWidget(rtxtInstructions);
    tbsPatternInfo->addTab(instructions, "&Instructions");

    cmdOK = new QPushButton("&OK");
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton("Cancel");
    cmdHelp = new QPushButton("&Help");
    auto* buttons = new QDialogButtonBox;
    buttons->addButton(cmdOK, QDialogButtonBox::AcceptRole);
    buttons->addButton(cmdCancel, QDialogButtonBox::RejectRole);
    buttons->addButton(cmdHelp, QDialogButtonBox::HelpRole);
    connect(cmdOK, &QPushButton::clicked, this, &PatternInfoDialog::pressOk);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdHelp, &QPushButton::clicked, this, [this] {
        // A set showHelp replaces the default. Otherwise the topic opens only when the help file
        // exists as a file, using helpContext (290 for a new design, 280 when editing).
        if (showHelp) return showHelp(helpContext());
        const QString file = QString::fromStdString(options().HelpFile);
        if (QFileInfo(file).isFile()) QDesktopServices::openUrl(helpTopicUrl(options().HelpFile, helpContext()));
    });
    // The help key clicks the same button, so it takes the same path.
    bindHelpKey(this, [this] { cmdHelp->click(); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tbsPatternInfo);
    layout->addWidget(buttons);
    resize(520, 420);
    // load runs once every widget exists and before the window is centred.
    load();
    CenterForm(this, CenterOnScreen);
}

PatternInfoDialog::~PatternInfoDialog() = default;

QWidget* PatternInfoDialog::buildInfoTab() {
    auto* page = new QWidget;
    auto* sizeFrame = new QGroupBox("Pattern Size ", page);
    optUnits = new QRadioButton(sizeFrame);
    optStitches = new QRadioButton("Stitches", sizeFrame);
    txtWidth = new QLineEdit(sizeFrame);
    txtHeight = new QLineEdit(sizeFrame);
    cmbClothCountX = new QComboBox(sizeFrame);
    cmbClothCountX->setEditable(true);
    cmbClothCountX->addItems({"5", "7", "10", "14"});
    // The width and height filters are kept because setKeyLimits later changes their second limit,
    // the decimals allowed; the mesh filter always allows 0.
    widthKeys_ = new NumericKeyEventFilter(txtWidth, 3, 0);
    heightKeys_ = new NumericKeyEventFilter(txtHeight, 3, 0);
    new NumericKeyEventFilter(cmbClothCountX, 2, 0);
    // During load, setChecked fires toggled, and loading_ keeps that from converting the boxes.
    connect(optUnits, &QRadioButton::toggled, this, [this](bool on) {
        if (!loading_) showUnits(on);
    });

    auto* units = new QHBoxLayout;
    units->addWidget(optUnits);
    units->addWidget(optStitches);
    auto* sizeForm = new QFormLayout(sizeFrame);
    sizeForm->addRow(units);
    sizeForm->addRow("Width:", txtWidth);
    sizeForm->addRow("Height:", txtHeight);
    sizeForm->addRow("Canvas Mesh Size:", cmbClothCountX);

    txtTitle = new QLineEdit(page);
    txtAuthor = new QLineEdit(page);
    txtCopyright = new QLineEdit(page);
    auto* form = new QFormLayout(page);
    form->addRow(sizeFrame);
    form->addRow("Title:", txtTitle);
    form->addRow("Author:", txtAuthor);
    form->addRow("Copyright:", txtCopyright);
    // These five boxes have their text selected on focus through eventFilter.
    for (QLineEdit* box : {txtTitle, txtAuthor, txtCopyright, txtWidth, txtHeight}) box->installEventFilter(this);
    return page;
}

void PatternInfoDialog::load() {
    loading_ = true;
    const Options& o = options();
    const QString unitName = fromAnsi(o.Units);
    optUnits->setText(properCase(unitName));
    // The unit name is compared ignoring case; every unit other than inches uses 2.54.
    unitFactor_ = unitName.toLower() == "inches" ? 1.0 : 2.54;
    tbsPatternInfo->setCurrentIndex(0);

    const bool fresh = mode_ == Mode::NewDesign;
    // A new design takes the option defaults, an edited one the pattern's own values. Only the
    // horizontal mesh is shown.
    cmbClothCountX->setEditText(QString::number(fresh ? o.PatternClothCountX : pattern_.GetPatternClothCountX()));
    txtWidth->setText(QString::number(fresh ? o.PatternWidth : pattern_.GetPatternWidth()));
    txtHeight->setText(QString::number(fresh ? o.PatternHeight : pattern_.GetPatternHeight()));
    txtAuthor->setText(fromAnsi(fresh ? o.Author : pattern_.Author));
    txtTitle->setText(fromAnsi(fresh ? o.Title : pattern_.Title));
    txtCopyright->setText(fromAnsi(fresh ? o.Copyright : pattern_.CopyRight));
    // Kept so instructionsText can return these exact bytes when the editor is left unmodified.
    loadedInstructions_ = fresh ? std::string() : pattern_.Instructions;
    LoadInstructions(loadedInstructions_, static_cast<RichTextDocument&>(*rtxtInstructions->document()));
    // The modified flag is cleared after loading, so only the user's edits set it.
    rtxtInstructions->document()->setModified(false);
    // The boxes were just filled with squares, so the squares option is set to match. unitsShown_
    // is set directly because loading_ blocks showUnits.
    optStitches->setChecked(true);
    unitsShown_ = false;
    setKeyLimits();
    loading_ = false;
}

void PatternInfoDialog::setKeyLimits() {
    // Squares are whole numbers; lengths allow three decimals, matching formatThreeDecimals.
    const int decimals = unitsShown_ ? 3 : 0;
    widthKeys_->setLimits(3, decimals);
    heightKeys_->setLimits(3, decimals);
}

bool PatternInfoDialog::checkSize() {
    if (loading_) return true;
    if (valueOf(txtWidth->text()) <= 0) return fail("Your pattern width is invalid.", txtWidth);
    if (valueOf(txtHeight->text()) <= 0) return fail("Your pattern height is invalid.", txtHeight);
    if (valueOf(cmbClothCountX->currentText()) <= 0)
        return fail("Your horizontal Canvas Mesh is invalid.", cmbClothCountX);
    return true;
}

void PatternInfoDialog::showUnits(bool units) {
    // Conversion happens only on a real change with a valid size. At mesh 14, 140 squares in
    // inches gives 140 / 14 × 1 = "10.000" and converts back to "140". In the other unit it gives
    // 25.4, shown as "25.400".
    if (units != unitsShown_ && checkSize()) {
        const double mesh = valueOf(cmbClothCountX->currentText());
        for (QLineEdit* box : {txtWidth, txtHeight}) {
            const double v = valueOf(box->text());
            box->setText(units ? formatThreeDecimals(v / mesh * unitFactor_)
                               : QString::number(roundHalfEven(v * mesh / unitFactor_), 'f', 0));
        }
        unitsShown_ = units;
        setKeyLimits();
    }
    // A refused switch puts the option back.
    const QSignalBlocker block(optUnits);
    optUnits->setChecked(unitsShown_);
    optStitches->setChecked(!unitsShown_);
}

std::string PatternInfoDialog::instructionsText() const {
    // Instructions only looked at keep their stored bytes, whatever their
    // form (RTF, plain text, the HTML of earlier builds); edited ones are
    // stored as RTF.
    if (!rtxtInstructions->document()->isModified()) return loadedInstructions_;
    return StoreInstructions(*rtxtInstructions->document());
}

bool PatternInfoDialog::instructionsFit(const std::string& instructions) {
    // The limit applies to the stored form, RTF for edited text, so formatting counts towards the
    // 32767 bytes.
    if (instructions.size() <= kMaxInstructionsBytes) return true;
    messages().show("The instructions take " + withThousands(instructions.size()) +
                        " bytes as stored, but a pattern file holds at most " +
                        withThousands(kMaxInstructionsBytes) + ". Please shorten them.",
                    kTitle, MsgIcon::Error, MsgButtons::Ok);
    // Index 1 is the instructions tab.
    tbsPatternInfo->setCurrentIndex(1);
    rtxtInstructions->setFocus();
    return false;
}

bool PatternInfoDialog::pressOk() {
    if (!checkSize()) return false;
    // The mesh must round to 1..32767. The length conversion below uses the mesh as typed, not the
    // rounded one.
    const int16_t mesh = wholeValue(cmbClothCountX->currentText());
    if (mesh == 0) return fail("Your horizontal Canvas Mesh is invalid.", cmbClothCountX);
    const double meshValue = valueOf(cmbClothCountX->currentText());
    const int16_t width = unitsShown_ ? squaresFromLength(valueOf(txtWidth->text()), meshValue, unitFactor_)
                                      : wholeValue(txtWidth->text());
    const int16_t height = unitsShown_ ? squaresFromLength(valueOf(txtHeight->text()), meshValue, unitFactor_)
                                       : wholeValue(txtHeight->text());
    // A length that comes to no whole square (or more than a design holds) is no size.
    if (width == 0) return fail("Your pattern width is invalid.", txtWidth);
    if (height == 0) return fail("Your pattern height is invalid.", txtHeight);
    const std::string instructions = instructionsText();
    if (!instructionsFit(instructions)) return false;

    // A new design empties the grid before Resize and is never asked about shrinking. In edit mode
    // the question comes only when a dimension gets smaller, and any answer but Yes leaves the
    // dialog open.
    if (mode_ == Mode::NewDesign) {
        if (resetDesignGrid_) resetDesignGrid_();
    } else if (height < pattern_.GetPatternHeight() || width < pattern_.GetPatternWidth()) {
        const MsgAnswer answer = messages().show(
            "Warning! By resizing your pattern, you will lose any stitches which are outside the new pattern "
            "area\n\nAre  you sure you wish to resize the pattern?",
            {}, MsgIcon::None, MsgButtons::YesNo);
        if (answer != MsgAnswer::Yes) return false;
    }

    const std::string author = toAnsi(txtAuthor->text()), title = toAnsi(txtTitle->text()),
                      copyright = toAnsi(txtCopyright->text());
    // This has to run before Resize and the assignments below overwrite the compared fields. Both
    // meshes are compared with the single entered value, so a pattern whose Y mesh differs counts
    // as edited.
    const bool edited = width != pattern_.GetPatternWidth() || height != pattern_.GetPatternHeight() ||
                        mesh != pattern_.GetPatternClothCountX() || mesh != pattern_.GetPatternClothCountY() ||
                        author != pattern_.Author || title != pattern_.Title ||
                        copyright != pattern_.CopyRight || instructions != pattern_.Instructions;
    // The one entered mesh is used for both X and Y.
    pattern_.Resize(width, height, mesh, mesh);
    pattern_.Author = author;
    pattern_.Title = title;
    pattern_.CopyRight = copyright;
    pattern_.Instructions = instructions;
    // Edits made here are worth saving; a fresh design is not.
    if (mode_ == Mode::Edit && edited) pattern_.SetChanged(true);
    // ok_ is set before accept, so the runner reads true once exec returns.
    ok_ = true;
    accept();
    return true;
}

bool PatternInfoDialog::eventFilter(QObject* watched, QEvent* event) {
    // selectAll is deferred to the event loop so it runs after the box's own focus handling.
    if (event->type() == QEvent::FocusIn)
        if (auto* box = qobject_cast<QLineEdit*>(watched))
            QTimer::singleShot(0, box, &QLineEdit::selectAll);
    // The event is always passed on, never consumed.
    return QDialog::eventFilter(watched, event);
}

}  // namespace gemo
