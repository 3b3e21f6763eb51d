#pragma once
// The message service of the running program: a modal QMessageBox.
#include <QString>

#include "model/Messages.h"

namespace gemo {

class QtMessageService final : public MessageService {
public:
    // `defaultTitle` is shown when a message comes without a title.
    explicit QtMessageService(QString defaultTitle = QStringLiteral("GEMO 2"));
    MsgAnswer show(const std::string& text, const std::string& title, MsgIcon icon,
                   MsgButtons buttons) override;

private:
    QString defaultTitle_;
};

}  // namespace gemo
