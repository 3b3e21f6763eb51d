#include "app/NumericKeyFilter.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QValidator>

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

bool NumericTextFits(const QString& text, int maxBefore, int maxAfter) {
    qsizetype point = -1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'.' && point < 0 && maxAfter > 0) point = i;
        else if (c < u'0' || c > u'9') return false;
    }
    const qsizetype before = point < 0 ? text.size() : point;
    const qsizetype behind = point < 0 ? 0 : text.size() - point - 1;
    return withinLimit(before, maxBefore) && withinLimit(behind, maxAfter);
}

namespace {

// Judges text that reaches the box without a key press of its own: pasted,
// dropped. What the key filter let through stands as typed.
class NumericTextValidator : public QValidator {
public:
    explicit NumericTextValidator(const NumericKeyEventFilter& keys, QObject* parent)
        : QValidator(parent), keys_(keys) {}
    State validate(QString& text, int&) const override {
        if (keys_.typing()) return Acceptable;
        return NumericTextFits(text, keys_.maxBefore(), keys_.maxAfter()) ? Acceptable : Invalid;
    }

private:
    const NumericKeyEventFilter& keys_;
};

}  // namespace

NumericKeyEventFilter::NumericKeyEventFilter(QWidget* keys, QLineEdit* box, int maxBefore, int maxAfter)
    : QObject(box), keys_(keys), box_(box), maxBefore_(maxBefore), maxAfter_(maxAfter) {
    keys->installEventFilter(this);
    box->setValidator(new NumericTextValidator(*this, this));
}

NumericKeyEventFilter::NumericKeyEventFilter(QLineEdit* box, int maxBefore, int maxAfter)
    : NumericKeyEventFilter(box, box, maxBefore, maxAfter) {}

NumericKeyEventFilter::NumericKeyEventFilter(QComboBox* box, int maxBefore, int maxAfter)
    : NumericKeyEventFilter(box, box->lineEdit(), maxBefore, maxAfter) {}

void NumericKeyEventFilter::setLimits(int maxBefore, int maxAfter) {
    maxBefore_ = maxBefore;
    maxAfter_ = maxAfter;
}

bool NumericKeyEventFilter::eventFilter(QObject* watched, QEvent* event) {
    if (watched != keys_ || event->type() != QEvent::KeyPress) return false;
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
    if (NumericKeyFilter(box_->text(), box_->selectionStart(), selLength, box_->cursorPosition(), code,
                         maxBefore_, maxAfter_) == 0)
        return true;
    // The key types now, judged by the rule above rather than by the
    // validator's view of the whole text.
    typing_ = true;
    static_cast<QObject*>(keys_)->event(event);
    typing_ = false;
    return true;
}

}  // namespace gemo
