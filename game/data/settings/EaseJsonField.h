#pragma once

#include "engine/json/JsonField.h"
#include "engine/tween/Ease.h"

#include <string>

// Settings name their tween curves ("OutBack"), so an ease is written and read by its name rather than its number.
template <> struct engine::JsonField<engine::Ease> {
    static void Write(const engine::Ease& value, engine::JsonValue& out) { out = std::string(engine::EaseName(value)); }

    static bool Read(const engine::JsonValue& in, engine::Ease& out, engine::JsonReader& reader) {
        if (!in.is_string()) {
            reader.WrongType("ease name", in);
            return false;
        }
        auto ease = engine::ParseEase(in.get_ref<const std::string&>());
        if (!ease) {
            reader.Problem("unknown ease " + engine::JsonWriter::Write(in));
            return false;
        }
        out = *ease;
        return true;
    }
};
