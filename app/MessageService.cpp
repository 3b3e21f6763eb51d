#include "app/MessageService.h"

#include <QApplication>
#include <QMessageBox>
#include <utility>

namespace gemo {

namespace {

QMessageBox::Icon boxIcon(MsgIcon icon) {
    switch (icon) {
    case MsgIcon::Information: return QMessageBox::Information;
    case MsgIcon::Warning: return QMessageBox::Warning;
    case MsgIcon::Error: return QMessageBox::Critical;
    case MsgIcon::Question: return QMessageBox::Question;
    case MsgIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons boxButtons(MsgButtons buttons) {
    switch (buttons) {
    case MsgButtons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case MsgButtons::YesNo:
    case MsgButtons::YesNoDefaultNo: return QMessageBox::Yes | QMessageBox::No;
    case MsgButtons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MsgButtons::Ok: break;
    }
    return QMessageBox::Ok;
}

// A box closed without a button counts as its way out: Cancel where there is
// one, otherwise No or Ok.
MsgAnswer closedAnswer(MsgButtons buttons) {
    switch (buttons) {
    case MsgButtons::OkCancel:
    case MsgButtons::YesNoCancel: return MsgAnswer::Cancel;
    case MsgButtons::YesNo:
    case MsgButtons::YesNoDefaultNo: return MsgAnswer::No;
    case MsgButtons::Ok: break;
    }
    return MsgAnswer::Ok;
}

}  // namespace

QtMessageService::QtMessageService(QString defaultTitle) : defaultTitle_(std::move(defaultTitle)) {}

MsgAnswer QtMessageService::show(const std::string& text, const std::string& title, MsgIcon icon,
                                 MsgButtons buttons) {
    const QString caption = title.empty() ? defaultTitle_ : QString::fromStdString(title);
    QMessageBox box(boxIcon(icon), caption, QString::fromStdString(text), boxButtons(buttons),
                    QApplication::activeWindow());
    // Messages carry names of files, addresses and what servers answer:
    // shown as written, never as rich text that could show pictures.
    box.setTextFormat(Qt::PlainText);
    if (buttons == MsgButtons::YesNoDefaultNo) box.setDefaultButton(QMessageBox::No);
    switch (box.exec()) {
    case QMessageBox::Ok: return MsgAnswer::Ok;
    case QMessageBox::Cancel: return MsgAnswer::Cancel;
    case QMessageBox::Yes: return MsgAnswer::Yes;
    case QMessageBox::No: return MsgAnswer::No;
    default: return closedAnswer(buttons);
    }
}

}  // namespace gemo
