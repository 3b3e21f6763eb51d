/*
 * Sends every message to the installed MessageService, or to a built-in fallback that prints the
 * text to standard error and answers at once as the box's default would.
 */
#include "model/Messages.h"

#include <iostream>

namespace gemo {

MessageService::~MessageService() = default;

namespace {

struct StderrMessages final : MessageService {
    MsgAnswer show(const std::string& text, const std::string&, MsgIcon, MsgButtons buttons) override {
        std::cerr << text << '\n';
        // The fallback answers No to the default-No question, Yes to the other yes/no kinds, and
        // Ok to Ok and OkCancel.
        if (buttons == MsgButtons::YesNoDefaultNo) return MsgAnswer::No;
        return buttons == MsgButtons::YesNo || buttons == MsgButtons::YesNoCancel ? MsgAnswer::Yes
                                                                                  : MsgAnswer::Ok;
    }
};

MessageService*& installed() {
    static MessageService* service = nullptr;
    return service;
}

}  // namespace

MessageService& messages() {
    static StderrMessages fallback;
    MessageService* s = installed();
    return s ? *s : fallback;
}

void setMessageService(MessageService* service) { installed() = service; }

}  // namespace gemo
