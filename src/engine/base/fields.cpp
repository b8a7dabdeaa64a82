/*
 * Supplies the shared behaviour behind field lists and the codecs for basic values, dates,
 * vectors, rotations and colours. A record names its fields to a `Fields` object, which receives
 * each one as an address paired with its codec; writing sends these on to a `ValueWriter`, and
 * collecting keeps them for the caller. Vectors take the same path by listing their parts as if
 * they were records. A value that does not fit is reported by throwing `ReadError`.
 */
#include "engine/base/fields.h"

#include <cmath>
#include <limits>

namespace engine {

namespace {

/// Reads a list of at least `least` numbers into the front of `parts`.
void readNumbers(const ValueReader& reader, std::span<float> parts, std::size_t least) {
    // The numbers are gathered apart and checked before the copy, so a list of the wrong length
    // leaves `parts` untouched. Parts beyond a shorter, accepted list keep what the caller put
    // there.
    std::vector<float> numbers;
    FieldCodec<std::vector<float>>::read(numbers, reader);
    if (numbers.size() < least || numbers.size() > parts.size()) {
        throw ReadError("expected " + std::to_string(least) + " numbers");
    }
    std::ranges::copy(numbers, parts.begin());
}

template <class Vector>
void listParts(Vector& vector, Fields& fields) {
    constexpr std::string_view names[] = {"x", "y", "z", "w"};
    // The vector's length decides how many names are used, so a Vec2 lists only x and y.
    for (int i = 0; i < Vector::length(); ++i) fields(names[i], vector[i]);
}

template <class Vector>
void readVector(Vector& vector, const ValueReader& reader) {
    if (reader.isMap()) {
        reader.record([&](Fields& fields) { listParts(vector, fields); });
    } else if (reader.isList()) {
        // Views the vector's parts as consecutive floats starting at x; the list must have exactly
        // as many numbers.
        readNumbers(reader, {&vector.x, Vector::length()}, Vector::length());
    } else {
        FieldCodec<float>::read(vector.x, reader);
        // One number fills all parts: 2 gives (2, 2, 2) for a Vec3.
        vector = Vector(vector.x);
    }
}

// Takes a copy because a `Field` needs the address of a variable that is not const.
template <class Vector>
void writeVector(Vector vector, ValueWriter& writer) {
    writer.record([&](Fields& fields) { listParts(vector, fields); });
}

Color parseColor(const std::string& text) {
    if (const std::optional<Color> color = Color::parse(text)) return *color;
    throw ReadError("\"" + text + "\" is not a colour");
}

}  // namespace

// The base is built before the members, so the message is complete before `what` and `where` are
// moved from. A place of {"items", "3"} gives "items.3: " before the problem.
ReadError::ReadError(std::string what, std::vector<std::string> where)
    : std::runtime_error(where.empty() ? what : join(where, ".") + ": " + what),
      problem(std::move(what)),
      place(std::move(where)) {}

// Steps are added at the front as the error travels outwards. A new error is built because the
// message is fixed at construction.
ReadError ReadError::inside(std::string_view step) const {
    std::vector<std::string> longer = place;
    longer.emplace(longer.begin(), step);
    return ReadError(problem, std::move(longer));
}

// These defaults let a source override only the kinds of value it supports; asking for another
// kind then ends in an error.
bool ValueReader::boolean() const { throw ReadError("expected true or false"); }
std::int64_t ValueReader::integer() const { throw ReadError("expected a whole number"); }
double ValueReader::real() const { throw ReadError("expected a number"); }
std::string ValueReader::text() const { throw ReadError("expected a text"); }
void ValueReader::elements(const std::function<void(const ValueReader&)>&) const { throw ReadError("expected a list"); }
void ValueReader::members(const std::function<void(std::string_view, const ValueReader&)>&) const {
    throw ReadError("expected a map");
}
void ValueReader::record(const std::function<void(Fields&)>&) const { throw ReadError("expected a map of fields"); }
std::shared_ptr<Asset> ValueReader::asset() const { throw ReadError("an asset cannot be named here"); }
Object* ValueReader::link() const { throw ReadError("an object cannot be named here"); }

// Each listed field becomes a key followed by its value, in listed order. `isWriting` must be true
// here, or `computed` values would be left out. Nested records come back through here from
// `field.write`.
void ValueWriter::record(const std::function<void(Fields&)>& list) {
    struct Writing : Fields {
        explicit Writing(ValueWriter& to) : writer(to) {}
        bool isWriting() const override { return true; }
        void visit(std::string_view name, Field field) override {
            writer.key(name);
            field.write(writer);
        }
        ValueWriter& writer;
    } fields(*this);
    beginMap();
    list(fields);
    endMap();
}

// `isWriting` stays false, which keeps out `computed` values: they live in a parameter that is
// gone once `computed` returns, and a collected `Field` would point at it. The collected fields
// hold addresses, so they are usable only while the record stays in place.
std::vector<std::pair<std::string_view, Field>> fieldsOf(const std::function<void(Fields&)>& list) {
    struct Collecting : Fields {
        void visit(std::string_view name, Field field) override { found.emplace_back(name, field); }
        std::vector<std::pair<std::string_view, Field>> found;
    } fields;
    list(fields);
    return std::move(fields.found);
}

void FieldCodec<bool>::read(bool& value, const ValueReader& reader) { value = reader.boolean(); }
void FieldCodec<bool>::write(const bool& value, ValueWriter& writer) { writer.boolean(value); }

void FieldCodec<float>::read(float& value, const ValueReader& reader) {
    // The shortest text of the largest float reads back as a double just above it.
    constexpr double Largest = std::numeric_limits<float>::max();
    const double number = reader.real();
    // The negated test also refuses NaN, for which every comparison is false. 3.4028235e38 passes
    // and is clamped to the largest float, while 3.5e38 is refused.
    if (!(std::abs(number) < Largest * (1 + 1e-7))) throw ReadError("the number is out of range");
    value = static_cast<float>(std::clamp(number, -Largest, Largest));
}
void FieldCodec<float>::write(const float& value, ValueWriter& writer) { writer.real(value); }

void FieldCodec<double>::read(double& value, const ValueReader& reader) { value = reader.real(); }
void FieldCodec<double>::write(const double& value, ValueWriter& writer) { writer.real(value); }

void FieldCodec<std::string>::read(std::string& value, const ValueReader& reader) {
    value = reader.isNull() ? "" : reader.text();
}
void FieldCodec<std::string>::write(const std::string& value, ValueWriter& writer) { writer.text(value); }

void FieldCodec<DateTime>::read(DateTime& value, const ValueReader& reader) {
    const std::optional<DateTime> moment = DateTime::parse(reader.text());
    // Throwing before the assignment leaves the old value in place.
    if (!moment) throw ReadError("expected a date and time");
    value = *moment;
}
void FieldCodec<DateTime>::write(const DateTime& value, ValueWriter& writer) { writer.text(value.iso()); }

void FieldCodec<Vec2>::read(Vec2& value, const ValueReader& reader) { readVector(value, reader); }
void FieldCodec<Vec2>::write(const Vec2& value, ValueWriter& writer) { writeVector(value, writer); }
void FieldCodec<Vec3>::read(Vec3& value, const ValueReader& reader) { readVector(value, reader); }
void FieldCodec<Vec3>::write(const Vec3& value, ValueWriter& writer) { writeVector(value, writer); }
void FieldCodec<Vec4>::read(Vec4& value, const ValueReader& reader) { readVector(value, reader); }
void FieldCodec<Vec4>::write(const Vec4& value, ValueWriter& writer) { writeVector(value, writer); }

void FieldCodec<Quat>::read(Quat& value, const ValueReader& reader) {
    if (reader.isMap()) {
        // Parts absent from the map come from this identity rotation, not from the old `value`.
        Vec4 parts(0, 0, 0, 1);
        readVector(parts, reader);
        // The constructor takes w first, whereas the vector holds it last.
        value = Quat(parts.w, parts.x, parts.y, parts.z);
    } else {
        Vec3 degrees;
        // Exactly three angles are accepted, so a list of four quaternion parts is refused.
        readNumbers(reader, {&degrees.x, 3}, 3);
        value = fromEuler(degrees);
    }
}
void FieldCodec<Quat>::write(const Quat& value, ValueWriter& writer) {
    writeVector(Vec4(value.x, value.y, value.z, value.w), writer);
}

void FieldCodec<Color>::read(Color& value, const ValueReader& reader) {
    if (reader.isText()) {
        value = parseColor(reader.text());
        return;
    }
    // Alpha starts at 1 for lists of three: [1, 0, 0] gives opaque red.
    std::array<float, 4> parts{0, 0, 0, 1};
    readNumbers(reader, parts, 3);
    value = {parts[0], parts[1], parts[2], parts[3]};
}
void FieldCodec<Color>::write(const Color& value, ValueWriter& writer) {
    // All four parts are written, so alpha is explicit even when it is 1.
    detail::writeList(std::array{value.r, value.g, value.b, value.a}, writer);
}

}  // namespace engine
