/*
 * Carries values from a parsed JsonValue tree into fields. readJson parses the text and lets the
 * Field question a JsonReader, which stands for one value and makes readers for nested items in
 * visitItem. record pairs members with fields by name through a RecordReader. A value of the wrong
 * kind is left to the ValueReader base class. Readers only refer to the tree, so it must outlive
 * them.
 */
#include <fmt/format.h>

#include <cmath>

#include "engine/base/json.h"
#include "engine/base/json_value.h"

namespace engine {

template <class Visit>
void JsonReader::visitItem(std::size_t index, const Visit& visit) const {
    try {
        visit(JsonReader(value_.items[index], content_));
    } catch (const ReadError& error) {
        // Each level adds its key or index as the error climbs, so a fault in the third element of
        // "waves" passes "2" first and "waves" after it.
        throw error.inside(isMap() ? value_.keys[index] : std::to_string(index));
    }
}

class JsonReader::RecordReader : public Fields {
public:
    // Without a content context used_ stays empty, which makes refuseUnknownMembers do nothing.
    explicit RecordReader(const JsonReader& map) : map_(map), used_(map.content_ ? map.value_.keys.size() : 0) {}

    void visit(std::string_view name, Field field) override {
        // Members usually stand in the order of the fields, so the search goes on where the last one ended.
        const std::vector<std::string>& keys = map_.value_.keys;
        // The search takes at most one round. With keys a, b, c and b just read, looking for a
        // tries c, wraps and finds it. A missing name leaves the field untouched.
        for (std::size_t left = keys.size(); left > 0; --left) {
            if (next_ == keys.size()) next_ = 0;
            const std::size_t index = next_++;
            if (keys[index] != name) continue;
            if (map_.content_) used_[index] = true;
            return map_.visitItem(index, [&](const ValueReader& member) { field.read(member); });
        }
    }

    void refuseUnknownMembers() const {
        for (std::size_t index = 0; index < used_.size(); ++index) {
            const std::string& key = map_.value_.keys[index];
            if (!used_[index]) throw ReadError("unknown field \"" + key + "\"", {key});
        }
    }

private:
    const JsonReader& map_;
    std::vector<bool> used_;
    std::size_t next_ = 0;
};

bool JsonReader::boolean() const { return value_.kind == Kind::Boolean ? value_.integer != 0 : ValueReader::boolean(); }

std::int64_t JsonReader::integer() const {
    if (value_.kind == Kind::Integer) return value_.integer;
    // 3.0 passes as an integer and 3.5 does not. The bound lies below the 64-bit limit of about
    // 9.22e18, so the cast cannot overflow.
    const bool whole =
        value_.kind == Kind::Real && value_.real == std::trunc(value_.real) && std::abs(value_.real) < 9e18;
    return whole ? static_cast<std::int64_t>(value_.real) : ValueReader::integer();
}

double JsonReader::real() const {
    return value_.kind == Kind::Real || value_.kind == Kind::Integer ? value_.real : ValueReader::real();
}

std::string JsonReader::text() const {
    // In content, a 5 where a text is wanted reads as "5".
    if (content_ && value_.kind == Kind::Integer) return std::to_string(value_.integer);
    if (content_ && value_.kind == Kind::Real) return fmt::to_string(value_.real);
    return isText() ? value_.text : ValueReader::text();
}

void JsonReader::elements(const std::function<void(const ValueReader&)>& visit) const {
    if (!isList()) return ValueReader::elements(visit);
    for (std::size_t index = 0; index < value_.items.size(); ++index) visitItem(index, visit);
}

void JsonReader::members(const std::function<void(std::string_view, const ValueReader&)>& visit) const {
    if (!isMap()) return ValueReader::members(visit);
    for (std::size_t index = 0; index < value_.items.size(); ++index) {
        visitItem(index, [&](const ValueReader& member) { visit(value_.keys[index], member); });
    }
}

void JsonReader::record(const std::function<void(Fields&)>& list) const {
    // In content, a null leaves the record as it was.
    if (content_ && isNull()) return;
    if (!isMap()) return ValueReader::record(list);
    RecordReader fields(*this);
    list(fields);
    // Only after the list has visited its fields is it known which members nobody asked for.
    fields.refuseUnknownMembers();
}

std::shared_ptr<Asset> JsonReader::asset() const {
    // A context may lack either function, and the base class then answers as it does without a
    // context.
    if (!content_ || !content_->asset) return ValueReader::asset();
    std::shared_ptr<Asset> found = content_->asset(text());
    if (!found) throw ReadError("there is no asset \"" + text() + "\"");
    return found;
}

Object* JsonReader::link() const {
    if (!content_ || !content_->link) return ValueReader::link();
    Object* found = content_->link(text());
    if (!found) throw ReadError("there is no object \"" + text() + "\"");
    return found;
}

// The temporary tree lives until the end of this full expression, so the reader's reference holds
// throughout the read.
void readJson(std::string_view text, Field value) { value.read(JsonReader(JsonValue::parse(text))); }

}  // namespace engine
