#include "app/OptionParse.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "model/Rounding.h"

namespace gemo {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Digits with an optional point, as from_chars reads them (no sign, no
// blanks); infinity when the number does not fit a double.
double decimalValue(const std::string& digits) {
    if (digits.empty() || digits == ".") return 0.0;
    double v = 0.0;
    auto r = std::from_chars(digits.data(), digits.data() + digits.size(), v,
                             std::chars_format::fixed);
    if (r.ec == std::errc::result_out_of_range) {
        // from_chars leaves v alone on overflow; an underflow is just zero.
        bool tiny = digits.find_first_of("123456789") == std::string::npos ||
                    digits.find('.') < digits.find_first_of("123456789");
        return tiny ? 0.0 : std::numeric_limits<double>::infinity();
    }
    return v;
}

// The whole text, spaces aside, as sign, integer digits (with commas when
// `commas`), an optional point and fraction digits; at least one digit.
std::optional<double> wholeNumber(std::string_view text, bool commas) {
    size_t b = text.find_first_not_of(' ');
    if (b == std::string_view::npos) return std::nullopt;
    size_t e = text.find_last_not_of(' ');
    text = text.substr(b, e - b + 1);

    size_t i = 0;
    bool negative = false;
    if (text[i] == '+' || text[i] == '-') negative = text[i++] == '-';
    std::string digits;
    bool anyDigit = false;
    for (; i < text.size(); ++i) {
        if (isDigit(text[i])) {
            digits += text[i];
            anyDigit = true;
        } else if (text[i] == ',' && commas && anyDigit) {
            // a thousands separator; it carries no value
        } else {
            break;
        }
    }
    if (i < text.size() && text[i] == '.') {
        digits += text[i++];
        for (; i < text.size() && isDigit(text[i]); ++i) {
            digits += text[i];
            anyDigit = true;
        }
    }
    if (!anyDigit || i != text.size()) return std::nullopt;
    double v = decimalValue(digits);
    if (!std::isfinite(v)) return std::nullopt;
    return negative ? -v : v;
}

template <class Int>
std::optional<Int> roundedInto(double v) {
    if (!std::isfinite(v)) return std::nullopt;
    double r = roundHalfEven(v);
    if (r < std::numeric_limits<Int>::min() || r > std::numeric_limits<Int>::max())
        return std::nullopt;
    return static_cast<Int>(r);
}

}  // namespace

double Val(std::string_view text) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n'; };
    size_t i = 0;
    while (i < text.size() && blank(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    std::string digits;
    bool point = false;
    for (; i < text.size(); ++i) {
        char c = text[i];
        if (blank(c)) continue;
        if (isDigit(c)) {
            digits += c;
        } else if (c == '.' && !point) {
            point = true;
            digits += c;
        } else {
            break;
        }
    }
    double v = decimalValue(digits);
    return negative && v != 0.0 ? -v : v;
}

std::optional<int16_t> parseIntRound(std::string_view text) {
    return roundedInto<int16_t>(Val(text));
}

std::optional<int16_t> parseIntStrict(std::string_view text) {
    auto v = wholeNumber(text, false);
    return v ? roundedInto<int16_t>(*v) : std::nullopt;
}

std::optional<int32_t> parseLongStrict(std::string_view text) {
    auto v = wholeNumber(text, false);
    return v ? roundedInto<int32_t>(*v) : std::nullopt;
}

std::optional<double> parseReal(std::string_view text) {
    double v = Val(text);
    if (!std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<double> parseMargin(std::string_view text) {
    auto v = wholeNumber(text, true);
    if (!v) return std::nullopt;
    // Print with two decimals and read back, so the value is exactly what a
    // two-decimal text of it would say.
    char buf[400];
    auto w = std::to_chars(buf, buf + sizeof buf, *v, std::chars_format::fixed, 2);
    if (w.ec != std::errc()) return std::nullopt;
    double rounded = 0.0;
    std::from_chars(buf, w.ptr, rounded);
    return rounded;
}

bool parseTrueOnly(std::string_view text) {
    if (text.size() != 4) return false;
    for (size_t i = 0; i < 4; ++i) {
        char c = text[i];
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (c != "TRUE"[i]) return false;
    }
    return true;
}

bool parseFalseOnly(std::string_view text) { return text != "FALSE"; }

}  // namespace gemo
