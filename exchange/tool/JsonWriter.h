#pragma once
// A small JSON writer that keeps members in the order they are written.
#include <cstdint>
#include <string>

namespace gemo::tool {

class JsonWriter {
public:
    JsonWriter& beginObject();
    JsonWriter& endObject();
    JsonWriter& beginArray();
    JsonWriter& endArray();
    JsonWriter& key(const std::string& name);
    JsonWriter& value(const std::string& utf8);
    JsonWriter& value(const char* utf8) { return value(std::string(utf8)); }
    JsonWriter& value(int64_t number);
    JsonWriter& value(int number) { return value(static_cast<int64_t>(number)); }
    JsonWriter& value(bool flag);
    // A number with two decimals ("12.35").
    JsonWriter& value(double number);

    const std::string& str() const { return out_; }

private:
    void separate();
    std::string out_;
    bool needComma_ = false;
};

std::string jsonQuote(const std::string& utf8);

}  // namespace gemo::tool
