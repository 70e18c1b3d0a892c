#pragma once

#include "engine/json/JsonField.h"

#include <array>
#include <cstddef>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

// Declares a struct's public fields as its JSON keys, in the order given. Place it inside the struct, in a public
// part (usually last):
//
//     struct Amount {
//         int id = 0;
//         std::int64_t amount = 0;
//         ENGINE_RECORD(Amount, id, amount)
//     };
//
// A record derived from another record names its base; its JSON has the base's keys first, then its own:
//
//     struct LoginAns : BaseAns {
//         LoginData data;
//         ENGINE_RECORD_DERIVED(LoginAns, BaseAns, data)
//     };
#define ENGINE_RECORD(Type, ...)                                                                                       \
    using EngineJsonBase = void;                                                                                       \
    ENGINE_RECORD_MEMBERS_(Type, __VA_ARGS__)                                                                          \
    void EngineJsonCheck() const {                                                                                     \
        static_assert(std::is_same_v<const Type*, decltype(this)>, "ENGINE_RECORD names another type");                \
    }

#define ENGINE_RECORD_DERIVED(Type, Base, ...)                                                                         \
    using EngineJsonBase = Base;                                                                                       \
    ENGINE_RECORD_MEMBERS_(Type, __VA_ARGS__)                                                                          \
    void EngineJsonCheck() const {                                                                                     \
        static_assert(std::is_same_v<const Type*, decltype(this)>, "ENGINE_RECORD_DERIVED names another type");        \
        static_assert(std::is_base_of_v<Base, Type>, "ENGINE_RECORD_DERIVED names a base the record does not have");   \
    }

// The field names come from the stringised list, so the macro has no limit on the number of fields.
#define ENGINE_RECORD_MEMBERS_(Type, ...)                                                                              \
    static constexpr std::string_view EngineJsonName() {                                                               \
        return #Type;                                                                                                  \
    }                                                                                                                  \
    static constexpr auto EngineJsonFieldNames() {                                                                     \
        return ::engine::JsonRecord::SplitNames<::engine::JsonRecord::CountNames(#__VA_ARGS__)>(#__VA_ARGS__);         \
    }                                                                                                                  \
    auto EngineJsonFields() {                                                                                          \
        return std::tie(__VA_ARGS__);                                                                                  \
    }                                                                                                                  \
    auto EngineJsonFields() const {                                                                                    \
        return std::tie(__VA_ARGS__);                                                                                  \
    }

namespace engine {

// Helpers behind ENGINE_RECORD: turns "id, amount" into {"id", "amount"} at compile time.
class JsonRecord {
public:
    static consteval std::size_t CountNames(std::string_view list) {
        if (Trim(list).empty())
            return 0;
        std::size_t count = 1;
        for (char c : list)
            count += c == ',' ? 1 : 0;
        return count;
    }

    template <std::size_t Count>
    static consteval std::array<std::string_view, Count> SplitNames(std::string_view list) {
        std::array<std::string_view, Count> names{};
        std::size_t start = 0;
        for (std::size_t i = 0; i < Count; ++i) {
            std::size_t end = list.find(',', start);
            if (end == std::string_view::npos)
                end = list.size();
            names[i] = Trim(list.substr(start, end - start));
            start = end + 1;
        }
        return names;
    }

private:
    static constexpr std::string_view Trim(std::string_view text) {
        while (!text.empty() && IsSpace(text.front()))
            text.remove_prefix(1);
        while (!text.empty() && IsSpace(text.back()))
            text.remove_suffix(1);
        return text;
    }
    static constexpr bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
};

template <typename T>
concept JsonRecordType = requires {
    typename T::EngineJsonBase;
    T::EngineJsonFieldNames();
};

// A record is an object with one key per declared field. Missing keys leave fields as they were; a field that cannot
// be read keeps its value and the others are still read.
template <JsonRecordType T> struct JsonField<T> {
    using Base = typename T::EngineJsonBase;

    static void Write(const T& record, JsonValue& out) {
        out = JsonValue::object();
        // The object's entries cannot be moved (their keys are const), so each growth would copy every field
        // written before, nested records and lists included.
        out.get_ref<JsonValue::object_t&>().reserve(FieldCount());
        WriteFields(record, out);
    }

    // The keys of the record, its base's included.
    static constexpr std::size_t FieldCount() {
        if constexpr (std::is_void_v<Base>)
            return T::EngineJsonFieldNames().size();
        else
            return JsonField<Base>::FieldCount() + T::EngineJsonFieldNames().size();
    }

    static bool Read(const JsonValue& in, T& record, JsonReader& reader) {
        if (!in.is_object()) {
            reader.WrongType("object", in);
            return false;
        }
        ReadFields(in, record, reader);
        return true;
    }

    static void WriteFields([[maybe_unused]] const T& record, [[maybe_unused]] JsonValue& out) {
        if constexpr (!std::is_void_v<Base>)
            JsonField<Base>::WriteFields(record, out);
        static constexpr auto names = T::EngineJsonFieldNames();
        [[maybe_unused]] auto fields = record.EngineJsonFields();
        static_assert(names.size() == std::tuple_size_v<decltype(fields)>);
        [&]<std::size_t... I>(std::index_sequence<I...>) {
            (JsonWriteValue(std::get<I>(fields), out[names[I]]), ...);
        }
        (std::make_index_sequence<names.size()>{});
    }

    static void ReadFields([[maybe_unused]] const JsonValue& in, [[maybe_unused]] T& record,
                           [[maybe_unused]] JsonReader& reader) {
        if constexpr (!std::is_void_v<Base>)
            JsonField<Base>::ReadFields(in, record, reader);
        static constexpr auto names = T::EngineJsonFieldNames();
        [[maybe_unused]] auto fields = record.EngineJsonFields();
        [&]<std::size_t... I>(std::index_sequence<I...>) {
            (ReadField(in, names[I], std::get<I>(fields), reader), ...);
        }
        (std::make_index_sequence<names.size()>{});
    }

private:
    template <typename Field>
    static void ReadField(const JsonValue& in, std::string_view key, Field& field, JsonReader& reader) {
        auto it = in.find(key);
        if (it == in.end())
            return;
        auto scope = reader.Key(key);
        JsonReadValue(*it, field, reader);
    }
};

} // namespace engine
