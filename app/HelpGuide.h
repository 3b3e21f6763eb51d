#pragma once
// The user guide: an HTML file shipped with the programs, opened in the
// desktop's browser by Help -> Contents and every Help button.
#include <QString>
#include <QUrl>
#include <functional>
#include <string>

class QWidget;

namespace gemo {

// The guide shipped next to the program ("help/index.html" in the shipped
// data), or empty when it is not there.
QString shippedHelpGuide();

// The address that opens `helpFile` at the topic of a help context number
// ("#topic-N"), or at its start for context 0.
QUrl helpTopicUrl(const std::string& helpFile, int context);

// F1 anywhere in `window` (a dialog and its controls) calls `open`, as the
// window's Help button does.
void bindHelpKey(QWidget* window, std::function<void()> open);

}  // namespace gemo
