/*
 * Builds JSON text in one string. Each begin, key and value call first lets separate() add a comma
 * when a sibling came before, and needComma_ records whether one did. Opening a container or
 * writing a key clears that flag, while closing a container or writing a value sets it. So
 * key("a").value(1).key("b") inside an object writes "a":1,"b":.
 */
#include "JsonWriter.h"

#include <cmath>
#include <cstdio>

namespace gemo::tool {

std::string jsonQuote(const std::string& utf8) {
    std::string out = "\"";
    for (unsigned char c : utf8) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        default:
            if (c < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                out += buf;
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    return out + "\"";
}

void JsonWriter::separate() {
    if (needComma_) out_ += ',';
    needComma_ = true;
}

JsonWriter& JsonWriter::beginObject() {
    separate();
    out_ += '{';
    needComma_ = false;
    return *this;
}

JsonWriter& JsonWriter::endObject() {
    out_ += '}';
    needComma_ = true;
    return *this;
}

JsonWriter& JsonWriter::beginArray() {
    separate();
    out_ += '[';
    needComma_ = false;
    return *this;
}

JsonWriter& JsonWriter::endArray() {
    out_ += ']';
    needComma_ = true;
    return *this;
}

JsonWriter& JsonWriter::key(const std::string& name) {
    separate();
    out_ += jsonQuote(name) + ':';
    needComma_ = false;
    return *this;
}

JsonWriter& JsonWriter::value(const std::string& utf8) {
    separate();
    out_ += jsonQuote(utf8);
    return *this;
}

JsonWriter& JsonWriter::value(int64_t number) {
    separate();
    out_ += std::to_string(number);
    return *this;
}

JsonWriter& JsonWriter::value(double number) {
    separate();
    char text[64];
    // NaN and infinities have no JSON form and are written as 0.00.
    std::snprintf(text, sizeof text, "%.2f", std::isfinite(number) ? number : 0.0);
    out_ += text;
    return *this;
}

JsonWriter& JsonWriter::value(bool flag) {
    separate();
    out_ += flag ? "true" : "false";
    return *this;
}

}  // namespace gemo::tool
