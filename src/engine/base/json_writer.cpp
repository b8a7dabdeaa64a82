#include <fmt/format.h>

#include <charconv>
#include <cmath>

#include "engine/base/json.h"

namespace engine {

namespace {

/// Writes straight into the text: a save has to fit in a frame, and a float keeps its own shortest form.
class JsonWriter final : public ValueWriter {
public:
    std::string json;

    void null() override { value("null"); }
    void boolean(bool flag) override { value(flag ? "true" : "false"); }
    void integer(std::int64_t number) override { digits(number); }
    void real(float number) override { fraction(number); }
    void real(double number) override { fraction(number); }

    void text(std::string_view raw) override {
        value("\"");
        // Reading refuses malformed UTF-8, so it is never written.
        const bool ascii = std::ranges::all_of(raw, [](char c) { return (c & 0x80) == 0; });
        ascii ? escape(raw) : escape(encodeUtf8(decodeUtf8(raw)));
        json += '"';
    }

    void beginList() override { open("["); }
    void endList() override { close(']'); }
    void beginMap() override { open("{"); }
    void endMap() override { close('}'); }
    void key(std::string_view name) override {
        text(name);
        json += ':';
        needsComma_ = false;
    }

private:
    void value(std::string_view written) {
        if (std::exchange(needsComma_, true)) json += ',';
        json += written;
    }
    void open(std::string_view bracket) {
        value(bracket);
        needsComma_ = false;
    }
    void close(char bracket) {
        json += bracket;
        needsComma_ = true;
    }

    /// Answers whether the number came out as a whole one.
    bool digits(auto number) {
        char buffer[32];
        const std::string_view written(buffer, std::to_chars(std::begin(buffer), std::end(buffer), number).ptr);
        value(written);
        return written.find_first_of(".e") == written.npos;
    }
    /// JSON has no way to say what is not finite; zero keeps the file readable.
    void fraction(auto number) {
        if (digits(std::isfinite(number) ? number : 0)) json += ".0";
    }

    void escape(std::string_view raw) {
        for (const char c : raw) {
            switch (c) {
                case '"': json += "\\\""; break;
                case '\\': json += "\\\\"; break;
                case '\n': json += "\\n"; break;
                case '\r': json += "\\r"; break;
                case '\t': json += "\\t"; break;
                default: (c & 0xE0) == 0 ? json += fmt::format("\\u{:04x}", int{c}) : json += c;
            }
        }
    }

    bool needsComma_ = false;
};

}  // namespace

std::string writeJson(Field value) {
    JsonWriter writer;
    value.write(writer);
    return std::move(writer.json);
}

}  // namespace engine
