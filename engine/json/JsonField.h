#pragma once

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/json/JsonReader.h"
#include "engine/json/JsonValue.h"
#include "engine/json/JsonWriter.h"

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

// How a field type is written to and read from JSON. Records (ENGINE_RECORD) and the usual field types are covered
// below; a later layer adds its own type by specialising this template before any record using it is read or written:
//
//     template <>
//     struct engine::JsonField<Colour> {
//         static void Write(const Colour& value, engine::JsonValue& out);
//         static bool Read(const engine::JsonValue& in, Colour& out, engine::JsonReader& reader);
//     };
//
// Read reports a value of the wrong shape with reader.WrongType or reader.Problem, leaves `out` as it was and
// returns false; it must not throw. Values inside the type go through JsonReadValue under a reader.Key or
// reader.Index scope so their problems name their path. A null value means "absent" and never reaches Read unless
// the specialisation declares `static constexpr bool acceptsNull = true;`.
template <typename T> struct JsonField {
    static_assert(sizeof(T) == 0, "no JSON form for this type: give it ENGINE_RECORD or specialise engine::JsonField");
};

template <typename T> void JsonWriteValue(const T& value, JsonValue& out) {
    JsonField<T>::Write(value, out);
}

// Reads a value found under a key or in an array: null keeps `out` as it was, unless the type takes nulls.
template <typename T> bool JsonReadValue(const JsonValue& in, T& out, JsonReader& reader) {
    if constexpr (!requires { JsonField<T>::acceptsNull; }) {
        if (in.is_null())
            return true;
    }
    return JsonField<T>::Read(in, out, reader);
}

template <> struct JsonField<bool> {
    static void Write(const bool& value, JsonValue& out) { out = value; }
    static bool Read(const JsonValue& in, bool& out, JsonReader& reader) {
        if (!in.is_boolean()) {
            reader.WrongType("boolean", in);
            return false;
        }
        out = in.get<bool>();
        return true;
    }
};

template <std::integral T>
requires(!std::same_as<T, bool>) struct JsonField<T> {
    static void Write(const T& value, JsonValue& out) {
        if constexpr (std::is_signed_v<T>)
            out = static_cast<std::int64_t>(value);
        else
            out = static_cast<std::uint64_t>(value);
    }

    static bool Read(const JsonValue& in, T& out, JsonReader& reader) {
        if (in.is_number_unsigned()) {
            auto value = in.get<std::uint64_t>();
            if (std::in_range<T>(value)) {
                out = static_cast<T>(value);
                return true;
            }
        } else if (in.is_number_integer()) {
            auto value = in.get<std::int64_t>();
            if (std::in_range<T>(value)) {
                out = static_cast<T>(value);
                return true;
            }
        } else if (in.is_number_float()) {
            // Tools sometimes write whole numbers as 2.0; those are accepted, fractions are not.
            double value = in.get<double>();
            if (std::trunc(value) != value) {
                reader.Problem("expected integer, got fractional number " + JsonWriter::Write(in));
                return false;
            }
            // 2^digits is exact as a double, so this is an exact bounds test even for 64-bit types.
            double upper = std::ldexp(1.0, std::numeric_limits<T>::digits);
            double lower = std::is_signed_v<T> ? -upper : 0.0;
            if (value >= lower && value < upper) {
                out = static_cast<T>(value);
                return true;
            }
        } else {
            reader.WrongType("integer", in);
            return false;
        }
        reader.Problem("expected integer in " + std::to_string(std::numeric_limits<T>::min()) + ".." +
                       std::to_string(std::numeric_limits<T>::max()) + ", got " + JsonWriter::Write(in));
        return false;
    }
};

template <std::floating_point T> struct JsonField<T> {
    static void Write(const T& value, JsonValue& out) {
        if constexpr (std::same_as<T, float>)
            out = JsonWriter::Number(value);
        else
            out = JsonWriter::Number(static_cast<double>(value));
    }

    static bool Read(const JsonValue& in, T& out, JsonReader& reader) {
        if (!in.is_number()) {
            reader.WrongType("number", in);
            return false;
        }
        double value = in.get<double>();
        if constexpr (std::same_as<T, float>) {
            // Anything below FLT_MAX plus half its last step still rounds to a finite float.
            if (!(std::fabs(value) < 0x1.ffffffp127)) {
                reader.Problem("expected number in float range, got " + JsonWriter::Write(in));
                return false;
            }
        }
        out = static_cast<T>(value);
        return true;
    }
};

// Enums are written as their integer values; any integer reads back, declared or not.
template <typename T>
requires std::is_enum_v<T>
struct JsonField<T> {
    using Underlying = std::underlying_type_t<T>;

    static void Write(const T& value, JsonValue& out) {
        JsonField<Underlying>::Write(static_cast<Underlying>(value), out);
    }
    static bool Read(const JsonValue& in, T& out, JsonReader& reader) {
        Underlying value{};
        if (!JsonField<Underlying>::Read(in, value, reader))
            return false;
        out = static_cast<T>(value);
        return true;
    }
};

template <> struct JsonField<std::string> {
    static void Write(const std::string& value, JsonValue& out) { out = value; }
    static bool Read(const JsonValue& in, std::string& out, JsonReader& reader) {
        if (!in.is_string()) {
            reader.WrongType("string", in);
            return false;
        }
        out = in.get_ref<const std::string&>();
        return true;
    }
};

// An untyped value, kept exactly as parsed (null included).
template <> struct JsonField<JsonValue> {
    static constexpr bool acceptsNull = true;
    static void Write(const JsonValue& value, JsonValue& out) { out = value; }
    static bool Read(const JsonValue& in, JsonValue& out, JsonReader&) {
        out = in;
        return true;
    }
};

template <typename T> struct JsonField<std::optional<T>> {
    static constexpr bool acceptsNull = true;

    static void Write(const std::optional<T>& value, JsonValue& out) {
        if (value)
            JsonWriteValue(*value, out);
        else
            out = nullptr;
    }
    static bool Read(const JsonValue& in, std::optional<T>& out, JsonReader& reader) {
        if (in.is_null()) {
            out.reset();
            return true;
        }
        T value = out ? *out : T{};
        if (!JsonReadValue(in, value, reader))
            return false;
        out = std::move(value);
        return true;
    }
};

// An element that cannot be read stays default-constructed, so the others keep their positions.
template <typename T, typename Allocator> struct JsonField<std::vector<T, Allocator>> {
    static void Write(const std::vector<T, Allocator>& value, JsonValue& out) {
        out = JsonValue::array();
        out.get_ref<JsonValue::array_t&>().reserve(value.size());
        for (const auto& element : value)
            JsonWriteValue(static_cast<const T&>(element), out.emplace_back());
    }
    static bool Read(const JsonValue& in, std::vector<T, Allocator>& out, JsonReader& reader) {
        if (!in.is_array()) {
            reader.WrongType("array", in);
            return false;
        }
        std::vector<T, Allocator> values;
        values.reserve(in.size());
        for (std::size_t i = 0; i < in.size(); ++i) {
            auto scope = reader.Index(i);
            T element{};
            JsonReadValue(in[i], element, reader);
            values.push_back(std::move(element));
        }
        out = std::move(values);
        return true;
    }
};

// Written in key order; an entry that cannot be read stays default-constructed.
template <typename T, typename Compare, typename Allocator>
struct JsonField<std::map<std::string, T, Compare, Allocator>> {
    using Map = std::map<std::string, T, Compare, Allocator>;

    static void Write(const Map& value, JsonValue& out) {
        out = JsonValue::object();
        // Entries with const keys are copied, not moved, when the object grows.
        out.get_ref<JsonValue::object_t&>().reserve(value.size());
        for (const auto& [key, element] : value)
            JsonWriteValue(element, out[key]);
    }
    static bool Read(const JsonValue& in, Map& out, JsonReader& reader) {
        if (!in.is_object()) {
            reader.WrongType("object", in);
            return false;
        }
        Map values;
        for (auto it = in.begin(); it != in.end(); ++it) {
            auto scope = reader.Key(it.key());
            T element{};
            JsonReadValue(it.value(), element, reader);
            values.insert_or_assign(it.key(), std::move(element));
        }
        out = std::move(values);
        return true;
    }
};

template <> struct JsonField<Vector2> {
    static void Write(const Vector2& value, JsonValue& out) {
        out = JsonValue::object();
        out["x"] = JsonWriter::Number(value.x);
        out["y"] = JsonWriter::Number(value.y);
    }
    static bool Read(const JsonValue& in, Vector2& out, JsonReader& reader) {
        if (!in.is_object()) {
            reader.WrongType("object", in);
            return false;
        }
        ReadAxis(in, "x", out.x, reader);
        ReadAxis(in, "y", out.y, reader);
        return true;
    }
    static void ReadAxis(const JsonValue& in, std::string_view key, float& out, JsonReader& reader) {
        auto it = in.find(key);
        if (it == in.end())
            return;
        auto scope = reader.Key(key);
        JsonReadValue(*it, out, reader);
    }
};

template <> struct JsonField<Vector3> {
    static void Write(const Vector3& value, JsonValue& out) {
        out = JsonValue::object();
        out["x"] = JsonWriter::Number(value.x);
        out["y"] = JsonWriter::Number(value.y);
        out["z"] = JsonWriter::Number(value.z);
    }
    static bool Read(const JsonValue& in, Vector3& out, JsonReader& reader) {
        if (!in.is_object()) {
            reader.WrongType("object", in);
            return false;
        }
        JsonField<Vector2>::ReadAxis(in, "x", out.x, reader);
        JsonField<Vector2>::ReadAxis(in, "y", out.y, reader);
        JsonField<Vector2>::ReadAxis(in, "z", out.z, reader);
        return true;
    }
};

} // namespace engine
