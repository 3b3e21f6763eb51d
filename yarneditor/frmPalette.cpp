/*
 * Edits a colour catalogue through a combo box of yarn lists, a searchable drawn list of the
 * chosen list's yarns, a detail panel for the selected yarn, and commands that open the yarn and
 * list dialogs. items_ holds the yarns now shown, rebuilt from the catalogue and filtered by the
 * search text. selected_ is a 1-based number into items_, with 0 for none. Most commands change
 * the catalogue, rebuild items_, then reselect. Combo box changes go through chooseYarnList, with
 * signals blocked wherever the box is filled or renumbered, so that each change is handled once.
 */
#include "yarneditor/frmPalette.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>

#include "app/AnsiText.h"
#include "app/CenterForm.h"
#include "catalogue/AvailColors.h"
#include "model/Colour.h"
#include "model/FileIO.h"
#include "model/Messages.h"
#include "model/Rounding.h"
#include "app/BusyPointer.h"
#include "yarneditor/ColourBox.h"
#include "yarneditor/YarnListSurface.h"
#include "yarneditor/frmFlossEntryMaint.h"
#include "yarneditor/frmMessage.h"
#include "yarneditor/frmNewList.h"

namespace gemo {

namespace {

constexpr double kListWidthTwips = 4800;
constexpr double kListHeightTwips = 3900;  // twelve rows

const char* const kSaveWarning =
    "You are about to save all of your changes to the floss file.\n\n"
    "We suggest that you make a copy of this file for your own backup purposes after you are finished.\n\n";

const std::string kIncompleteQuestion = "The floss file could not be read completely when Skeinwright started:\n\n";
const char* const kIncompleteQuestionEnd =
    "\n\nSaving replaces it with only the yarn lists and yarns shown here; whatever else it holds is lost."
    "\n\nSave over it anyway?";

// QString::toStdString yields UTF-8; this is used where a prompt built as a QString must become a
// std::string.
std::string utf8(const QString& s) { return s.toStdString(); }

}  // namespace

frmPalette::frmPalette(AvailColors& catalogue, ModalRunner run, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      catalogue_(catalogue), run_(std::move(run)) {
    // Widgets are made first, since every later step reads or fills them. selectItem(0) blanks the
    // details and disables Change and Remove before any list exists.
    buildWindow();
    selectItem(0);
    setListStyle(StyleColoursAndDescriptions);
    // A catalogue that throws while its lists are read still leaves a usable window: the warning
    // is shown, and the commands below are set from whatever the box then holds.
    try {
        LoadCategories();
    } catch (const std::exception& e) {
        showWarning(e.what());
    }
    updateListCommands();
    adjustSize();  // the layout's fixed size, so the window is centred at its real size
    CenterForm(this, CenterOnScreen);
}

void frmPalette::buildWindow() {
    setWindowTitle(QStringLiteral("Vaduded Erazer Skeinwright"));

    auto* categoryCaption = new QLabel(tr("Yarn List:"), this);
    cmbCategory_ = new QComboBox(this);
    cmbCategory_->setMinimumContentsLength(25);
    categoryCaption->setBuddy(cmbCategory_);
    cmdDeleteList_ = new QPushButton(tr("Delete List"), this);
    cmdNewList_ = new QPushButton(tr("Create New List"), this);
    // currentIndexChanged passes the new combo index, which chooseYarnList turns into the list
    // number stored as item data.
    connect(cmbCategory_, &QComboBox::currentIndexChanged, this, &frmPalette::chooseYarnList);
    connect(cmdDeleteList_, &QPushButton::clicked, this, &frmPalette::deleteList);
    connect(cmdNewList_, &QPushButton::clicked, this, &frmPalette::createNewList);
    auto* top = new QHBoxLayout;
    top->addWidget(categoryCaption);
    top->addWidget(cmbCategory_);
    top->addStretch();
    top->addWidget(cmdDeleteList_);
    top->addWidget(cmdNewList_);

    auto* available = new QGroupBox(tr("Available Colors:"), this);
    txtSearch_ = new QLineEdit(available);
    txtSearch_->setPlaceholderText(tr("Search by number or name"));
    txtSearch_->setClearButtonEnabled(true);
    // The filter lets Escape and Enter be handled before the line edit sees them.
    txtSearch_->installEventFilter(this);
    connect(txtSearch_, &QLineEdit::textChanged, this, &frmPalette::searchChanged);
    auto* find = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F), this);
    connect(find, &QShortcut::activated, this, [this] {
        txtSearch_->setFocus(Qt::ShortcutFocusReason);
        txtSearch_->selectAll();
    });
    picAvailable_ = new YarnListSurface(available);
    // The list's size is set in twips and turned into pixels with the surface's own scale. At 15
    // twips per pixel, for example, 4800 by 3900 twips gives 320 by 260 pixels.
    const double tppX = picAvailable_->twipsPerPixelX(), tppY = picAvailable_->twipsPerPixelY();
    picAvailable_->setFixedSize(static_cast<int>(roundHalfEven(kListWidthTwips / tppX)),
                                static_cast<int>(roundHalfEven(kListHeightTwips / tppY)));
    connect(picAvailable_, &YarnListSurface::pressedAt, this, &frmPalette::listPressedAt);
    connect(picAvailable_, &YarnListSurface::hoveredAt, this, &frmPalette::listHoveredAt);
    // Keyboard choices in the list scroll first and then select, so the chosen item is in view
    // when redrawn.
    connect(picAvailable_, &YarnListSurface::keyChose, this, [this](int item) {
        scrollToItem(item);
        selectItem(item);
    });
    auto* styleCaption = new QLabel(tr("List Style:"), available);
    cmbListStyle_ = new QComboBox(available);
    cmbListStyle_->addItem(tr("Colors & Descriptions"), StyleColoursAndDescriptions);
    cmbListStyle_->addItem(tr("Colors Only"), StyleColoursOnly);
    styleCaption->setBuddy(cmbListStyle_);
    connect(cmbListStyle_, &QComboBox::currentIndexChanged, this,
            [this](int index) { setListStyle(cmbListStyle_->itemData(index).toInt()); });
    auto* styleRow = new QHBoxLayout;
    styleRow->addWidget(styleCaption);
    styleRow->addWidget(cmbListStyle_);
    styleRow->addStretch();
    auto* availableLayout = new QVBoxLayout(available);
    availableLayout->addWidget(txtSearch_);
    availableLayout->addWidget(picAvailable_);
    availableLayout->addLayout(styleRow);

    auto* details = new QGroupBox(this);
    auto* descCaption = new QLabel(tr("Description:"), details);
    lblFlossDescription_ = new QLabel(details);
    lblFlossDescription_->setTextFormat(Qt::PlainText);
    lblFlossDescription_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    lblFlossDescription_->setMinimumWidth(200);
    auto* colourCaption = new QLabel(tr("The Color:"), details);
    picColor_ = new ColourBox(details);
    picColor_->setFixedSize(72, 48);
    lblRed_ = new QLabel(details);
    lblGreen_ = new QLabel(details);
    lblBlue_ = new QLabel(details);
    auto* components = new QVBoxLayout;
    for (QLabel* label : {lblRed_, lblGreen_, lblBlue_}) components->addWidget(label);
    auto* colourRow = new QHBoxLayout;
    colourRow->addWidget(picColor_);
    colourRow->addLayout(components);
    colourRow->addStretch();
    auto* detailsLayout = new QVBoxLayout(details);
    detailsLayout->addWidget(descCaption);
    detailsLayout->addWidget(lblFlossDescription_);
    detailsLayout->addSpacing(6);
    detailsLayout->addWidget(colourCaption);
    detailsLayout->addLayout(colourRow);

    cmdNew_ = new QPushButton(tr("New Yarn"), this);
    cmdChange_ = new QPushButton(tr("Change"), this);
    cmdRemove_ = new QPushButton(tr("Remove"), this);
    cmdOK_ = new QPushButton(tr("Close"), this);
    connect(cmdNew_, &QPushButton::clicked, this, &frmPalette::newYarn);
    connect(cmdChange_, &QPushButton::clicked, this, &frmPalette::changeYarn);
    connect(cmdRemove_, &QPushButton::clicked, this, &frmPalette::removeYarn);
    connect(cmdOK_, &QPushButton::clicked, this, &frmPalette::closeEditor);
    auto* yarnButtons = new QHBoxLayout;
    yarnButtons->addWidget(cmdNew_);
    yarnButtons->addWidget(cmdChange_);
    yarnButtons->addWidget(cmdRemove_);

    auto* side = new QVBoxLayout;
    side->addWidget(details);
    side->addLayout(yarnButtons);
    side->addStretch();
    auto* closeRow = new QHBoxLayout;
    closeRow->addStretch();
    closeRow->addWidget(cmdOK_);
    side->addLayout(closeRow);

    auto* middle = new QHBoxLayout;
    middle->addWidget(available);
    middle->addLayout(side);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(middle);
    // SetFixedSize makes the window as large as its contents require and not resizable.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void frmPalette::LoadCategories() {
    // Signals are blocked so that clear and addItem do not call chooseYarnList once per change;
    // showCategory then chooses the first list once.
    const QSignalBlocker blocker(cmbCategory_);
    cmbCategory_->clear();
    // A catalogue that failed to load has no names, whatever its count says.
    const int count = std::min<int>(catalogue_.GetManuCount(), static_cast<int>(catalogue_.manufacturerNames().size()));
    // List numbers start at 1 while combo indexes start at 0. With three lists, numbers 1, 2 and 3
    // are stored as data at indexes 0, 1 and 2.
    for (int16_t manu = 1; manu <= count; ++manu)
        cmbCategory_->addItem(fromAnsi(catalogue_.GetManuDesc(manu)), int(manu));
    if (cmbCategory_->count() > 0) showCategory(0);
    updateListCommands();
}

void frmPalette::showCategory(int comboIndex) {
    {
        // The inner scope ends the block before chooseYarnList runs. Calling it directly reloads
        // the list even when the index did not change, which would emit no signal.
        const QSignalBlocker blocker(cmbCategory_);
        cmbCategory_->setCurrentIndex(comboIndex);
    }
    chooseYarnList(comboIndex);
}

void frmPalette::chooseYarnList(int comboIndex) {
    // Returns on -1, which the box reports when it becomes empty.
    if (comboIndex < 0 || comboIndex >= cmbCategory_->count()) return;
    const BusyPointer busy;
    const auto manu = static_cast<int16_t>(cmbCategory_->itemData(comboIndex).toInt());
    catalogue_.SetActiveManufacturer(manu);
    // The selection is cleared before the rebuild, so an item number from the previous list never
    // points past the end of the new one while the list is redrawn.
    selectItem(0);
    catalogue_.SortByCategory(manu);
    rebuildList();
}

void frmPalette::setListStyle(int style) {
    // Any value other than colours-only falls back to colours with descriptions.
    style_ = style == StyleColoursOnly ? StyleColoursOnly : StyleColoursAndDescriptions;
    {
        // Blocked so that setting the box does not call setListStyle again through its own signal.
        const QSignalBlocker blocker(cmbListStyle_);
        cmbListStyle_->setCurrentIndex(cmbListStyle_->findData(style_));
    }
    // The scroll bar counts rows, which differ between the styles.
    rebuildList();
}

void frmPalette::rebuildList() {
    items_ = buildYarnItems(catalogue_);
    // The selection is not touched here; callers that rebuild choose it afterwards.
    std::erase_if(items_, [this](const YarnItem& yarn) { return !shownBySearch(yarn.desc); });
    picAvailable_->setScrollRange(scrollRangeFor(style_, static_cast<int>(items_.size()), picAvailable_->heightTwips()));
    redrawList();
}

bool frmPalette::shownBySearch(const std::string& desc) const {
    // The number starts the description, so one test finds both.
    const QString text = txtSearch_->text();
    // This is a plain substring test: the search text may match anywhere in the description, not
    // only at its start.
    return text.isEmpty() || fromAnsi(desc).contains(text, Qt::CaseInsensitive);
}

int frmPalette::itemOfYarn(int catalogueIndex) const {
    for (size_t i = 0; i < items_.size(); ++i)
        if (catalogueIndex > 0 && items_[i].catalogueIndex == catalogueIndex) return static_cast<int>(i) + 1;
    return 0;
}

void frmPalette::searchChanged() {
    // The catalogue index is kept instead of the item number because filtering moves items. A yarn
    // at item 5 may become item 2, or it may drop out and leave nothing selected.
    const int yarn = selected_ >= 1 ? items_[static_cast<size_t>(selected_ - 1)].catalogueIndex : 0;
    rebuildList();
    const int item = itemOfYarn(yarn);
    scrollToItem(item);
    selectItem(item);
}

bool frmPalette::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtSearch_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Escape in an empty box is not taken, so it goes on to the default handling.
        if (key == Qt::Key_Escape && !txtSearch_->text().isEmpty()) {
            txtSearch_->clear();
            // Returning true keeps the key from the line edit.
            return true;
        }
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            picAvailable_->setFocus(Qt::OtherFocusReason);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void frmPalette::redrawList() { picAvailable_->setContent(items_, style_, selected_); }

void frmPalette::selectItem(int item) {
    // Anything outside 1..count becomes 0. With five items, selectItem(7) or selectItem(-1) clears
    // the selection.
    selected_ = item >= 1 && item <= static_cast<int>(items_.size()) ? item : 0;
    showDetails();
    redrawList();
}

void frmPalette::showDetails() {
    const bool any = selected_ > 0;
    cmdChange_->setEnabled(any);
    cmdRemove_->setEnabled(any);
    if (!any) {
        lblFlossDescription_->clear();
        picColor_->setColour(std::nullopt);
        // Back to the bare captions, so no numbers stand beside an empty box.
        lblRed_->setText(tr("R:"));
        lblGreen_->setText(tr("G:"));
        lblBlue_->setText(tr("B:"));
        return;
    }
    const YarnItem& yarn = items_[static_cast<size_t>(selected_ - 1)];
    // A negative colour value is shown as colour 0.
    const int32_t c = yarn.colour < 0 ? 0 : yarn.colour;
    lblFlossDescription_->setText(fromAnsi(yarn.desc));
    picColor_->setColour(QColor(RedOf(c), GreenOf(c), BlueOf(c)));
    lblRed_->setText("R: " + QString::number(RedOf(c)));
    lblGreen_->setText("G: " + QString::number(GreenOf(c)));
    lblBlue_->setText("B: " + QString::number(BlueOf(c)));
}

void frmPalette::updateListCommands() {
    // Yarns and deletions need a yarn list; a yarn added to none would be
    // saved under no name and lost to both programs.
    const bool anyList = cmbCategory_->count() > 0;
    cmdNew_->setEnabled(anyList);
    cmdDeleteList_->setEnabled(anyList);
}

void frmPalette::listPressedAt(double xTwips, double yTwips) {
    // yarnItemAt maps the point, the scroll position and the box width to an item number. Any
    // number it returns outside 1..count clears the selection through selectItem.
    selectItem(yarnItemAt(style_, xTwips, yTwips, picAvailable_->scrollBar()->value(), picAvailable_->boxWidth(),
                          static_cast<int>(items_.size())));
}

void frmPalette::listHoveredAt(double xTwips, double yTwips) {
    const int item = yarnItemAt(style_, xTwips, yTwips, picAvailable_->scrollBar()->value(),
                                picAvailable_->boxWidth(), static_cast<int>(items_.size()));
    // An empty tip hides the tooltip when the pointer is over no item.
    picAvailable_->setToolTip(item > 0 ? fromAnsi(items_[static_cast<size_t>(item - 1)].desc) : QString());
}

void frmPalette::newYarn() {
    if (cmbCategory_->currentIndex() < 0) return;
    frmFlossEntryMaint entry(catalogue_, -1, catalogue_.activeManufacturer(), true, run_, this);
    run_(entry);
    if (entry.Cancel()) return;
    // The new yarn is taken to be the catalogue's last entry, whose index equals the yarn count.
    const int added = catalogue_.GetFlossCount();
    // A new yarn the search would leave out empties the search, so it shows.
    if (const std::string desc = catalogue_.GetFlossDesc(added); !desc.empty() && !shownBySearch(desc))
        txtSearch_->clear();
    // rebuildList returns the scroll bar to the top, so its value is saved and restored to keep
    // the view still.
    const int scrolled = picAvailable_->scrollBar()->value();
    rebuildList();
    picAvailable_->scrollBar()->setValue(scrolled);
    // The new yarn is the list's last; it is selected and shown. A yarn
    // stored without a description is not listed, and the selection stays.
    if (!items_.empty() && items_.back().catalogueIndex == added) {
        const int item = static_cast<int>(items_.size());
        scrollToItem(item);
        selectItem(item);
    } else {
        selectItem(selected_);
    }
}

void frmPalette::changeYarn() {
    if (selected_ < 1) return;
    // Both the item number and the catalogue index are taken before the dialog, since the list is
    // rebuilt after it.
    const int item = selected_;
    const int yarn = items_[static_cast<size_t>(item - 1)].catalogueIndex;
    frmFlossEntryMaint entry(catalogue_, yarn, catalogue_.activeManufacturer(), false, run_, this);
    run_(entry);
    if (entry.Cancel()) return;
    // The list stays where it was: the changed yarn keeps its place. A yarn
    // the list no longer shows leaves its item number selected.
    const int scrolled = picAvailable_->scrollBar()->value();
    rebuildList();
    picAvailable_->scrollBar()->setValue(scrolled);
    const int now = itemOfYarn(yarn);
    selectItem(now > 0 ? now : item);
}

void frmPalette::scrollToItem(int item) {
    QScrollBar* bar = picAvailable_->scrollBar();
    bar->setValue(scrollValueShowing(style_, item, bar->value(), picAvailable_->heightTwips()));
}

void frmPalette::removeYarn() {
    if (selected_ < 1) return;
    if (messages().show("Are you sure you want to remove this floss entry?", "Remove a Floss", MsgIcon::Information,
                        MsgButtons::YesNo) != MsgAnswer::Yes)
        return;
    // The catalogue index, not the item number, names the yarn, since the two differ whenever the
    // list is sorted or filtered.
    catalogue_.RemoveEntry(items_[static_cast<size_t>(selected_ - 1)].catalogueIndex);
    rebuildList();
    // The selection is cleared after the rebuild, so the details panel and buttons reflect the
    // list without the removed yarn.
    selectItem(0);
}

void frmPalette::createNewList() {
    frmNewList newList(this);
    run_(newList);
    if (newList.gblnCancel()) return;
    // The name goes to the catalogue as entered, untrimmed. The catalogue returns the new list's
    // number, which becomes the item's data.
    const int16_t manu = catalogue_.AddManufacturer(toAnsi(newList.txtYarnListName()->text()));
    {
        const QSignalBlocker blocker(cmbCategory_);
        cmbCategory_->addItem(fromAnsi(catalogue_.GetManuDesc(manu)), int(manu));
    }
    // Creating the first list enables New Yarn and Delete List.
    updateListCommands();
    // The new list is the box's last item; showing it makes it the active list and loads its
    // yarns.
    showCategory(cmbCategory_->count() - 1);
}

void frmPalette::deleteList() {
    const int index = cmbCategory_->currentIndex();
    if (index < 0) return;
    // The name without the padding it is stored with.
    QString name = cmbCategory_->itemText(index);
    while (name.endsWith(QLatin1Char(' '))) name.chop(1);
    if (messages().show(utf8("Are you sure you want to delete " + name + " ?"), {}, MsgIcon::None,
                        MsgButtons::YesNo) != MsgAnswer::Yes)
        return;
    const int manu = cmbCategory_->itemData(index).toInt();
    catalogue_.DeleteManufacturer(static_cast<int16_t>(manu));
    {
        // The catalogue moved the later yarn lists down one number; the box
        // follows, so each name stays with its yarns.
        const QSignalBlocker blocker(cmbCategory_);
        // Blocked, because removing the current item would otherwise call chooseYarnList with list
        // numbers not yet shifted.
        cmbCategory_->removeItem(index);
        for (int i = 0; i < cmbCategory_->count(); ++i) {
            const int number = cmbCategory_->itemData(i).toInt();
            // For example, deleting list 2 of lists 1, 2 and 3 leaves data 1 and 3, and 3 becomes
            // 2.
            if (number > manu) cmbCategory_->setItemData(i, number - 1);
        }
    }
    updateListCommands();
    if (cmbCategory_->count() > 0) {
        showCategory(0);
    } else {
        // With no list left, the empty list is drawn and the details are cleared.
        rebuildList();
        selectItem(0);
    }
}

bool frmPalette::closeEditor() {
    // One box, asked straight from the click while this window is the active
    // one, so it stands over it: a message shown first would leave no active
    // window for the question when it closes. The advice to keep a copy leads
    // the question unless it was switched off.
    const std::string advice = isMessageHidden(QStringLiteral("FlossEditSaveWarn")) ? std::string() : kSaveWarning;
    const std::string& file = catalogue_.GetFileName();
    // A file that could not be read whole may hold yarns this window never
    // saw; saving over it needs the user's own choice, and No is the default.
    const bool wouldLoseYarns = !catalogue_.loadedCompletely() && (fileExists(file) || isSpecialFile(file));
    const MsgAnswer answer =
        wouldLoseYarns ? messages().show(advice + kIncompleteQuestion + file + kIncompleteQuestionEnd, "Save Changes",
                                         MsgIcon::Warning, MsgButtons::YesNoDefaultNo)
                       : messages().show(advice + "Save changes to the floss file? \n\n" + file, "Save Changes",
                                         MsgIcon::Information, MsgButtons::YesNo);
    if (answer == MsgAnswer::Yes) {
        // A nonzero result from SaveToFile counts as failure. An exception is turned into -1, so
        // both take the same path.
        int16_t result = 0;
        try {
            const BusyPointer busy;
            std::string name;
            result = catalogue_.SaveToFile(name);
        } catch (const std::exception& e) {
            showWarning(e.what());
            result = -1;
        }
        // The save has shown what went wrong; staying open keeps the changes,
        // and "Close" answered with No still leaves without saving.
        if (result != 0) return false;
    }
    // Set before close() so that closeEvent accepts this one request.
    closing_ = true;
    close();
    return true;
}

void frmPalette::closeEvent(QCloseEvent* event) {
    // Every other close request, such as one from the system, is ignored, and the window stays
    // open.
    if (closing_)
        event->accept();
    else
        event->ignore();
}

}  // namespace gemo
