/*
 * Reads typed fields out of parsed JSON, reporting failures by return value and message. The typed
 * readers fetch their value through Member, check its type and range, and only then write the
 * result, so a failed read leaves the caller's output as it was. Messages are built by Fail from a
 * path made with Join and Index. The returned pointers point into the caller's document and last
 * only as long as it does, unchanged.
 */
#include "platform/assets/JsonFields.h"

#include <cmath>
#include <limits>

std::string JsonFields::Join(const std::string& prefix, const std::string& name) {
    return prefix.empty() ? name : prefix + "." + name;
}

std::string JsonFields::Index(const std::string& prefix, std::size_t index) {
    return prefix + "[" + std::to_string(index) + "]";
}

// Always returns false, so that a reader can report and leave in one statement. `error` may be
// null when the caller wants no text. With an empty path, as for a file whose top level is an
// array, the message stands without a prefix.
bool JsonFields::Fail(std::string* error, const std::string& path, const std::string& what) {
    if (error) *error = path.empty() ? what : path + ": " + what;
    return false;
}

const char* JsonFields::Describe(const nlohmann::json& value) {
    switch (value.type()) {
        case nlohmann::json::value_t::null:
            return "null";
        case nlohmann::json::value_t::object:
            return "an object";
        case nlohmann::json::value_t::array:
            return "an array";
        case nlohmann::json::value_t::string:
            return "a string";
        case nlohmann::json::value_t::boolean:
            return "a boolean";
        case nlohmann::json::value_t::binary:
            return "binary data";
        case nlohmann::json::value_t::discarded:
            return "nothing";
        // Signed, unsigned and floating-point values are separate types in the library but all
        // read as a number to whoever edits the file.
        default:
            return "a number";
    }
}

const nlohmann::json* JsonFields::Member(const nlohmann::json& object, const std::string& prefix,
                                         const std::string& name, std::string* error) {
    if (!object.is_object()) {
        Fail(error, prefix, std::string("expected an object, found ") + Describe(object));
        return nullptr;
    }
    const auto it = object.find(name);
    if (it == object.end()) {
        Fail(error, Join(prefix, name), "missing");
        return nullptr;
    }
    return &*it;
}

bool JsonFields::Int32(const nlohmann::json& object, const std::string& prefix, const std::string& name,
                       std::int32_t* out, std::string* error) {
    const nlohmann::json* value = Member(object, prefix, name, error);
    if (!value) return false;
    // The field's path is only worked out for a message: the level report reads thousands of these.
    const auto fail = [&](const std::string& what) { return Fail(error, Join(prefix, name), what); };
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    // Must come before the integer test, which also holds for unsigned values. Comparing as 64-bit
    // unsigned keeps a huge value from turning negative: 3000000000 is over 2147483647 and is
    // refused here, while -3000000000 is refused by the signed branch.
    if (value->is_number_unsigned()) {
        const auto v = value->get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(kMax)) return fail("too large for a 32-bit number");
        *out = static_cast<std::int32_t>(v);
        return true;
    }
    if (value->is_number_integer()) {
        const auto v = value->get<std::int64_t>();
        if (v < kMin || v > kMax) return fail("outside the range of a 32-bit number");
        *out = static_cast<std::int32_t>(v);
        return true;
    }
    // A number written with a point or an exponent is accepted when it is whole: 5.0 and 1e3 give
    // 5 and 1000, while 2.5 differs from its floor, 2, and fails.
    if (value->is_number_float()) {
        const double v = value->get<double>();
        if (!std::isfinite(v) || v != std::floor(v))
            return fail("expected a whole number, found " + value->dump());
        // Checked before the cast, because converting a double that does not fit the integer type
        // is undefined. Both limits are exact as doubles, so the comparison loses nothing.
        if (v < kMin || v > kMax) return fail("outside the range of a 32-bit number");
        *out = static_cast<std::int32_t>(v);
        return true;
    }
    return fail(std::string("expected a whole number, found ") + Describe(*value));
}

bool JsonFields::String(const nlohmann::json& object, const std::string& prefix, const std::string& name,
                        std::string* out, std::string* error) {
    const nlohmann::json* value = Member(object, prefix, name, error);
    if (!value) return false;
    if (!value->is_string())
        return Fail(error, Join(prefix, name), std::string("expected a string, found ") + Describe(*value));
    *out = value->get<std::string>();
    return true;
}

const nlohmann::json* JsonFields::Array(const nlohmann::json& object, const std::string& prefix,
                                        const std::string& name, std::string* error) {
    const nlohmann::json* value = Member(object, prefix, name, error);
    if (!value) return nullptr;
    if (!value->is_array()) {
        Fail(error, Join(prefix, name), std::string("expected an array, found ") + Describe(*value));
        return nullptr;
    }
    return value;
}

bool JsonFields::FloatArray(const nlohmann::json& object, const std::string& prefix, const std::string& name,
                            std::vector<float>* out, std::string* error) {
    const nlohmann::json* array = Array(object, prefix, name, error);
    if (!array) return false;
    // Worked out once here, as each element's message adds its own index to it.
    const std::string path = Join(prefix, name);
    // Filled apart from `out`, so that a bad element halfway through leaves no partial list
    // behind. An empty array succeeds and gives an empty list.
    std::vector<float> values;
    values.reserve(array->size());
    for (std::size_t i = 0; i < array->size(); ++i) {
        const nlohmann::json& v = (*array)[i];
        if (!v.is_number()) return Fail(error, Index(path, i), std::string("expected a number, found ") + Describe(v));
        const double d = v.get<double>();
        // Tested as a double, before narrowing: 1e39 is a fine double but exceeds the largest
        // float, about 3.4e38. Values in range may still lose digits.
        if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
            return Fail(error, Index(path, i), "outside the range of a number");
        values.push_back(static_cast<float>(d));
    }
    *out = std::move(values);
    return true;
}
