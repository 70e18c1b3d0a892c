/*
 * Turns a type-erased argument into text by switching on the tag that From stored: integers pass
 * on their byte width, text is copied out of the view, and objects go through the stored function
 * pointer, so only a number or an object can refuse a format.
 */
#include "engine/log/FormatArg.h"

#include "engine/log/FormatNumber.h"

namespace engine {

std::optional<std::string> FormatArg::ToString(std::string_view format) const {
    switch (_type) {
    case Type::Signed:
        return FormatNumber::Signed(_signed, _bytes, format);
    case Type::Unsigned:
        return FormatNumber::Unsigned(_unsigned, _bytes, format);
    case Type::Single:
        return FormatNumber::Single(_single, format);
    case Type::Double:
        return FormatNumber::Double(_double, format);
    case Type::Bool:
        // Booleans, characters and text take no format string; one given is ignored.
        return std::string(_unsigned != 0 ? "True" : "False");
    case Type::Char:
        return std::string(1, static_cast<char>(_signed));
    case Type::Text:
        return std::string(_text);
    case Type::Object:
        return _formatter(_object, format);
    }
    return std::nullopt;
}

} // namespace engine
