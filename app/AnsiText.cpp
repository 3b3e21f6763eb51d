#include "app/AnsiText.h"

#include "model/Cp1252.h"

namespace gemo {

// The code-page table lives with the model, which reads the same bytes from
// files; going through UTF-8 keeps the two conversions identical.
std::string toAnsi(const QString& text) { return utf8ToAnsi(text.toStdString()); }

QString fromAnsi(const std::string& bytes) { return QString::fromStdString(ansiToUtf8(bytes)); }

}  // namespace gemo
