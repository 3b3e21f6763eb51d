#pragma once
// The rules that turn a stored settings text into an option value. Plain C++
// over Windows-1252 bytes, so they can be tested and reused without Qt.
// A rule that cannot give a value returns nothing and the caller keeps its
// current (default) value.
#include <cstdint>
#include <optional>
#include <string_view>

namespace gemo {

// The number a text starts with: blanks, tabs and line feeds are skipped
// wherever they stand, one leading sign is accepted, then digits with at most
// one decimal point up to the first other character; 0 when there is none.
// A number too large for a double gives an infinity.
double Val(std::string_view text);

// int (round): Val rounded half to even; nothing when outside int16.
std::optional<int16_t> parseIntRound(std::string_view text);
// int (strict): the whole text must be a decimal number (surrounding spaces
// allowed); rounded half to even; nothing when malformed or outside int16.
std::optional<int16_t> parseIntStrict(std::string_view text);
// long (strict): as int (strict), for int32.
std::optional<int32_t> parseLongStrict(std::string_view text);
// real: Val; nothing only when the number overflows a double.
std::optional<double> parseReal(std::string_view text);
// margin: the whole text as a number (thousands separators allowed), rounded
// to two decimals; nothing when malformed.
std::optional<double> parseMargin(std::string_view text);
// TRUE-only: true exactly when the text, upper-cased, is "TRUE".
bool parseTrueOnly(std::string_view text);
// FALSE-only: false exactly when the text is "FALSE"; anything else is true.
bool parseFalseOnly(std::string_view text);

}  // namespace gemo
