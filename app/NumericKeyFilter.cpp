#include "app/NumericKeyFilter.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace gemo {

namespace {

constexpr int kBackspace = 8;
constexpr int kEnter = 13;
constexpr int kPoint = '.';

bool withinLimit(qsizetype length, int limit) { return limit < 0 || length <= limit; }

}  // namespace

int NumericKeyFilter(const QString& text, int selectionStart, int selectionLength, int cursorPos,
                     int keyCode, int maxBefore, int maxAfter) {
    if (keyCode == kEnter) return 0;
    if (keyCode != kBackspace) {
        if (keyCode <= 30) return keyCode;
        if ((keyCode >= 33 && keyCode <= 47 && keyCode != kPoint) || keyCode > 57) return 0;
    }
    const bool selected = selectionLength > 0 && selectionStart >= 0;
    if (keyCode == kPoint) {
        if (maxAfter <= 0) return 0;
        if (text.contains(u'.'))
            return selected && text.mid(selectionStart, selectionLength).contains(u'.') ? keyCode : 0;
    }

    // The text the key would leave.
    QString after = text;
    int caret = qBound(0, cursorPos, static_cast<int>(text.size()));
    if (selected) {
        after.remove(selectionStart, selectionLength);
        caret = qMin(selectionStart, static_cast<int>(after.size()));
    }
    if (keyCode == kBackspace) {
        if (!selected && caret > 0) after.remove(caret - 1, 1);
    } else if (keyCode == kPoint && !selected) {
        // A point typed without a selection is judged by the text without the
        // character after the caret, as the number boxes always have.
        if (caret < after.size()) after.remove(caret, 1);
    } else {
        after.insert(caret, QChar(keyCode));
    }
    const qsizetype point = after.indexOf(u'.');
    const qsizetype before = point < 0 ? after.size() : point;
    const qsizetype behind = point < 0 ? 0 : after.size() - point - 1;
    return withinLimit(before, maxBefore) && withinLimit(behind, maxAfter) ? keyCode : 0;
}

NumericKeyEventFilter::NumericKeyEventFilter(QLineEdit* box, int maxBefore, int maxAfter)
    : QObject(box), box_(box), maxBefore_(maxBefore), maxAfter_(maxAfter) {
    box->installEventFilter(this);
}

void NumericKeyEventFilter::setLimits(int maxBefore, int maxAfter) {
    maxBefore_ = maxBefore;
    maxAfter_ = maxAfter;
}

bool NumericKeyEventFilter::eventFilter(QObject* watched, QEvent* event) {
    if (watched != box_ || event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    // Enter never types into a line edit and must still reach the dialog's
    // default button; Delete and shortcuts type nothing either.
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Delete)
        return false;
    if (key->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) return false;
    int code = 0;
    if (key->key() == Qt::Key_Backspace) {
        code = kBackspace;
    } else {
        const QString typed = key->text();
        if (typed.isEmpty()) return false;
        // Input that arrives as several characters at once cannot be judged
        // key by key; a number box never needs it.
        if (typed.size() != 1) return true;
        code = typed.at(0).unicode();
    }
    const int selLength = static_cast<int>(box_->selectedText().size());
    return NumericKeyFilter(box_->text(), box_->selectionStart(), selLength, box_->cursorPosition(),
                            code, maxBefore_, maxAfter_) == 0;
}

}  // namespace gemo
