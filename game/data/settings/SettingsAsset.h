#pragma once

#include "engine/core/Paths.h"
#include "engine/json/Json.h"

#include <cstddef>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace SettingsAssetDetail {

// Walks a parsed settings file alongside the record type it fills and reports every key the record does not have.
// The record reader skips such keys, but in authored settings an unknown key is almost always a misspelt one whose
// value would silently be replaced by the default.
template <class T> struct KeyCheck {
    static void Check(const engine::JsonValue&, engine::JsonReader&) {}
};

template <engine::JsonRecordType T> struct KeyCheck<T> {
    using Base = typename T::EngineJsonBase;

    static bool Knows(std::string_view key) {
        if constexpr (!std::is_void_v<Base>) {
            if (KeyCheck<Base>::Knows(key))
                return true;
        }
        for (std::string_view name : T::EngineJsonFieldNames())
            if (name == key)
                return true;
        return false;
    }

    static void Check(const engine::JsonValue& in, engine::JsonReader& reader) {
        if (!in.is_object())
            return;
        for (auto it = in.begin(); it != in.end(); ++it) {
            if (!Knows(it.key())) {
                auto scope = reader.Key(it.key());
                reader.Problem("unknown key");
            }
        }
        CheckFields(in, reader);
    }

    static void CheckFields(const engine::JsonValue& in, engine::JsonReader& reader) {
        if constexpr (!std::is_void_v<Base>)
            KeyCheck<Base>::CheckFields(in, reader);
        using Fields = decltype(std::declval<T&>().EngineJsonFields());
        static constexpr auto names = T::EngineJsonFieldNames();
        [&]<std::size_t... I>(std::index_sequence<I...>) {
            (CheckField<std::remove_cvref_t<std::tuple_element_t<I, Fields>>>(in, names[I], reader), ...);
        }
        (std::make_index_sequence<names.size()>{});
    }

    template <class Field>
    static void CheckField(const engine::JsonValue& in, std::string_view key, engine::JsonReader& reader) {
        auto it = in.find(key);
        if (it == in.end())
            return;
        auto scope = reader.Key(key);
        KeyCheck<Field>::Check(*it, reader);
    }
};

template <class T, class Allocator> struct KeyCheck<std::vector<T, Allocator>> {
    static void Check(const engine::JsonValue& in, engine::JsonReader& reader) {
        if (!in.is_array())
            return;
        for (std::size_t i = 0; i < in.size(); ++i) {
            auto scope = reader.Index(i);
            KeyCheck<T>::Check(in[i], reader);
        }
    }
};

template <class T> struct KeyCheck<std::optional<T>> {
    static void Check(const engine::JsonValue& in, engine::JsonReader& reader) { KeyCheck<T>::Check(in, reader); }
};

} // namespace SettingsAssetDetail

// Reads the settings assets authored under content/settings/, one JSON file per asset named after its record type
// ("settings/SystemSettings.json"). Shipped content is read strictly: a missing or malformed file, a value of the
// wrong type and an unknown key are each logged as an error naming the file and the key, and the flag comes back
// false. The record is still usable then: every value that could not be read keeps its default, so a broken file
// degrades to default settings instead of stopping the game.
class SettingsAsset {
public:
    template <class T> static std::string RelativePath() {
        return "settings/" + std::string(T::EngineJsonName()) + ".json";
    }

    template <class T> static std::pair<bool, T> Load() {
        return LoadFile<T>(engine::Paths::Content(RelativePath<T>()));
    }

    template <class T> static std::pair<bool, T> LoadFile(const std::string& path) {
        auto [found, text] = ReadFile(path);
        if (!found)
            return {false, T{}};
        return LoadText<T>(text, path);
    }

    // `fileName` only names the source in the log lines.
    template <class T> static std::pair<bool, T> LoadText(std::string_view text, std::string_view fileName) {
        auto [parsed, document] = Parse(text, fileName);
        if (!parsed)
            return {false, T{}};
        T record{};
        engine::JsonReader reader;
        bool shaped = false;
        try {
            shaped = engine::JsonField<T>::Read(document, record, reader);
            if (shaped)
                SettingsAssetDetail::KeyCheck<T>::Check(document, reader);
        } catch (const std::exception& e) {
            // Only running out of memory gets here; what was read so far is dropped for the defaults.
            ReportProblem(fileName, std::string("unexpected failure: ") + e.what());
            return {false, T{}};
        }
        auto problems = reader.TakeErrors();
        for (const auto& problem : problems)
            ReportProblem(fileName, problem);
        return {shaped && problems.empty(), std::move(record)};
    }

private:
    static std::pair<bool, std::string> ReadFile(const std::string& path);
    static std::pair<bool, engine::JsonValue> Parse(std::string_view text, std::string_view fileName);
    static void ReportProblem(std::string_view fileName, std::string_view problem);
};
