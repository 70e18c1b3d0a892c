#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

// One argument of Format, without its type: numbers, bool, char, text, or any object with
// `std::optional<std::string> TryFormat(std::string_view) const` (DateTime, TimeSpan), else
// `std::string ToString(std::string_view) const`, else `std::string ToString() const` (the format is ignored).
// It only refers to the value, so it must not outlive the argument it was made from.
class FormatArg {
public:
    template <class T> static FormatArg From(const T& value);

    // The value written with one format string (empty = the default form); nullopt when the format is not valid for
    // this value.
    std::optional<std::string> ToString(std::string_view format) const;

private:
    enum class Type { Signed, Unsigned, Single, Double, Bool, Char, Text, Object };
    using ObjectFormatter = std::optional<std::string> (*)(const void*, std::string_view);

    FormatArg() = default;

    template <class T> static std::optional<std::string> FormatObject(const void* object, std::string_view format);

    Type _type = Type::Signed;
    int _bytes = 8; // width of an integer, for hexadecimal two's complement
    int64_t _signed = 0;
    uint64_t _unsigned = 0;
    double _double = 0.0;
    float _single = 0.0f;
    std::string_view _text;
    const void* _object = nullptr;
    ObjectFormatter _formatter = nullptr;
};

template <class T>
concept FormatTryFormattable = requires(const T& v, std::string_view f) {
    { v.TryFormat(f) } -> std::same_as<std::optional<std::string>>;
};
template <class T>
concept FormatToStringWithFormat = requires(const T& v, std::string_view f) {
    { v.ToString(f) } -> std::convertible_to<std::string>;
};
template <class T>
concept FormatToString = requires(const T& v) {
    { v.ToString() } -> std::convertible_to<std::string>;
};

template <class T> std::optional<std::string> FormatArg::FormatObject(const void* object, std::string_view format) {
    const T& value = *static_cast<const T*>(object);
    if constexpr (FormatTryFormattable<T>)
        return value.TryFormat(format);
    else if constexpr (FormatToStringWithFormat<T>)
        return std::string(value.ToString(format));
    else
        return std::string(value.ToString());
}

template <class T> FormatArg FormatArg::From(const T& value) {
    FormatArg arg;
    if constexpr (std::is_same_v<T, bool>) {
        arg._type = Type::Bool;
        arg._unsigned = value ? 1 : 0;
    } else if constexpr (std::is_same_v<T, char>) {
        // A plain char is a character; signed char / unsigned char (int8_t / uint8_t) are numbers.
        arg._type = Type::Char;
        arg._signed = value;
    } else if constexpr (std::is_enum_v<T>) {
        arg = From(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
        arg._type = Type::Signed;
        arg._signed = value;
        arg._bytes = sizeof(T);
    } else if constexpr (std::is_integral_v<T>) {
        arg._type = Type::Unsigned;
        arg._unsigned = value;
        arg._bytes = sizeof(T);
    } else if constexpr (std::is_same_v<T, float>) {
        arg._type = Type::Single;
        arg._single = value;
    } else if constexpr (std::is_floating_point_v<T>) {
        arg._type = Type::Double;
        arg._double = static_cast<double>(value);
    } else if constexpr (std::is_same_v<std::decay_t<T>, const char*> || std::is_same_v<std::decay_t<T>, char*>) {
        // Arrays decay here too; a null pointer writes nothing.
        arg._type = Type::Text;
        const char* text = value;
        arg._text = text ? std::string_view(text) : std::string_view();
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        arg._type = Type::Text;
        arg._text = std::string_view(value);
    } else if constexpr (FormatTryFormattable<T> || FormatToStringWithFormat<T> || FormatToString<T>) {
        arg._type = Type::Object;
        arg._object = &value;
        arg._formatter = &FormatObject<T>;
    } else {
        static_assert(sizeof(T) == 0, "engine::Format cannot write this type; convert it or give it a ToString()");
    }
    return arg;
}

} // namespace engine
