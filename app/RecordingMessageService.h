#pragma once
// A message service for tests: it installs itself for its lifetime, records
// every message and answers from a queue (Ok, or Yes for yes/no boxes, when
// the queue is empty; a question whose default is No gets No). No box is ever shown.
#include <deque>
#include <string>
#include <vector>

#include "model/Messages.h"

namespace gemo {

struct RecordedMessage {
    std::string text;
    std::string title;
    MsgIcon icon;
    MsgButtons buttons;
};

class RecordingMessageService final : public MessageService {
public:
    RecordingMessageService() : previous_(&messages()) { setMessageService(this); }
    ~RecordingMessageService() override { setMessageService(previous_); }
    RecordingMessageService(const RecordingMessageService&) = delete;
    RecordingMessageService& operator=(const RecordingMessageService&) = delete;

    MsgAnswer show(const std::string& text, const std::string& title, MsgIcon icon,
                   MsgButtons buttons) override {
        calls.push_back({text, title, icon, buttons});
        if (!answers.empty()) {
            MsgAnswer a = answers.front();
            answers.pop_front();
            return a;
        }
        if (buttons == MsgButtons::YesNoDefaultNo) return MsgAnswer::No;
        return buttons == MsgButtons::YesNo || buttons == MsgButtons::YesNoCancel ? MsgAnswer::Yes
                                                                                  : MsgAnswer::Ok;
    }

    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const auto& c : calls) out.push_back(c.text);
        return out;
    }

    std::vector<RecordedMessage> calls;
    std::deque<MsgAnswer> answers;  // the next answers, first in first out

private:
    MessageService* previous_;
};

}  // namespace gemo
