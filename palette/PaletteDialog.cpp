/*
 * Edits the open pattern's yarn palette: a scrolled grid of its entries with the selected entry's
 * description, gray level and symbol, beside the active yarn line's catalogue colours, drawn as
 * described rows or bare swatches and filtered by a search box. Clicks, keys and drags between the
 * two surfaces add, replace, remove or merge entries. Geometry is worked out in twips and turned
 * into pixels by the factors given to the constructor. Description and gray edits stay in the
 * widgets until StoreEntryEdits writes them: when the selection moves, before matching and on
 * Close. Construction defers the main grid's repaints and opens an undo snapshot, and
 * finishClosing ends both once.
 */
#include "palette/PaletteDialog.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "app/AnsiText.h"
#include "app/BusyPointer.h"
#include "app/CenterForm.h"
#include "app/FocusFrame.h"
#include "catalogue/AvailColors.h"
#include "catalogue/PaletteMatch.h"
#include "model/Colour.h"
#include "model/Messages.h"
#include "model/Options.h"
#include "model/Pattern.h"
#include "model/Rounding.h"
#include "model/Undo.h"
#include "palette/DragIcons.h"
#include "palette/ModalHooks.h"
#include "palette/PaintSurface.h"
#include "palette/PaletteMatchDialog.h"
#include "app/ListKeys.h"
#include "app/SymbolShapes.h"

namespace gemo {

namespace {

// Sizes of the pictures in pixels (96 DPI: 15 twips each).
constexpr int kGridWidthPx = 210;
// The visible height of the grid; picPalette itself is taller and slides inside a holder of this
// size when scrolled.
constexpr int kGridHolderHeightPx = 258;
constexpr int kListWidthPx = 300;
constexpr int kListHeightPx = 347;  // 15 rows of 325 twips at 96 DPI
constexpr int kGrayBarWidthPx = 200;
constexpr int kGrayBarHeightPx = 18;
// Height of the marker strip under the gray bar, also used as the margin on each side so the
// marker can reach both ends of the bar.
constexpr int kArrowHeightPx = 10;
constexpr int kMaxDescription = 23;

// A negative value has no colour and is shown black; otherwise the three channels are unpacked
// into a QColor.
QColor qcolour(int32_t c) {
    if (c < 0) return Qt::black;
    return QColor(RedOf(c), GreenOf(c), BlueOf(c));
}

// Maps a 0..100 percentage to a 0..255 level with half-even rounding; 50 gives 127.5, which rounds
// to 128.
int grayValue(int percentage) { return static_cast<int>(roundHalfEven(percentage / 100.0 * 255.0)); }

}  // namespace

// A factor of zero or below falls back to 15 twips per pixel, so the conversions below never
// divide by zero or a negative number.
PaletteDialog::PaletteDialog(Pattern& pattern, AvailColors& catalogue, UndoManager& undo, Hooks hooks,
                             double twipsPerPixelX, double twipsPerPixelY, QWidget* parent)
    : QDialog(parent), pattern_(pattern), catalogue_(catalogue), undo_(undo), hooks_(std::move(hooks)),
      tppX_(twipsPerPixelX > 0 ? twipsPerPixelX : 15.0), tppY_(twipsPerPixelY > 0 ? twipsPerPixelY : 15.0) {
    // The widgets must exist first, because every later step reads their sizes or sets their
    // values.
    buildWindow();
    // 1. Nothing selected, nothing changed; 2. the gray bar draws itself.
    selected_ = 0;
    // changed_ decides at closing whether the whole main grid is repainted.
    changed_ = false;
    // 3. The grid collects its repaints while the dialog is open.
    if (hooks_.setDeferRepaints) hooks_.setDeferRepaints(true);
    // 4.
    adjustSize();
    // The layout has a fixed size, so the dialog is measured before it is centred.
    CenterForm(this, CenterOnScreen);
    // 5.
    listStyle_ = 0;
    cmbListStyle->setCurrentIndex(0);
    // available_ is still empty here, so this clears the yarn selection and leaves Add disabled.
    SelectCatalogueEntry(0);
    // 6.
    SelectPaletteEntry(hooks_.currentColour ? hooks_.currentColour() : 0);
    BuildDisplayGrid();
    // 7.
    LoadCategories();
    // 8.
    undo_.BeginUndo(UNDO_SNAPSHOT, undo_names::kPaletteChanges);
}

// A dialog destroyed without passing through done still ends the repaint deferral and commits the
// undo snapshot; closed_ stops a second run.
PaletteDialog::~PaletteDialog() {
    if (!closed_) finishClosing();
}

// ---------------------------------------------------------------- window

void PaletteDialog::buildWindow() {
    setWindowTitle(QStringLiteral("Yarn Palette"));
    // A fixed frame with only a title and a close button; the layout's SetFixedSize below gives
    // the actual size.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);

    // The palette grid and its scroll bar.
    auto* paletteFrame = new QGroupBox(QStringLiteral("Current Floss Palette:"), this);
    // The holder is the fixed viewport; picPalette is its child, moved up and down inside it by
    // scrollPalette, and the holder clips the rest.
    picPaletteHolder = new QWidget(paletteFrame);
    picPaletteHolder->setFixedSize(kGridWidthPx, kGridHolderHeightPx);
    picPalette = new PaintSurface(picPaletteHolder);
    picPalette->setObjectName(QStringLiteral("picPalette"));
    picPalette->setFixedWidth(kGridWidthPx);
    // The top of the grid at the holder's top, matching scroll value 0.
    picPalette->move(0, 0);
    vsbPalette = new QScrollBar(Qt::Vertical, paletteFrame);
    vsbPalette->setFixedHeight(kGridHolderHeightPx);
    auto* gridRow = new QHBoxLayout;
    gridRow->setSpacing(0);
    gridRow->addWidget(picPaletteHolder);
    gridRow->addWidget(vsbPalette);
    gridRow->addStretch();

    txtFlossDescription = new QLineEdit(paletteFrame);
    txtFlossDescription->setMaxLength(kMaxDescription);
    auto* descLabel = new QLabel(QStringLiteral("Description:"), paletteFrame);
    descLabel->setBuddy(txtFlossDescription);

    auto* grayLabel = new QLabel(QStringLiteral("Gray Scale:"), paletteFrame);
    auto* grayHolder = new QWidget(paletteFrame);
    // Bar width plus one strip height of margin on each side, and bar height plus the strip: 220
    // by 28 pixels.
    grayHolder->setFixedSize(kGrayBarWidthPx + 2 * kArrowHeightPx, kGrayBarHeightPx + kArrowHeightPx);
    picGrayScale = new PaintSurface(grayHolder);
    // The bar starts one margin in from the holder's left, which grayPress and paintArrow allow
    // for.
    picGrayScale->setGeometry(kArrowHeightPx, 0, kGrayBarWidthPx, kGrayBarHeightPx);
    // The marker strip sits right under the bar, one strip-height wider on each side.
    picArrow = new PaintSurface(grayHolder);
    picArrow->setGeometry(0, kGrayBarHeightPx, kGrayBarWidthPx + 2 * kArrowHeightPx, kArrowHeightPx);

    auto* symbolLabel = new QLabel(QStringLiteral("Symbol:"), paletteFrame);
    picSymbols = new PaintSurface(paletteFrame);
    picSymbols->setObjectName(QStringLiteral("picSymbols"));
    // Rounded up, so a partly filled last row still gets its cells.
    const int symbolRows = (SymbolCount() + kSymbolColumns - 1) / kSymbolColumns;
    picSymbols->setFixedSize(kSymbolColumns * kSymbolCellPx + 1, symbolRows * kSymbolCellPx + 1);
    // Disabled until a palette entry is selected; SelectPaletteEntry enables it together with the
    // description box.
    picSymbols->setEnabled(false);

    cmdReplaceColor = new QPushButton(QStringLiteral("Replace Color"), paletteFrame);
    cmdRemoveColor = new QPushButton(QStringLiteral("Remove Color"), paletteFrame);
    cmdCreate = new QPushButton(QStringLiteral("Create your own yarn color"), paletteFrame);
    cmdAutoSetGray = new QPushButton(QStringLiteral("Assign all Gray Scale Values"), paletteFrame);
    // Both need a selected entry, and Replace also needs a selected yarn; SelectPaletteEntry and
    // updateReplaceEnabled switch them on.
    cmdReplaceColor->setEnabled(false);
    cmdRemoveColor->setEnabled(false);

    auto* left = new QVBoxLayout(paletteFrame);
    left->addLayout(gridRow);
    left->addWidget(descLabel);
    left->addWidget(txtFlossDescription);
    left->addWidget(grayLabel);
    left->addWidget(grayHolder);
    left->addWidget(symbolLabel);
    left->addWidget(picSymbols);
    auto* editButtons = new QHBoxLayout;
    editButtons->addWidget(cmdReplaceColor);
    editButtons->addWidget(cmdRemoveColor);
    left->addLayout(editButtons);
    left->addWidget(cmdCreate);
    left->addWidget(cmdAutoSetGray);
    left->addStretch();

    // The catalogue list with its yarn line and style.
    auto* availFrame = new QGroupBox(QStringLiteral("Available Colors:"), this);
    cmbCategory = new QComboBox(availFrame);
    cmbListStyle = new QComboBox(availFrame);
    cmbListStyle->addItem(QStringLiteral("Colors & Descriptions"), 0);
    cmbListStyle->addItem(QStringLiteral("Colors Only"), 1);
    txtSearch = new QLineEdit(availFrame);
    txtSearch->setPlaceholderText(QStringLiteral("Search by number or name"));
    txtSearch->setClearButtonEnabled(true);
    // Escape and Enter in the search box are handled in eventFilter.
    txtSearch->installEventFilter(this);
    picAvailable = new PaintSurface(availFrame);
    picAvailable->setObjectName(QStringLiteral("picAvailable"));
    picAvailable->setFixedSize(kListWidthPx, kListHeightPx);
    // The scroll bar lies over the list's right edge, so drawing and hit-testing leave its width
    // out.
    vsbAvailable = new QScrollBar(Qt::Vertical, picAvailable);
    const int sbWidth = vsbAvailable->sizeHint().width();
    vsbAvailable->setGeometry(kListWidthPx - sbWidth, 0, sbWidth, kListHeightPx);
    cmdAdd = new QPushButton(QStringLiteral("Add Yarn to Palette"), availFrame);
    cmdAdd->setEnabled(false);
    auto* categoryLabel = new QLabel(QStringLiteral("Floss List:"), availFrame);
    categoryLabel->setBuddy(cmbCategory);
    auto* styleLabel = new QLabel(QStringLiteral("List Style:"), availFrame);
    styleLabel->setBuddy(cmbListStyle);
    auto* right = new QVBoxLayout(availFrame);
    auto* pickers = new QGridLayout;
    pickers->addWidget(categoryLabel, 0, 0);
    pickers->addWidget(cmbCategory, 0, 1);
    pickers->addWidget(styleLabel, 1, 0);
    pickers->addWidget(cmbListStyle, 1, 1);
    pickers->setColumnStretch(1, 1);
    right->addLayout(pickers);
    right->addWidget(txtSearch);
    right->addWidget(picAvailable);
    right->addWidget(cmdAdd);
    right->addStretch();

    cmdMatch = new QPushButton(QStringLiteral("Match Palette to Another Yarn Line..."), this);
    cmdHelp = new QPushButton(QStringLiteral("&Help"), this);
    cmdOK = new QPushButton(QStringLiteral("Close"), this);
    // Close is the default button, yet Enter in the search box only moves the focus, as
    // eventFilter arranges.
    cmdOK->setDefault(true);
    cmdOK->setAutoDefault(true);

    auto* frames = new QHBoxLayout;
    frames->addWidget(paletteFrame);
    frames->addWidget(availFrame);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(cmdMatch);
    bottom->addStretch();
    bottom->addWidget(cmdHelp);
    bottom->addWidget(cmdOK);
    auto* all = new QVBoxLayout(this);
    all->addLayout(frames);
    all->addLayout(bottom);
    all->setSizeConstraint(QLayout::SetFixedSize);

    picPalette->onPaint = [this](QPainter& p) { paintPalette(p); };
    picPalette->onPress = [this](QMouseEvent* e) { palettePress(e); };
    picPalette->onMove = [this](QMouseEvent* e) { paletteMove(e); };
    // While a button is held, Qt sends the release to the surface that was pressed. Both surfaces
    // therefore hand the global position to dragRelease, which finds the drop target itself.
    picPalette->onRelease = [this](QMouseEvent* e) { dragRelease(e->globalPosition().toPoint()); };
    picAvailable->onPaint = [this](QPainter& p) { paintAvailable(p); };
    picAvailable->onPress = [this](QMouseEvent* e) { availablePress(e); };
    picAvailable->onMove = [this](QMouseEvent* e) { availableMove(e); };
    picAvailable->onRelease = [this](QMouseEvent* e) { dragRelease(e->globalPosition().toPoint()); };
    // PaintSurface calls only this on a double click; the first click's press has already selected
    // the yarn under the pointer.
    picAvailable->onDoubleClick = [this](QMouseEvent* e) {
        if (e->button() == Qt::LeftButton) addYarn();
    };
    // Tab reaches the grid and the list; the keys use them as clicks do.
    picPalette->setFocusPolicy(Qt::StrongFocus);
    picAvailable->setFocusPolicy(Qt::StrongFocus);
    // Each returns false for keys it does not use, so Tab and the dialog's own keys still work.
    picPalette->onKey = [this](QKeyEvent* e) { return paletteKey(e); };
    picAvailable->onKey = [this](QKeyEvent* e) { return availableKey(e); };
    picGrayScale->onPaint = [this](QPainter& p) { paintGrayBar(p); };
    // Moves are passed too, and grayPress acts only while the left button is held, so dragging
    // along the bar sets the level continuously.
    picGrayScale->onPress = [this](QMouseEvent* e) { grayPress(e, false); };
    picGrayScale->onMove = [this](QMouseEvent* e) { grayPress(e, false); };
    picArrow->onPaint = [this](QPainter& p) { paintArrow(p); };
    picSymbols->onPaint = [this](QPainter& p) { paintSymbols(p); };
    picSymbols->onPress = [this](QMouseEvent* e) {
        if (e->button() != Qt::LeftButton) return;
        const QPoint at = e->position().toPoint();
        // Column and row of the click. A click in the extra pixel past the last column is ignored,
        // and chooseSymbol rejects numbers past the last symbol.
        const int column = at.x() / kSymbolCellPx, row = at.y() / kSymbolCellPx;
        if (column < kSymbolColumns) chooseSymbol(row * kSymbolColumns + column);
    };
    // The marker strip sets the level just as the bar does; grayPress takes out its offset.
    picArrow->onPress = [this](QMouseEvent* e) { grayPress(e, true); };
    picArrow->onMove = [this](QMouseEvent* e) { grayPress(e, true); };

    connect(vsbPalette, &QScrollBar::valueChanged, this, &PaletteDialog::scrollPalette);
    connect(vsbAvailable, &QScrollBar::valueChanged, this, [this] { LoadAvailableColorsList(); });
    // activated fires only on the user's choice, so LoadCategories calls chooseCategory itself
    // after setting the index.
    connect(cmbCategory, qOverload<int>(&QComboBox::activated), this, &PaletteDialog::chooseCategory);
    connect(cmbListStyle, qOverload<int>(&QComboBox::activated), this, &PaletteDialog::chooseListStyle);
    connect(cmdAdd, &QPushButton::clicked, this, &PaletteDialog::addYarn);
    // Fires on every edit, including the clear done on Escape, and refilters the list.
    connect(txtSearch, &QLineEdit::textChanged, this, &PaletteDialog::searchYarns);
    // Ctrl+F jumps to the search box with its text selected, so typing replaces it.
    auto* find = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F), this);
    connect(find, &QShortcut::activated, this, [this] {
        txtSearch->setFocus(Qt::ShortcutFocusReason);
        txtSearch->selectAll();
    });
    connect(cmdReplaceColor, &QPushButton::clicked, this, &PaletteDialog::replaceColor);
    connect(cmdRemoveColor, &QPushButton::clicked, this, &PaletteDialog::removeColor);
    connect(cmdCreate, &QPushButton::clicked, this, &PaletteDialog::createColour);
    connect(cmdAutoSetGray, &QPushButton::clicked, this, &PaletteDialog::autoSetGray);
    connect(cmdMatch, &QPushButton::clicked, this, &PaletteDialog::matchToAnotherLine);
    connect(cmdHelp, &QPushButton::clicked, this, [this] {
        if (hooks_.showHelp) hooks_.showHelp();
    });
    connect(cmdOK, &QPushButton::clicked, this, &PaletteDialog::pressClose);
}

// Twips to pixels with half-even rounding; at 15 twips per pixel, 75 twips give 5 pixels.
int PaletteDialog::pixelsX(double twips) const { return static_cast<int>(roundHalfEven(twips / tppX_)); }
int PaletteDialog::pixelsY(double twips) const { return static_cast<int>(roundHalfEven(twips / tppY_)); }
int32_t PaletteDialog::paletteWidthTwips() const { return static_cast<int32_t>(twipsX(picPalette->width())); }
int32_t PaletteDialog::paletteHeightTwips() const { return static_cast<int32_t>(twipsY(picPalette->height())); }
// The grid width less 75 twips, shared among the columns with integer division; any remainder
// stays as spacing.
int32_t PaletteDialog::cellTwips() const {
    return static_cast<int32_t>(roundHalfEven(paletteWidthTwips() - 75.0)) / kColumns;
}

// ---------------------------------------------------------------- palette grid

void PaletteDialog::BuildDisplayGrid() {
    // 1. The grid's height follows its width.
    const int32_t c = cellTwips();
    // Tall enough for all kRows rows and a 75-twip border, whatever the number of entries.
    picPalette->setFixedHeight(pixelsY(75.0 + kRows * c));
    // 3. Its scroll bar moves it in steps of 100 twips.
    const int32_t holderTwips = static_cast<int32_t>(twipsY(picPaletteHolder->height()));
    // The overflow past the holder in 100-twip steps; a 4000-twip grid in a 3870-twip holder
    // overflows by 130, which rounds to 1.
    const int max = static_cast<int>(roundHalfEven((paletteHeightTwips() - holderTwips) / 100.0));
    vsbPalette->setMinimum(0);
    vsbPalette->setPageStep(10);
    vsbPalette->setSingleStep(1);
    // A grid that fits gives a max of 0 or less, so the bar stays at 0 and is disabled.
    vsbPalette->setMaximum(std::max(max, 0));
    vsbPalette->setEnabled(max > 0);
    // 2, 4, 5: the cells, the colours and the frame are drawn by paintPalette.
    picPalette->update();
}

// Scroll value v shifts the grid up by 100 times v twips; value 3 at 15 twips per pixel moves it
// 20 pixels up.
void PaletteDialog::scrollPalette(int value) { picPalette->move(0, -pixelsY(100.0 * value)); }

// The index is unused, because paintPalette draws the frame from selected_.
void PaletteDialog::DrawSelectedBox(int) { picPalette->update(); }

void PaletteDialog::paintPalette(QPainter& p) {
    // Fills everything first, because the surface erases no background.
    p.fillRect(picPalette->rect(), palette().color(QPalette::Window));
    const int32_t c = cellTwips();
    // Cell origins lie one pitch apart (the size divided by the cell count), while cells are only
    // cellTwips wide, which leaves a gap between neighbours.
    const double pitchX = roundHalfEven(paletteWidthTwips() / static_cast<double>(kColumns));
    const double pitchY = roundHalfEven(paletteHeightTwips() / static_cast<double>(kRows));
    const int cell = pixelsX(c);
    const int count = pattern_.Pal.GetEntriesCount();
    // Zero-based slot i sits in column i mod kColumns and row i divided by kColumns, 7 twips in
    // from the grid's corner.
    auto cellRect = [&](int i) {
        const int col = i % kColumns, row = i / kColumns;
        return QRect(pixelsX(col * pitchX + 7), pixelsY(row * pitchY + 7), cell, pixelsY(c));
    };
    // Every slot is drawn as an empty sunken cell; only the first count slots are filled with an
    // entry's colour.
    for (int i = 0; i < kColumns * kRows; ++i) {
        const QRect r = cellRect(i);
        // A sunken cell: dark lines on the top and left, light ones below and to the right.
        p.setPen(QColor(128, 128, 128));
        p.drawLine(r.topLeft(), r.topRight());
        p.drawLine(r.topLeft(), r.bottomLeft());
        p.setPen(QColor(48, 48, 48));
        p.drawLine(r.topLeft() + QPoint(1, 1), QPoint(r.right() - 1, r.top() + 1));
        p.drawLine(r.topLeft() + QPoint(1, 1), QPoint(r.left() + 1, r.bottom() - 1));
        p.setPen(QColor(232, 232, 232));
        p.drawLine(QPoint(r.left() + 1, r.bottom() - 1), QPoint(r.right() - 1, r.bottom() - 1));
        p.drawLine(QPoint(r.right() - 1, r.top() + 1), QPoint(r.right() - 1, r.bottom() - 1));
        p.setPen(QColor(240, 240, 240));
        p.drawLine(r.bottomLeft(), r.bottomRight());
        p.drawLine(r.topRight(), r.bottomRight());
        // Palette entries are numbered from 1, so slot i shows entry i + 1, inside the 2-pixel
        // bevel.
        if (i < count) p.fillRect(r.adjusted(2, 2, -2, -2), qcolour(pattern_.Pal.GetFlossRGB(i + 1)));
    }
    // A selection out of range, including 0, draws no frame.
    if (selected_ >= 1 && selected_ <= count) {
        // Two pixels wide, five pixels outside the swatch.
        const QRect swatch = cellRect(selected_ - 1).adjusted(2, 2, -2, -2);
        // At the grid's edges the frame keeps inside the picture.
        const QRect frame = swatch.adjusted(-5, -5, 5, 5).intersected(picPalette->rect());
        // Drawn from the state on every paint, so a plain dark frame does what
        // inverting pixels twice would.
        p.setPen(Qt::NoPen);
        // Four 2-pixel bars: top, bottom, left and right. The side bars are shortened so the
        // corners are not drawn twice.
        p.setBrush(Qt::black);
        p.drawRect(QRect(frame.left(), frame.top(), frame.width(), 2));
        p.drawRect(QRect(frame.left(), frame.bottom() - 1, frame.width(), 2));
        p.drawRect(QRect(frame.left(), frame.top() + 2, 2, frame.height() - 4));
        p.drawRect(QRect(frame.right() - 1, frame.top() + 2, 2, frame.height() - 4));
    }
    // The focus frame shows which entry the arrow keys start from.
    if (picPalette->hasFocus()) {
        const int current = currentPaletteEntry();
        // Inside the current swatch; with no colours, around the part shown.
        const QRect shown(0, -picPalette->y(), picPalette->width(), picPaletteHolder->height());
        drawFocusFrame(p, current > 0 ? cellRect(current - 1).adjusted(4, 4, -5, -5) : shown.adjusted(1, 1, -2, -2));
    }
}

// The entry the keys act on: the selection if valid, otherwise the first entry of the first row
// whose top is at or below the scroll position.
int PaletteDialog::currentPaletteEntry() const {
    const int count = pattern_.Pal.GetEntriesCount();
    if (selected_ >= 1 && selected_ <= count) return selected_;
    if (count < 1) return 0;
    // The first entry of the first row whose top is in view.
    const int32_t pitchY = static_cast<int32_t>(roundHalfEven(paletteHeightTwips() / double(kRows)));
    // The scroll position in twips; value 5 is 500.
    const int32_t scrolled = 100 * vsbPalette->value();
    // With a pitch of 400 and 500 twips scrolled, row 0 starts at 7 and row 1 at 407, both above
    // the view, so row 2 at 807 is chosen.
    int row = 0;
    while (pitchY > 0 && row < kRows - 1 && row * pitchY + 7 < scrolled) ++row;
    // Capped at the last entry when the chosen row holds none.
    return std::min(row * kColumns + 1, count);
}

// Scrolls just enough to show a whole entry: up to its top when it is above the view, down until
// its bottom fits when it is below, otherwise not at all.
void PaletteDialog::showPaletteEntry(int index) {
    if (index < 1) return;
    const int32_t pitchY = static_cast<int32_t>(roundHalfEven(paletteHeightTwips() / double(kRows)));
    const int32_t top = (index - 1) / kColumns * pitchY + 7;
    const int32_t bottom = top + cellTwips();
    const int32_t shown = static_cast<int32_t>(twipsY(picPaletteHolder->height()));
    int value = vsbPalette->value();
    // Scrolling up rounds down, and scrolling down rounds up so the bottom fits; a bottom of 4500
    // in a 3870-twip view gives (630 + 99) / 100 = 7.
    if (top < 100 * value) value = top / 100;
    else if (bottom > 100 * value + shown) value = (bottom - shown + 99) / 100;
    // Clamped to the bar's range, so a grid that fits stays unscrolled.
    vsbPalette->setValue(std::clamp(value, vsbPalette->minimum(), vsbPalette->maximum()));
}

// Arrow and paging keys move the selection through listKeyTarget; keys it gives no target for go
// back to the dialog.
bool PaletteDialog::paletteKey(QKeyEvent* e) {
    const int count = pattern_.Pal.GetEntriesCount();
    const int from = currentPaletteEntry();
    // An empty palette has nothing to move through.
    if (count < 1 || from < 1) return false;
    const int32_t pitchY = static_cast<int32_t>(roundHalfEven(paletteHeightTwips() / double(kRows)));
    // Whole rows in view; a 3870-twip holder with a 400-twip pitch shows 9.
    const int rowsShown = pitchY > 0 ? static_cast<int>(twipsY(picPaletteHolder->height())) / pitchY : 1;
    // A page keeps one row of overlap and is at least one row, so that example pages by 8 rows of
    // entries.
    const int page = std::max(1, rowsShown - 1) * kColumns;
    const std::optional<int> to = listKeyTarget(e->key(), from, count, kColumns, page);
    if (!to) return false;
    // Scrolled first, so the entry and its focus frame are in view when it is selected.
    showPaletteEntry(*to);
    SelectPaletteEntry(*to);
    return true;
}

// Pixel to a 1-based entry number from the column and row pitches. The result can point past the
// last entry, so each caller checks the range.
int PaletteDialog::paletteIndexAt(QPoint pixel) const {
    const int32_t x = static_cast<int32_t>(roundHalfEven(twipsX(pixel.x())));
    const int32_t y = static_cast<int32_t>(roundHalfEven(twipsY(pixel.y())));
    const int32_t pitchX = static_cast<int32_t>(roundHalfEven(paletteWidthTwips() / double(kColumns)));
    const int32_t pitchY = static_cast<int32_t>(roundHalfEven(paletteHeightTwips() / double(kRows)));
    // A grid with no size yet hits nothing.
    if (pitchX <= 0 || pitchY <= 0) return 0;
    const int column = x / pitchX + 1;
    const int row = y / pitchY + 1;
    // x 700 with a 620 pitch is column 2, and y 900 with a 400 pitch is row 3, which gives twice
    // kColumns plus 2.
    return kColumns * row + column - kColumns;
}

// Any button selects; only a left press can start a drag, and the press point tells a drag from a
// still click.
void PaletteDialog::palettePress(QMouseEvent* e) {
    const int index = paletteIndexAt(e->position().toPoint());
    // A click on an empty slot keeps the current selection.
    if (index >= 1 && index <= pattern_.Pal.GetEntriesCount()) SelectPaletteEntry(index);
    pressed_ = e->button() == Qt::LeftButton;
    pressAt_ = e->position().toPoint();
    drag_ = Drag::None;
}

// With the left button held, the move may start or continue a drag; with no button held, it sets
// the tool tip to the entry under the pointer.
void PaletteDialog::paletteMove(QMouseEvent* e) {
    if (e->buttons() & Qt::LeftButton) {
        // A grid drag needs a left press, a selected entry, and a pointer that has moved from the
        // press point.
        if (drag_ == Drag::None && pressed_ && selected_ != 0 && e->position().toPoint() != pressAt_) {
            drag_ = Drag::FromGrid;
            // The remove cursor shows until the pointer is over the grid; dragMove switches it.
            setDragIcon(QStringLiteral("REMOVE"));
        }
        if (drag_ != Drag::None) dragMove(e->globalPosition().toPoint());
        return;
    }
    const int index = paletteIndexAt(e->position().toPoint());
    picPalette->setToolTip(fromAnsi(pattern_.Pal.GetFlossLongDesc(index)));
}

// Moves the selection and shows the new entry's values. Index 0 stores nothing, because
// removeColor deselects after the entry is gone, when the widgets no longer belong to the entry at
// selected_.
void PaletteDialog::SelectPaletteEntry(int index) {
    // 1. The edits of the entry left behind are kept.
    if (index != 0) StoreEntryEdits();
    // 2, 3.
    const int count = pattern_.Pal.GetEntriesCount();
    // Out of range, including a removed last entry, means no selection.
    selected_ = index > count || index <= 0 ? 0 : index;
    // 4.
    int32_t gray = 0;
    // With no selection the box is cleared and the gray level shown is 0.
    if (selected_ != 0) {
        txtFlossDescription->setText(fromAnsi(pattern_.Pal.GetFlossShortDesc(selected_)));
        gray = pattern_.Pal.GetFlossGrayScaleRGB(selected_);
    } else {
        txtFlossDescription->clear();
    }
    cmdRemoveColor->setEnabled(selected_ != 0);
    txtFlossDescription->setEnabled(selected_ != 0);
    picSymbols->setEnabled(selected_ != 0);
    picSymbols->update();
    // 5.
    DrawSelectedBox(selected_);
    // Reads the level from the entry's stored gray colour, which also replaces any pending gray
    // edit.
    ShowGrayLevel(0, gray);
    updateReplaceEnabled();
}

// Writes the box's description and the pending gray colour into the selected entry, each only when
// it differs.
void PaletteDialog::StoreEntryEdits() {
    if (selected_ < 1 || selected_ > pattern_.Pal.GetEntriesCount()) return;
    Palette& pal = pattern_.Pal;
    // Writing what is there already would only mark the design changed.
    const std::string desc = toAnsi(txtFlossDescription->text());
    // The text is converted back to the palette's ANSI form before comparing.
    if (pal.entries()[static_cast<size_t>(selected_ - 1)].description != desc) pal.SetFlossDesc(selected_, desc);
    if (pal.entries()[static_cast<size_t>(selected_ - 1)].grayColor != grayColour_)
        pal.setGrayScale(selected_, grayColour_);
}

void PaletteDialog::updateReplaceEnabled() {
    cmdReplaceColor->setEnabled(selected_ != 0 && selectedCatalogue_ != 0);
}

// ---------------------------------------------------------------- gray level

void PaletteDialog::ShowGrayLevel(int percentage, int32_t gray) {
    // gray -1 means the percentage is given as is; any other value is a gray colour whose lowest
    // byte gives the level, so 128 gives 50.2, shown as 50.
    if (gray != -1) percentage = static_cast<int>(roundHalfEven((gray & 0xFF) / 255.0 * 100.0));
    // Clicks beyond the bar's ends give values under 0 or over 100.
    percentage = std::clamp(percentage, 0, 100);
    grayLevel_ = percentage;
    const int v = grayValue(percentage);
    // Kept as the pending edit until StoreEntryEdits writes it; 50% gives RGB(128, 128, 128).
    grayColour_ = RGB(v, v, v);
    // Only the marker moves; the bar stays as drawn.
    picArrow->update();
}

// Symbols run row by row, kSymbolColumns to a row.
QRect PaletteDialog::symbolCell(int symbol) const {
    return QRect((symbol % kSymbolColumns) * kSymbolCellPx, (symbol / kSymbolColumns) * kSymbolCellPx, kSymbolCellPx,
                 kSymbolCellPx);
}

void PaletteDialog::paintSymbols(QPainter& p) {
    p.fillRect(picSymbols->rect(), Qt::white);
    // -1 matches no symbol, so nothing is highlighted without a selection.
    const int current = selected_ != 0 ? pattern_.Pal.GetSymbol(selected_) : -1;
    // Grey ink while disabled, that is, while no entry is selected.
    const QColor ink = picSymbols->isEnabled() ? QColor(Qt::black) : QColor(160, 160, 160);
    for (int s = 0; s < SymbolCount(); ++s) {
        const QRect cell = symbolCell(s);
        // The selected entry's symbol stands out in white on black.
        if (s == current) p.fillRect(cell, Qt::black);
        PaintSymbol(p, s, QRectF(cell), s == current ? QColor(Qt::white) : ink,
                    s == current ? QColor(Qt::black) : QColor(Qt::white));
    }
}

// Sets the selected entry's symbol at once, not through StoreEntryEdits.
void PaletteDialog::chooseSymbol(int symbol) {
    if (selected_ == 0 || symbol < 0 || symbol >= SymbolCount()) return;
    // Choosing the symbol already set changes nothing and leaves changed_ alone.
    if (pattern_.Pal.GetSymbol(selected_) == symbol) return;
    pattern_.Pal.SetSymbol(selected_, symbol);
    // The symbol appears in the main grid, so closing must repaint it.
    changed_ = true;
    picSymbols->update();
}

// 51 stripes at 2% steps, each starting at its percentage of the bar; a 3000-twip bar puts the 50%
// stripe at 1500 twips, 60 twips wide.
void PaletteDialog::paintGrayBar(QPainter& p) {
    const double w = twipsX(picGrayScale->width());
    const int h = picGrayScale->height();
    p.fillRect(picGrayScale->rect(), Qt::white);
    for (int pc = 0; pc <= 100; pc += 2) {
        const int v = grayValue(pc);
        const int x = pixelsX(roundHalfEven(w * pc / 100.0));
        // At least one pixel wide, so no gap opens on narrow bars.
        const int width = std::max(1, pixelsX(roundHalfEven(w / 100.0 * 2)));
        p.fillRect(QRect(x, 0, width, h), QColor(v, v, v));
    }
}

// Draws an upward triangle under the bar at the current level.
void PaletteDialog::paintArrow(QPainter& p) {
    p.fillRect(picArrow->rect(), palette().color(QPalette::Window));
    const int margin = picArrow->height();
    // The level's position on the bar plus the margin, since the strip starts one margin left of
    // the bar; at 50% on a 200-pixel bar with a margin of 10, the tip is at 110.
    const int tip = pixelsX(roundHalfEven(twipsX(picGrayScale->width()) / 100.0 * grayLevel_)) + margin;
    const int h = picArrow->height();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::black);
    p.setBrush(Qt::black);
    const QPointF tri[3] = {QPointF(tip + 0.5, 0), QPointF(tip - h * 0.6, h - 0.5), QPointF(tip + h * 0.6 + 1, h - 0.5)};
    p.drawPolygon(tri, 3);
}

// Turns a press or drag on the bar or the marker strip into a percentage of the bar's width; x 50
// on a 200-pixel bar is 25%.
void PaletteDialog::grayPress(QMouseEvent* e, bool onArrow) {
    // For a press, buttons() already holds the pressed button; moves without the left button are
    // ignored.
    if (!(e->buttons() & Qt::LeftButton)) return;
    double x = e->position().x();
    // Strip coordinates are shifted by the bar's 10-pixel offset in the holder, so both surfaces
    // give the same level for the same column.
    if (onArrow) x -= picGrayScale->x() - picArrow->x();
    const double width = picGrayScale->width();
    ShowGrayLevel(static_cast<int>(roundHalfEven(x / width * 100.0)), -1);
}

// Sets every entry's gray colour in the palette, then shows the selected entry's new value.
void PaletteDialog::autoSetGray() {
    BusyPointer busy;
    pattern_.Pal.AutoSetGrayScaleColors();
    // Any pending gray edit of the selection is replaced by its new value.
    if (selected_ != 0) ShowGrayLevel(0, pattern_.Pal.GetFlossGrayScaleRGB(selected_));
}

// ---------------------------------------------------------------- catalogue

void PaletteDialog::LoadCategories() {
    cmbCategory->clear();
    int chosen = -1;
    // Yarn lines are numbered from 1, and each item keeps its number as data.
    for (int16_t m = 1; m <= catalogue_.GetManuCount(); ++m) {
        cmbCategory->addItem(fromAnsi(catalogue_.GetManuDesc(m)).trimmed(), m);
        // Reselects the line last chosen, which is kept in the options.
        if (m == options().FlossFamily) chosen = cmbCategory->count() - 1;
    }
    // An unknown line falls back to the first one.
    if (chosen < 0 && cmbCategory->count() > 0) chosen = 0;
    if (chosen >= 0) {
        cmbCategory->setCurrentIndex(chosen);
        // Called directly, because setCurrentIndex does not emit activated.
        chooseCategory(chosen);
    }
}

// Switches the catalogue to another yarn line and rebuilds the list.
void PaletteDialog::chooseCategory(int comboIndex) {
    if (comboIndex < 0) return;
    available_.clear();
    picAvailable->update();
    BusyPointer busy;
    const int16_t family = static_cast<int16_t>(cmbCategory->itemData(comboIndex).toInt());
    // Stored in the options so the next opening starts on this line.
    options().FlossFamily = family;
    // Must come before BuildAvailableList, which reads the active line.
    catalogue_.SetActiveManufacturer(family);
    // The old selection's position means nothing in the new list.
    SelectCatalogueEntry(0);
    BuildAvailableList();
    LoadAvailableColorsList();
}

// Rebuilds because the scroll range counts rows of one yarn or of kColumns swatches; the selected
// position stays valid in both styles.
void PaletteDialog::chooseListStyle(int comboIndex) {
    if (comboIndex < 0) return;
    listStyle_ = cmbListStyle->itemData(comboIndex).toInt();
    BuildAvailableList();
    LoadAvailableColorsList();
}

// The number of rows of kListRowTwips that fit in the list's height, rounded half-even.
int PaletteDialog::visibleListRows() const {
    return static_cast<int>(roundHalfEven(twipsY(picAvailable->height()) / kListRowTwips));
}

// Refills available_ from the active line and the search text, then sets the scroll range, with
// value 1 putting the first row at the top.
void PaletteDialog::BuildAvailableList() {
    available_.clear();
    if (cmbCategory->currentIndex() >= 0) {
        // The yarns of the line in order; a yarn without a description is left out.
        // The search keeps the yarns whose description holds its text; the
        // number starts the description, so one test finds both.
        const QString search = txtSearch->text();
        for (const LineYarn& y : YarnsOfLine(catalogue_, catalogue_.activeManufacturer()))
            if (search.isEmpty() || fromAnsi(y.description).contains(search, Qt::CaseInsensitive))
                available_.push_back({y.color, y.description, static_cast<int16_t>(y.index)});
    }
    const int count = static_cast<int>(available_.size());
    const int r = visibleListRows();
    int max;
    int large;
    if (listStyle_ == 0) {
        // Row style: one yarn per row, with the last page full; 100 yarns in 15 rows give a
        // maximum of 86.
        max = count - r + 1;
        large = r - 1;
    } else {
        // Swatch style: rows of kColumns, with a partial row counting as one.
        max = count / kColumns - r + 1 + (count % kColumns != 0 ? 1 : 0);
        large = static_cast<int>(roundHalfEven(twipsY(picAvailable->height()) / kListRowTwips - 1));
    }
    // Blocked so that setting the range does not trigger a repaint; callers follow with
    // LoadAvailableColorsList.
    const QSignalBlocker quiet(vsbAvailable);
    vsbAvailable->setMinimum(1);
    vsbAvailable->setPageStep(std::max(large, 1));
    // A list that fits keeps the bar at 1 and disables it.
    if (max > 0) {
        vsbAvailable->setMaximum(max);
        vsbAvailable->setEnabled(true);
    } else {
        vsbAvailable->setMaximum(1);
        vsbAvailable->setEnabled(false);
    }
    vsbAvailable->setValue(1);
}

// Only schedules a repaint; paintAvailable draws from available_ and the scroll value.
void PaletteDialog::LoadAvailableColorsList() { picAvailable->update(); }

// Refilters after each search edit while keeping the chosen yarn. Its catalogue number is noted,
// found again in the new list and scrolled into view; the selection is cleared when the filter
// hides it.
void PaletteDialog::searchYarns() {
    const int count = static_cast<int>(available_.size());
    const int yarn = selectedCatalogue_ >= 1 && selectedCatalogue_ <= count
                         ? available_[static_cast<size_t>(selectedCatalogue_ - 1)].catalogueIndex
                         : 0;
    BuildAvailableList();
    int entry = 0;
    for (size_t i = 0; i < available_.size(); ++i)
        if (yarn > 0 && available_[i].catalogueIndex == yarn) entry = static_cast<int>(i) + 1;
    SelectCatalogueEntry(entry);
    showCatalogueEntry(entry);
    LoadAvailableColorsList();
    updateReplaceEnabled();
}

// Escape with text clears the search instead of closing the dialog, and an empty box lets Escape
// through. Enter moves the focus to the list rather than pressing Close.
bool PaletteDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtSearch && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Escape && !txtSearch->text().isEmpty()) {
            txtSearch->clear();
            return true;
        }
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            picAvailable->setFocus(Qt::OtherFocusReason);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Draws the visible part of the list from the scroll value v, which is the top row.
void PaletteDialog::paintAvailable(QPainter& p) {
    p.fillRect(picAvailable->rect(), Qt::white);
    const int count = static_cast<int>(available_.size());
    const int v = vsbAvailable->value();
    const double rowTwips = kListRowTwips;
    // One extra row, so a partly shown last row is drawn.
    const int rows = visibleListRows() + 1;
    const int listRight = picAvailable->width() - vsbAvailable->width();
    if (listStyle_ == 0) {
        const QFontMetrics fm(p.font());
        // Centres the text's height within the row.
        const int textOffset = pixelsY((rowTwips - twipsY(fm.height())) / 2);
        for (int row = 1; row <= rows; ++row) {
            // Row r shows yarn r + v - 1, so with v at 4, row 1 is yarn 4.
            const int index = row + v - 1;
            if (index < 1 || index > count) break;
            const AvailableItem& item = available_[static_cast<size_t>(index - 1)];
            const int top = pixelsY((row - 1) * rowTwips);
            const int bottom = pixelsY(row * rowTwips);
            // The swatch fills the first 600 twips, and the text starts at 620.
            const QRect swatch(pixelsX(1), top, pixelsX(600) - pixelsX(1), bottom - top);
            p.fillRect(swatch, qcolour(item.color));
            p.setPen(Qt::black);
            p.setBrush(Qt::NoBrush);
            p.drawRect(swatch.adjusted(0, 0, -1, -1));
            const bool highlighted = index == selectedCatalogue_;
            // Only the text part is highlighted, so the swatch keeps its colour.
            if (highlighted)
                p.fillRect(QRect(pixelsX(600), top, listRight - pixelsX(600), bottom - top),
                           palette().color(QPalette::Highlight));
            p.setPen(highlighted ? palette().color(QPalette::HighlightedText) : palette().color(QPalette::Text));
            p.drawText(QPoint(pixelsX(620), top + textOffset + fm.ascent()), fromAnsi(item.description) + u' ');
        }
    } else {
        const double swatchTwips = (twipsX(picAvailable->width()) - twipsX(vsbAvailable->width())) / kColumns;
        for (int row = 1; row <= rows; ++row) {
            for (int column = 1; column <= kColumns; ++column) {
                // Row r, column c shows kColumns times (v + r - 2) plus c; with v at 1, row 1
                // holds yarns 1 to kColumns.
                const int index = kColumns * (v + row - 2) + column;
                // Slots past the last yarn stay white.
                if (index < 1 || index > count) continue;
                const int left = pixelsX((column - 1) * swatchTwips);
                const int right = pixelsX(column * swatchTwips);
                const int top = pixelsY((row - 1) * rowTwips);
                const int bottom = pixelsY(row * rowTwips);
                const QRect swatch(left, top, right - left, bottom - top);
                p.fillRect(swatch, qcolour(available_[static_cast<size_t>(index - 1)].color));
                p.setPen(Qt::black);
                p.setBrush(Qt::NoBrush);
                p.drawRect(swatch.adjusted(0, 0, -1, -1));
            }
        }
    }
    if (picAvailable->hasFocus()) {
        // Around the current yarn where it shows, else around the list.
        const int current = currentCatalogueEntry();
        // The screen row of the current yarn, with 1 at the top; it is out of view when outside 1
        // to visibleListRows.
        const int row = listStyle_ == 0 ? current - v + 1 : (current - 1) / kColumns - v + 2;
        QRect frame(0, 0, listRight, picAvailable->height());
        // Without a current yarn in view, the frame goes round the whole list.
        if (current > 0 && row >= 1 && row <= visibleListRows()) {
            const int top = pixelsY((row - 1) * rowTwips), bottom = pixelsY(row * rowTwips);
            if (listStyle_ == 0) {
                frame = QRect(0, top, listRight, bottom - top);
            } else {
                const double swatchTwips = (twipsX(picAvailable->width()) - twipsX(vsbAvailable->width())) / kColumns;
                const int column = (current - 1) % kColumns + 1;
                const int left = pixelsX((column - 1) * swatchTwips), right = pixelsX(column * swatchTwips);
                frame = QRect(left, top, right - left, bottom - top);
            }
        }
        drawFocusFrame(p, frame.adjusted(2, 2, -3, -3));
    }
}

// The yarn the keys act on: the selection if valid, otherwise the first yarn shown at the top.
int PaletteDialog::currentCatalogueEntry() const {
    const int count = static_cast<int>(available_.size());
    if (selectedCatalogue_ >= 1 && selectedCatalogue_ <= count) return selectedCatalogue_;
    if (count < 1) return 0;
    const int v = vsbAvailable->value();
    // Row style gives yarn v; swatch style gives the first yarn of row v.
    return std::clamp(listStyle_ == 0 ? v : kColumns * (v - 1) + 1, 1, count);
}

// Scrolls only when the yarn's row is outside the view; row 20 with 15 rows shown and v at 1 gives
// v 6.
void PaletteDialog::showCatalogueEntry(int index) {
    if (index < 1) return;
    const int row = listStyle_ == 0 ? index : (index - 1) / kColumns + 1;
    const int rows = std::max(1, visibleListRows());
    int value = vsbAvailable->value();
    if (row < value) value = row;
    else if (row > value + rows - 1) value = row - rows + 1;
    vsbAvailable->setValue(std::clamp(value, vsbAvailable->minimum(), vsbAvailable->maximum()));
}

// Keys move through the list as they do in the grid, with a swatch row being kColumns yarns and a
// page being the bar's page step in rows.
bool PaletteDialog::availableKey(QKeyEvent* e) {
    const int count = static_cast<int>(available_.size());
    const int from = currentCatalogueEntry();
    if (count < 1 || from < 1) return false;
    const bool swatches = listStyle_ != 0;
    const int perRow = swatches ? kColumns : 1;
    const int page = std::max(1, vsbAvailable->pageStep()) * perRow;
    const std::optional<int> to = listKeyTarget(e->key(), from, count, perRow, page);
    if (!to) return false;
    showCatalogueEntry(*to);
    SelectCatalogueEntry(*to);
    // Repaints the new highlight and updates Replace.
    LoadAvailableColorsList();
    updateReplaceEnabled();
    return true;
}

// Pixel to a 1-based list position. The result can lie outside the list, which
// SelectCatalogueEntry turns into no selection.
int PaletteDialog::catalogueIndexAt(QPoint pixel) const {
    const int32_t y = static_cast<int32_t>(roundHalfEven(twipsY(pixel.y())));
    const int row = y / kListRowTwips + 1;
    const int v = vsbAvailable->value();
    // Row style: row 2 with v at 4 is yarn 5.
    if (listStyle_ == 0) return row + v - 1;
    const int32_t x = static_cast<int32_t>(roundHalfEven(twipsX(pixel.x())));
    const int32_t width = static_cast<int32_t>(
        roundHalfEven((twipsX(picAvailable->width()) - twipsX(vsbAvailable->width())) / kColumns));
    if (width <= 0) return 0;
    const int column = x / width + 1;
    return kColumns * (v + row - 2) + column;
}

// Out-of-range positions clear the selection, and Add follows it.
void PaletteDialog::SelectCatalogueEntry(int index) {
    selectedCatalogue_ = index > static_cast<int>(available_.size()) || index <= 0 ? 0 : index;
    cmdAdd->setEnabled(selectedCatalogue_ != 0);
}

// Every press selects the yarn under the pointer, or none; only a left press can start a drag.
void PaletteDialog::availablePress(QMouseEvent* e) {
    SelectCatalogueEntry(catalogueIndexAt(e->position().toPoint()));
    LoadAvailableColorsList();
    updateReplaceEnabled();
    pressed_ = e->button() == Qt::LeftButton;
    pressAt_ = e->position().toPoint();
    drag_ = Drag::None;
}

void PaletteDialog::availableMove(QMouseEvent* e) {
    if (e->buttons() & Qt::LeftButton) {
        // Unlike a grid drag, a list drag starts without a selected yarn; dragRelease checks the
        // Add and Replace buttons before acting.
        if (drag_ == Drag::None && pressed_ && e->position().toPoint() != pressAt_) {
            drag_ = Drag::FromList;
            overGrid_ = false;
            setDragIcon(QStringLiteral("DRAG"));
        }
        if (drag_ != Drag::None) dragMove(e->globalPosition().toPoint());
        return;
    }
    QString tip;
    // Only swatches get a tool tip, since rows already show their descriptions; otherwise the tip
    // is cleared.
    if (listStyle_ == 1) {
        const int index = catalogueIndexAt(e->position().toPoint());
        if (index >= 1 && index <= static_cast<int>(available_.size()))
            tip = u' ' + fromAnsi(available_[static_cast<size_t>(index - 1)].description) + u' ';
    }
    picAvailable->setToolTip(tip);
}

// ---------------------------------------------------------------- dragging

void PaletteDialog::setDragIcon(const QString& key) {
    // One override cursor is pushed for a whole drag: the first icon pushes it, later ones change
    // it, and the empty key pops it. dragIcon_ is empty while none is pushed, and clearing then
    // does nothing.
    if (key == dragIcon_) return;
    if (dragIcon_.isEmpty()) QApplication::setOverrideCursor(dragIconCursor(key));
    else if (key.isEmpty()) QApplication::restoreOverrideCursor();
    else QApplication::changeOverrideCursor(dragIconCursor(key));
    dragIcon_ = key;
}

// Updates the cursor as the pointer moves and, for a list drag, the drop target too.
void PaletteDialog::dragMove(QPoint globalPos) {
    // The grid counts when the pointer is over picPalette, its holder or anything inside the
    // holder.
    QWidget* under = childAt(mapFromGlobal(globalPos));
    const bool onGrid = under && (under == picPalette || picPaletteHolder->isAncestorOf(under) ||
                                  under == picPaletteHolder);
    if (drag_ == Drag::FromList) {
        if (onGrid) {
            int index = paletteIndexAt(picPalette->mapFromGlobal(globalPos));
            if (index > pattern_.Pal.GetEntriesCount() || index < 1) index = 0;
            // Over the grid, the entry under the pointer becomes the selection, or none over an
            // empty slot. The frame marks the target, and Replace's enabled state, checked at the
            // drop, follows it.
            if (index != selected_) SelectPaletteEntry(index);
        }
        // The icon changes only when the pointer crosses into or out of the grid.
        if (onGrid != overGrid_) setDragIcon(onGrid ? QStringLiteral("DROP") : QStringLiteral("DRAG"));
        overGrid_ = onGrid;
    } else if (drag_ == Drag::FromGrid) {
        // A grid drag shows the drop icon over the grid, for merging, and the remove icon
        // elsewhere.
        setDragIcon(onGrid ? QStringLiteral("DROP") : QStringLiteral("REMOVE"));
    }
}

// Ends any drag and acts on where it was dropped. A yarn on an empty slot is added, and on an
// entry it replaces that entry. An entry dropped on the list is removed, and on another entry it
// is merged with it.
void PaletteDialog::dragRelease(QPoint globalPos) {
    // The state is reset and the cursor restored first, so a drop that does nothing or raises a
    // message leaves no drag behind.
    const Drag drag = drag_;
    drag_ = Drag::None;
    pressed_ = false;
    overGrid_ = false;
    setDragIcon(QString());
    // A press and release with no move is a plain click.
    if (drag == Drag::None) return;
    QWidget* under = childAt(mapFromGlobal(globalPos));
    const bool onGrid = under && (under == picPalette || picPaletteHolder->isAncestorOf(under) ||
                                  under == picPaletteHolder);
    const bool onList = under && (under == picAvailable || picAvailable->isAncestorOf(under));
    const int count = pattern_.Pal.GetEntriesCount();
    if (drag == Drag::FromList && onGrid) {
        const int index = paletteIndexAt(picPalette->mapFromGlobal(globalPos));
        // A slot past the last entry adds the yarn, if one is selected.
        if ((index < 1 || index > count) && cmdAdd->isEnabled()) {
            addYarn();
        } else if (index >= 1 && index <= count && cmdReplaceColor->isEnabled()) {
            // replaceColor works on selected_, so the drop target is made the selection.
            selected_ = index;
            replaceColor();
        }
    } else if (drag == Drag::FromGrid && onList) {
        if (cmdRemoveColor->isEnabled()) removeColor();
    } else if (drag == Drag::FromGrid && onGrid) {
        // mergeInto ignores a drop on the dragged entry itself or outside the entries.
        mergeInto(paletteIndexAt(picPalette->mapFromGlobal(globalPos)));
    }
}

// ---------------------------------------------------------------- commands

void PaletteDialog::addYarn() {
    // Appends the selected yarn as a new entry and names its line in the palette; the new entry is
    // not selected.
    if (selectedCatalogue_ == 0) return;
    // The palette holds at most kMaxColours entries.
    if (pattern_.Pal.GetEntriesCount() >= kMaxColours) {
        messages().show("Patterns can only contain " + std::to_string(kMaxColours) + " colors.", {},
                        MsgIcon::None, MsgButtons::Ok);
        return;
    }
    const AvailableItem& item = available_[static_cast<size_t>(selectedCatalogue_ - 1)];
    pattern_.Pal.AddPaletteEntry(item.color, item.description, -1, true);
    nameYarnLine(cmbCategory->currentData().toInt());
    BuildDisplayGrid();
}

// Records the line's description, with trailing spaces removed, under number 1 through
// SetManuDesc; a number outside the catalogue is ignored.
void PaletteDialog::nameYarnLine(int family) {
    if (family < 1 || family > catalogue_.GetManuCount()) return;
    pattern_.Pal.SetManuDesc(1, trimTrailingSpaces(catalogue_.GetManuDesc(static_cast<int16_t>(family))));
}

// Gives the selected entry the selected yarn's colour and description, asking first when the
// pattern has stitches in that entry.
void PaletteDialog::replaceColor() {
    if (selected_ == 0) return;
    BusyPointer busy;
    const int32_t n = pattern_.GetPaletteStitchCount(selected_);
    if (n > 0) {
        const MsgAnswer a = messages().show("The Floss you are about to change the color of " + std::to_string(n) +
                                                " stitches in your current pattern.  \n\nDo you wish to continue?",
                                            "Replace Floss Color", MsgIcon::Question, MsgButtons::OkCancel);
        // Any answer other than OK cancels.
        if (a != MsgAnswer::Ok) return;
    }
    // Without a selected yarn there is nothing to put in.
    if (selectedCatalogue_ != 0) {
        const AvailableItem& item = available_[static_cast<size_t>(selectedCatalogue_ - 1)];
        // The box gets the new description first, so the next StoreEntryEdits does not write the
        // old one back.
        txtFlossDescription->setText(fromAnsi(item.description));
        pattern_.Pal.ChangePaletteEntry(static_cast<int16_t>(selected_), item.color, item.description, -1);
        nameYarnLine(cmbCategory->currentData().toInt());
        BuildDisplayGrid();
        changed_ = true;
    }
}

// Deletes the selected entry and its stitches from the pattern, asking first when it has any, then
// clears the selection.
void PaletteDialog::removeColor() {
    if (selected_ == 0) return;
    BusyPointer busy;
    // The last remaining entry is kept.
    if (pattern_.Pal.GetEntriesCount() <= 1) {
        messages().show("Your palette must contain at least one color", "Remove Floss", MsgIcon::Information,
                        MsgButtons::Ok);
        return;
    }
    // The counts are refreshed before the entry's stitch count is read.
    pattern_.CountStitches();
    const auto n = static_cast<int64_t>(pattern_.GetColorCount(2, selected_));
    if (n > 0) {
        const MsgAnswer a = messages().show(
            "The Floss you are about to remove has " + std::to_string(n) +
                " stitches in your current pattern.  Removing this color will remove all stitches of this color "
                "in your current pattern.\n\nDo you wish to remove this color?",
            "Remove Floss", MsgIcon::Question, MsgButtons::YesNo);
        // Only No cancels; any other answer goes on to remove.
        if (a == MsgAnswer::No) return;
    }
    pattern_.RemoveColor(selected_);
    BuildDisplayGrid();
    // Deselects without storing edits, since the widgets held the removed entry's values.
    SelectPaletteEntry(0);
    // Entry 1 exists, because at least one entry was kept.
    if (hooks_.setCurrentColour) hooks_.setCurrentColour(1);
    changed_ = true;
}

// Merges the drop target with the dragged entry source: ReplaceInPalette passes both to
// pattern_.ChangeColor and then removes target, after a question when target has stitches.
void PaletteDialog::mergeInto(int target) {
    const int source = selected_;
    const int count = pattern_.Pal.GetEntriesCount();
    // Nothing to merge for a slot outside the entries, for no selection, or for a drop on the
    // entry itself.
    if (target < 1 || target > count || source == 0 || target == source) return;
    {
        // The busy pointer is scoped to the count and the question, and ends before
        // ReplaceInPalette.
        BusyPointer busy;
        pattern_.CountStitches();
        const auto n = static_cast<int64_t>(pattern_.GetColorCount(2, target));
        if (n > 0) {
            const MsgAnswer a =
                messages().show("The Floss you are about to change the color of " + std::to_string(n) +
                                    " stitches in your current pattern.  \n\nDo you wish to continue?",
                                "Replace Floss Color", MsgIcon::Question, MsgButtons::YesNo);
            if (a == MsgAnswer::No) return;
        }
    }
    ReplaceInPalette(target, source);
}

// Removing target shifts later entries down by one, so source is reselected at source - 1 when
// target came before it; source 5 and target 2 leave source at 4.
void PaletteDialog::ReplaceInPalette(int target, int source) {
    pattern_.ChangeColor(static_cast<uint8_t>(target), static_cast<uint8_t>(source));
    // removeColor works on selected_, so target is selected first.
    SelectPaletteEntry(target);
    removeColor();
    SelectPaletteEntry(target < source ? source - 1 : source);
}

// Lets the user pick any colour, adds it as an entry with no description, and selects it for
// naming.
void PaletteDialog::createColour() {
    const int32_t previous = selected_ != 0 ? pattern_.Pal.GetFlossRGB(selected_) : 0;
    // Kept across openings during the run, so the chooser starts from the last colour picked, or
    // else from the selected entry's colour.
    static int32_t lastChosen = 0;
    const std::optional<int32_t> colour =
        modalHooks().chooseColour(this, lastChosen != 0 ? lastChosen : previous, QStringLiteral("Color"));
    if (!colour) return;
    lastChosen = *colour;
    const int before = pattern_.Pal.GetEntriesCount();
    const int wasSelected = selected_;
    // The dialog keeps the palette to its 100 colours; a full palette takes no more.
    if (before < kMaxColours) pattern_.Pal.AddPaletteEntry(*colour, std::string(), -1, false);
    BuildDisplayGrid();
    // A new entry is the last one; a full palette keeps the old selection.
    if (pattern_.Pal.GetEntriesCount() > before) SelectPaletteEntry(pattern_.Pal.GetEntriesCount());
    else SelectPaletteEntry(wasSelected);
    // Enabled only when an entry is selected; the placeholder is selected so typing replaces it.
    if (txtFlossDescription->isEnabled()) {
        if (txtFlossDescription->text().isEmpty()) txtFlossDescription->setText(QStringLiteral("<Enter Description>"));
        txtFlossDescription->setFocus(Qt::OtherFocusReason);
        txtFlossDescription->selectAll();
    }
}

// Opens the matching dialog for the current line and, if the matches are applied, rewrites the
// entries with them and names the chosen line.
void PaletteDialog::matchToAnotherLine() {
    // Edits are stored first, so the match dialog sees them.
    StoreEntryEdits();
    PaletteMatchDialog match(pattern_.Pal, catalogue_, static_cast<int16_t>(cmbCategory->currentData().toInt()), this);
    modalHooks().runDialog(match);
    if (!match.applied()) return;
    const int keep = selected_;
    // Deselected so the widgets' old values are not stored over the matched entries; reselecting
    // keep afterwards stores nothing, because selected_ is 0 by then.
    SelectPaletteEntry(0);
    ApplyPaletteMatch(pattern_.Pal, match.matches(),
                      trimTrailingSpaces(catalogue_.GetManuDesc(match.line())));
    BuildDisplayGrid();
    SelectPaletteEntry(keep);
    changed_ = true;
}

// ---------------------------------------------------------------- closing

void PaletteDialog::pressClose() {
    // Keeps the last edits before the main window's palette strip is drawn.
    StoreEntryEdits();
    if (hooks_.drawPaletteStrip) hooks_.drawPaletteStrip();
    accept();
}

// QDialog's accept and reject, the Escape key and the close button all end here, so every close
// runs finishClosing.
void PaletteDialog::done(int result) {
    finishClosing();
    QDialog::done(result);
}

// Runs once per dialog, from done or from the destructor.
void PaletteDialog::finishClosing() {
    if (closed_) return;
    closed_ = true;
    // Restores the cursor if a drag was under way.
    setDragIcon(QString());
    if (hooks_.drawPaletteStrip) hooks_.drawPaletteStrip();
    if (changed_) {
        // Hidden, and its pending events processed, before the deferral ends and the whole grid is
        // repainted for the changes.
        hide();
        QCoreApplication::processEvents();
        if (hooks_.setDeferRepaints) hooks_.setDeferRepaints(false);
        if (hooks_.repaintWholeGrid) hooks_.repaintWholeGrid();
    } else if (hooks_.setDeferRepaints) {
        hooks_.setDeferRepaints(false);
    }
    // Closes the snapshot opened in the constructor.
    undo_.CommitUndo();
}

}  // namespace gemo
