/*
 * Records every message a test causes and answers it in place of a real dialog. The recorder
 * registers itself as the message service when built and clears the service when destroyed, so it
 * covers exactly the scope of the test that declares it. show appends each call to shown, then
 * returns the front of answers if one is queued. Otherwise the buttons decide the answer.
 */
#pragma once
// Installs itself as the message service for one test: records every message
// and answers from a queue (Ok/Yes when the queue is empty).
#include <deque>
#include <string>
#include <vector>

#include "model/Messages.h"

namespace testsupport {

class MessageRecorder final : public gemo::MessageService {
public:
    struct Shown {
        std::string text;
        gemo::MsgIcon icon;
        gemo::MsgButtons buttons;
    };

    MessageRecorder() { gemo::setMessageService(this); }
    ~MessageRecorder() override { gemo::setMessageService(nullptr); }

    gemo::MsgAnswer show(const std::string& text, const std::string&, gemo::MsgIcon icon,
                         gemo::MsgButtons buttons) override {
        shown.push_back({text, icon, buttons});
        if (!answers.empty()) {
            gemo::MsgAnswer a = answers.front();
            answers.pop_front();
            return a;
        }
        // With no queued answer the reply follows the buttons: a YesNoDefaultNo question gets No,
        // YesNo and YesNoCancel get Yes, and any other set gets Ok.
        if (buttons == gemo::MsgButtons::YesNoDefaultNo) return gemo::MsgAnswer::No;
        return buttons == gemo::MsgButtons::YesNo || buttons == gemo::MsgButtons::YesNoCancel ? gemo::MsgAnswer::Yes
                                                                                            : gemo::MsgAnswer::Ok;
    }

    // Returns only the texts, in the order they were shown, for comparing with expected wording.
    std::vector<std::string> texts() const {
        std::vector<std::string> t;
        for (const auto& s : shown) t.push_back(s.text);
        return t;
    }

    std::vector<Shown> shown;
    std::deque<gemo::MsgAnswer> answers;
};

}  // namespace testsupport
