/*
 * Builds a formatting toolbar over a QTextEdit with a family box, an editable size box, bold,
 * italic and underline buttons, and three alignment buttons in one action group. Presses and box
 * choices merge a character format into the editor or set paragraph alignment. The editor's cursor
 * and selection signals run followSelection, which sets the controls back from the text. While
 * followSelection and fontSizeLeft set controls, following_ is raised so the toggles and edits
 * this causes are not applied back to the text. An event filter on the size box remembers its size
 * on focus-in and checks the typed value on focus-out.
 */
#include "InstructionsToolbar.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QFontDatabase>
#include <QLineEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

#include "app/AnsiText.h"
#include "app/AppContext.h"
#include "app/OptionParse.h"
#include "model/Messages.h"
#include "model/Rounding.h"

namespace gemo {

namespace {

// The import and pattern information dialogs' message box.
void showAppMessage(const std::string& text) {
    messages().show(text, kAppTitle, MsgIcon::Warning, MsgButtons::Ok);
}

double valueOf(const QString& text) { return Val(toAnsi(text)); }

// Calls `visit` with the character format of every fragment in the selection
// (or the format at the caret when nothing is selected).
template <typename Visit>
void forEachSelectedFormat(const QTextEdit* editor, Visit visit) {
    const QTextCursor cursor = editor->textCursor();
    // With no selection, visit runs exactly once, with the caret's format.
    if (!cursor.hasSelection()) {
        visit(cursor.charFormat());
        return;
    }
    const int start = cursor.selectionStart(), end = cursor.selectionEnd();
    // Walks blocks from the one holding the start until a block starts at or past the end.
    // Fragments wholly outside [start, end) are skipped, so a partly selected one still counts:
    // with selection 5..8, fragment 0..6 is visited because 0 + 6 > 5.
    for (QTextBlock block = editor->document()->findBlock(start); block.isValid() && block.position() < end;
         block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (f.position() + f.length() <= start || f.position() >= end) continue;
            visit(f.charFormat());
        }
    }
}

}  // namespace

InstructionsToolbar::InstructionsToolbar(QTextEdit* editor, QWidget* parent) : QToolBar(parent), editor_(editor) {
    cmbTBFontName = new QComboBox(this);
    QStringList families = QFontDatabase::families();
    families.sort(Qt::CaseInsensitive);
    cmbTBFontName->addItems(families);
    cmbTBFontName->setCurrentText(editor->currentFont().family());
    addWidget(cmbTBFontName);

    cmbTBFontSize = new QComboBox(this);
    cmbTBFontSize->setEditable(true);
    cmbTBFontSize->addItems({"4", "6", "8", "10", "12", "18", "24", "30", "42", "50"});
    // "10" matches rememberedSize_'s starting value and the 10-point default font the dialog gives
    // the editor's document.
    cmbTBFontSize->setEditText("10");
    // The combo box itself takes the focus; its line edit never sees it come or go.
    cmbTBFontSize->installEventFilter(this);
    addWidget(cmbTBFontSize);

    // Each key gets a checkable button labelled with its first letter (B, I, U). The captured key
    // picks the one property the format sets, so merging it changes only that property.
    for (const char* key : {"BOLD", "ITALIC", "UNDERLINE"})
        connect(addButton(key, QString(key).left(1)), &QAction::toggled, this, [this, key = QString(key)](bool on) {
            // Stops the setChecked calls in followSelection from being applied to the text.
            if (following_) return;
            QTextCharFormat f;
            if (key == "BOLD") f.setFontWeight(on ? QFont::Bold : QFont::Normal);
            if (key == "ITALIC") f.setFontItalic(on);
            if (key == "UNDERLINE") f.setFontUnderline(on);
            mergeFormat(f);
        });
    // Mixed alignments press no button.
    auto* alignment = new QActionGroup(this);
    // ExclusiveOptional keeps at most one alignment checked while still allowing none.
    alignment->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    const std::pair<const char*, Qt::Alignment> aligns[] = {
        {"LEFTJUSTIFY", Qt::AlignLeft}, {"CENTERJUSTIFY", Qt::AlignHCenter}, {"RIGHTJUSTIFY", Qt::AlignRight}};
    for (const auto& [key, align] : aligns) {
        QAction* a = addButton(key, key == QString("LEFTJUSTIFY") ? "L" : key == QString("CENTERJUSTIFY") ? "C" : "R");
        alignment->addAction(a);
        // triggered is not emitted by setChecked, so only a press sets the alignment; following_
        // is checked as well.
        connect(a, &QAction::triggered, this, [this, align = align] {
            if (!following_) editor_->setAlignment(align);
        });
    }

    // textActivated comes only from the user's choice, so setCurrentText in followSelection does
    // not reach the text.
    connect(cmbTBFontName, &QComboBox::textActivated, this, [this](const QString& family) {
        QTextCharFormat f;
        f.setFontFamilies({family});
        mergeFormat(f);
    });
    // A choice from the list applies at once. Typed text applies only while the line edit has the
    // focus, so the setEditText calls in followSelection and fontSizeLeft are not applied.
    connect(cmbTBFontSize, &QComboBox::textActivated, this, &InstructionsToolbar::applyFontSize);
    connect(cmbTBFontSize, &QComboBox::editTextChanged, this, [this](const QString& text) {
        if (!following_ && cmbTBFontSize->lineEdit()->hasFocus()) applyFontSize(text);
    });
    // Both signals refresh the controls, covering a moved caret and a changed selection.
    connect(editor_, &QTextEdit::cursorPositionChanged, this, &InstructionsToolbar::followSelection);
    connect(editor_, &QTextEdit::selectionChanged, this, &InstructionsToolbar::followSelection);
}

QAction* InstructionsToolbar::addButton(const QString& key, const QString& text) {
    QAction* a = addAction(text);
    a->setObjectName(key);
    a->setCheckable(true);
    // followSelection looks buttons up by these exact keys with operator[], so a key added under
    // another spelling would create a null entry there.
    buttons_[key] = a;
    return a;
}

void InstructionsToolbar::mergeFormat(const QTextCharFormat& format) {
    editor_->mergeCurrentCharFormat(format);
}

void InstructionsToolbar::applyFontSize(const QString& text) {
    // Point sizes may be fractional: "10.5" gives 10.5 points. "0" or "-3" changes nothing.
    const double size = valueOf(text);
    if (size <= 0) return;
    QTextCharFormat f;
    f.setFontPointSize(size);
    mergeFormat(f);
}

void InstructionsToolbar::fontSizeLeft() {
    const QString text = cmbTBFontSize->currentText();
    // An empty box is allowed to stay, since followSelection empties it for mixed sizes. Only
    // non-empty text of 0 or less is refused.
    if (text.isEmpty() || valueOf(text) > 0) return;
    showAppMessage("Invalid Font Size");
    // following_ is restored rather than cleared, so a call made while it is already set leaves it
    // set.
    const bool was = following_;
    following_ = true;
    cmbTBFontSize->setEditText(QString::number(rememberedSize_));
    following_ = was;
}

bool InstructionsToolbar::eventFilter(QObject* watched, QEvent* event) {
    const bool focusChange = event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut;
    // The box's own list opening and closing is no coming or going.
    if (watched == cmbTBFontSize && focusChange &&
        static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
        // The size on focus-in is rounded half to even: "10.5" gives 10 and "11.5" gives 12. That
        // is the value fontSizeLeft restores.
        if (event->type() == QEvent::FocusIn)
            rememberedSize_ = static_cast<int>(roundHalfEven(valueOf(cmbTBFontSize->currentText())));
        else if (event->type() == QEvent::FocusOut)
            fontSizeLeft();
    }
    // The event is always passed on, never consumed.
    return QToolBar::eventFilter(watched, event);
}

void InstructionsToolbar::followSelection() {
    // The style flags start true and are ANDed, so a button is pressed only when every visited
    // format has that style. Size and family come from the first format and are compared with the
    // rest.
    bool bold = true, italic = true, underline = true, first = true, sameSize = true, sameFamily = true;
    double size = 0;
    QString family;
    forEachSelectedFormat(editor_, [&](const QTextCharFormat& f) {
        // Any weight at or above QFont::Bold counts as bold.
        bold = bold && f.fontWeight() >= QFont::Bold;
        italic = italic && f.fontItalic();
        underline = underline && f.fontUnderline();
        const QFont font = f.font();
        const double s = font.pointSizeF();
        if (first) size = s, family = font.family();
        sameSize = sameSize && s == size;
        sameFamily = sameFamily && font.family() == family;
        first = false;
    });

    // Alignment of every paragraph the selection touches; none when they mix.
    const QTextCursor cursor = editor_->textCursor();
    // Every block from the one holding the selection start to the one holding its end is compared,
    // inclusive. With no selection both are the caret's block.
    QTextBlock block = editor_->document()->findBlock(cursor.selectionStart());
    const QTextBlock last = editor_->document()->findBlock(cursor.selectionEnd());
    // Only horizontal bits are compared, so vertical flags never make two paragraphs differ.
    const Qt::Alignment align = block.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
    bool sameAlign = true;
    for (; block.isValid() && block.blockNumber() <= last.blockNumber(); block = block.next())
        sameAlign = sameAlign && (block.blockFormat().alignment() & Qt::AlignHorizontal_Mask) == align;

    following_ = true;
    buttons_["BOLD"]->setChecked(bold);
    buttons_["ITALIC"]->setChecked(italic);
    buttons_["UNDERLINE"]->setChecked(underline);
    // Centre is tested before right, and anything else counts as left. A paragraph with no
    // alignment set (value 0) presses the left button.
    QAction* alignButton = !sameAlign                        ? nullptr
                           : align & Qt::AlignHCenter        ? buttons_["CENTERJUSTIFY"]
                           : align & (Qt::AlignRight)        ? buttons_["RIGHTJUSTIFY"]
                                                             : buttons_["LEFTJUSTIFY"];
    for (const char* key : {"LEFTJUSTIFY", "CENTERJUSTIFY", "RIGHTJUSTIFY"})
        buttons_[key]->setChecked(buttons_[key] == alignButton);
    // The size shows only when all fragments agree and it is positive. pointSizeF is -1 for a
    // pixel-sized font, so the box is then left empty.
    cmbTBFontSize->setEditText(sameSize && size > 0 ? QString::number(size) : QString());
    if (sameFamily) cmbTBFontName->setCurrentText(family);
    else cmbTBFontName->setCurrentIndex(-1);
    following_ = false;
}

}  // namespace gemo
