#pragma once
// Texts of the model and of the files are Windows-1252 bytes; the windows and
// the settings store speak QString. These convert at that edge.
#include <QString>
#include <string>

namespace gemo {

// Characters outside the code page become '?' (one per character).
std::string toAnsi(const QString& text);
QString fromAnsi(const std::string& bytes);

}  // namespace gemo
