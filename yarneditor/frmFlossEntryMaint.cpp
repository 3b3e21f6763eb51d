/*
 * Edits one catalogue yarn. The description and colour are gathered in the dialog and written to
 * the catalogue only when OK passes its check. With a positive flossId the fields start from that
 * yarn's stored values. The colour lives in red_, green_ and blue_ and changes only through the
 * frmColors picker, run by the injected ModalRunner. colourShown_ decides whether showColour
 * paints that colour or leaves the box blank.
 */
#include "yarneditor/frmFlossEntryMaint.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "app/AnsiText.h"
#include "app/CenterForm.h"
#include "catalogue/AvailColors.h"
#include "model/BinaryIO.h"
#include "model/Messages.h"
#include "yarneditor/ColourBox.h"
#include "yarneditor/frmColors.h"

namespace gemo {

frmFlossEntryMaint::frmFlossEntryMaint(AvailColors& catalogue, int flossId, int whichManu, bool noOriginal,
                                       ModalRunner run, QWidget* parent)
    : QDialog(parent), catalogue_(catalogue), flossId_(flossId), whichManu_(whichManu),
      noOriginal_(noOriginal), run_(std::move(run)) {
    setWindowTitle(tr("Change Yarn"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto* descCaption = new QLabel(tr("Description:"), this);
    txtFlossDescription_ = new QLineEdit(this);
    txtFlossDescription_->setMinimumWidth(220);
    // Routes the box's events through eventFilter below, which selects its text when it gains
    // focus.
    txtFlossDescription_->installEventFilter(this);
    descCaption->setBuddy(txtFlossDescription_);

    auto* colourCaption = new QLabel(tr("The Color:"), this);
    picColor_ = new ColourBox(this);
    picColor_->setFixedSize(64, 40);
    lblRed_ = new QLabel(this);
    lblGreen_ = new QLabel(this);
    lblBlue_ = new QLabel(this);
    auto* components = new QVBoxLayout;
    for (QLabel* label : {lblRed_, lblGreen_, lblBlue_}) {
        label->setMinimumWidth(60);
        components->addWidget(label);
    }
    auto* colourRow = new QHBoxLayout;
    colourRow->addWidget(picColor_);
    colourRow->addLayout(components);
    colourRow->addStretch();

    auto* changeColor = new QPushButton(tr("&Change Color"), this);
    auto* okButton = new QPushButton(tr("OK"), this);
    auto* cancelButton = new QPushButton(tr("Cancel"), this);
    okButton->setDefault(true);
    connect(changeColor, &QPushButton::clicked, this, &frmFlossEntryMaint::changeColor);
    connect(okButton, &QPushButton::clicked, this, &frmFlossEntryMaint::ok);
    connect(cancelButton, &QPushButton::clicked, this, &frmFlossEntryMaint::cancel);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);
    buttons->addStretch();
    buttons->addWidget(changeColor);

    auto* fields = new QVBoxLayout;
    fields->addWidget(descCaption);
    fields->addWidget(txtFlossDescription_);
    fields->addSpacing(8);
    fields->addWidget(colourCaption);
    fields->addLayout(colourRow);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(fields, 1);
    layout->addSpacing(12);
    layout->addLayout(buttons);

    // A flossId_ above 0 loads that yarn. noOriginal_ does not affect loading; it only decides
    // whether OK adds or modifies and whether the picker shows an original.
    if (flossId_ > 0) {
        red_ = catalogue_.GetFlossRed(flossId_);
        green_ = catalogue_.GetFlossGreen(flossId_);
        blue_ = catalogue_.GetFlossBlue(flossId_);
        const QString desc = fromAnsi(catalogue_.GetFlossDesc(flossId_));
        // Typing stops at the limit, but a longer stored description is shown
        // whole, so that OK alone never shortens it.
        txtFlossDescription_->setMaxLength(std::max<int>(kMaxDescription, static_cast<int>(desc.size())));
        txtFlossDescription_->setText(desc);
    } else {
        txtFlossDescription_->setMaxLength(kMaxDescription);
        // For a new yarn with noOriginal_ set, the colour box stays blank until a colour is
        // picked.
        colourShown_ = !noOriginal_;
    }
    showColour();
    setFixedSize(sizeHint());
    CenterForm(this, CenterOnScreen);
}

bool frmFlossEntryMaint::eventFilter(QObject* watched, QEvent* event) {
    // The whole description is selected when the box gets the focus; after
    // the box has placed its caret, or the click would undo the selection.
    if (watched == txtFlossDescription_ && event->type() == QEvent::FocusIn)
        QTimer::singleShot(0, txtFlossDescription_, &QLineEdit::selectAll);
    return QDialog::eventFilter(watched, event);
}

void frmFlossEntryMaint::showColour() {
    if (!colourShown_) {
        picColor_->setColour(std::nullopt);
        for (QLabel* label : {lblRed_, lblGreen_, lblBlue_}) label->clear();
        return;
    }
    // Components are clamped to 0..255 only for the swatch; the labels show the stored values
    // unchanged.
    picColor_->setColour(QColor(qBound(0, int(red_), 255), qBound(0, int(green_), 255), qBound(0, int(blue_), 255)));
    lblRed_->setText("R: " + QString::number(red_));
    lblGreen_->setText("G: " + QString::number(green_));
    lblBlue_->setText("B: " + QString::number(blue_));
}

void frmFlossEntryMaint::changeColor() {
    frmColors picker(red_, green_, blue_, !noOriginal_, this);
    // The picker is a local object, so run_ must return only after the dialog has closed, before
    // its result is read.
    run_(picker);
    if (!picker.Cancel()) {
        red_ = picker.Red();
        green_ = picker.green();
        blue_ = picker.blue();
        // Once a colour is picked the swatch shows it, even for a new yarn that started blank.
        colourShown_ = true;
    }
    showColour();
}

bool frmFlossEntryMaint::ok() {
    // Only a truly empty box is refused here; spaces pass this test.
    if (txtFlossDescription_->text().isEmpty()) {
        messages().show("This floss must have a description.", {}, MsgIcon::Error, MsgButtons::Ok);
        txtFlossDescription_->setFocus();
        return false;
    }
    // A description of spaces only is stored empty, which keeps the yarn out
    // of the list.
    const std::string desc = trimSpaces(toAnsi(txtFlossDescription_->text()));
    // A new yarn, or an edit with noOriginal_ set, is appended with AddEntry. Otherwise
    // ModifyEntry is given the entry at flossId_.
    if (noOriginal_ || flossId_ <= 0)
        catalogue_.AddEntry(desc, red_, green_, blue_);
    else
        catalogue_.ModifyEntry(flossId_, desc, red_, green_, blue_);
    // cancel_ is cleared only here, after the catalogue has been written, so cancel_ false means
    // the catalogue was changed.
    cancel_ = false;
    done(QDialog::Accepted);
    return true;
}

void frmFlossEntryMaint::cancel() {
    cancel_ = true;
    done(QDialog::Rejected);
}

}  // namespace gemo
