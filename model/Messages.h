#pragma once
// The one way the model and the windows show a message box. The program
// installs a box-showing service; tests install a recorder that answers as told.
#include <string>

namespace gemo {

enum class MsgIcon { None, Information, Warning, Error, Question };
// YesNoDefaultNo: a yes/no question whose default (Enter, closing the box)
// is No, for asking before something that cannot be undone.
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel, YesNoDefaultNo };
enum class MsgAnswer { Ok, Cancel, Yes, No };

struct MessageService {
    virtual ~MessageService();
    // Texts are UTF-8. An empty title means the application's title.
    virtual MsgAnswer show(const std::string& text, const std::string& title, MsgIcon icon,
                           MsgButtons buttons) = 0;
};

// The installed service; without one, messages go to standard error and the
// answer is Ok (or Yes, or No where No is the default).
MessageService& messages();
void setMessageService(MessageService* service);

inline MsgAnswer showWarning(const std::string& text, const std::string& title = {}) {
    return messages().show(text, title, MsgIcon::Warning, MsgButtons::Ok);
}

}  // namespace gemo
