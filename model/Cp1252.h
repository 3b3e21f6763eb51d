#pragma once
// Texts in the program's files are Windows-1252 bytes. The model keeps them as
// such; these convert at the edges (UTF-8 for the windows and the tools).
#include <string>

namespace gemo {

std::string ansiToUtf8(const std::string& ansi);
// Appends one character (a code point up to U+10FFFF) as UTF-8.
void AppendUtf8(std::string& out, char32_t c);
// Characters outside the code page become '?'; malformed UTF-8 bytes too.
std::string utf8ToAnsi(const std::string& utf8);

}  // namespace gemo
