#pragma once

#include "engine/json/JsonField.h"
#include "engine/json/JsonMode.h"
#include "engine/json/JsonReader.h"
#include "engine/json/JsonRecord.h"
#include "engine/json/JsonResult.h"
#include "engine/json/JsonValue.h"
#include "engine/json/JsonWriter.h"

#include <exception>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Writes and reads records (ENGINE_RECORD) and every other JsonField type. Nothing here throws: problems come back
// in the result and are logged.
class Json {
public:
    // Compact text, keys in declaration order.
    template <typename T> static std::string ToJson(const T& value) {
        if constexpr (std::is_same_v<T, JsonValue>)
            return JsonWriter::Write(value);
        else
            return JsonWriter::Write(ToJsonValue(value));
    }

    template <typename T> static JsonValue ToJsonValue(const T& value) {
        JsonValue out;
        try {
            JsonWriteValue(value, out);
        } catch (const std::exception& e) {
            // Only a field hook that breaks its promise gets here.
            ReportWriteFailure(TypeName<T>(), e.what());
            out = nullptr;
        }
        return out;
    }

    template <typename T> static JsonResult<T> FromJson(std::string_view text, JsonMode mode = JsonMode::Tolerant) {
        JsonValue parsed;
        std::string error;
        if (!ParseText(text, parsed, error)) {
            JsonResult<T> result;
            result.errors.push_back(std::move(error));
            result.failed = true;
            Report(TypeName<T>(), result.errors, mode, true);
            return result;
        }
        return FromJsonValue<T>(parsed, mode);
    }

    // The top level must have T's shape (a record needs an object, even null is refused); below it, missing keys and
    // nulls keep defaults.
    template <typename T>
    static JsonResult<T> FromJsonValue(const JsonValue& value, JsonMode mode = JsonMode::Tolerant) {
        JsonResult<T> result;
        JsonReader reader;
        bool shaped = false;
        try {
            shaped = JsonField<T>::Read(value, result.value, reader);
        } catch (const std::exception& e) {
            reader.Problem(std::string("unexpected failure: ") + e.what());
            shaped = false;
        }
        result.errors = reader.TakeErrors();
        result.failed = !shaped || (mode == JsonMode::Strict && !result.errors.empty());
        Report(TypeName<T>(), result.errors, mode, result.failed);
        return result;
    }

    // Text to an untyped value; malformed text fails with one error line.
    static JsonResult<JsonValue> Parse(std::string_view text);

    // Deeper nesting is refused before parsing, so later walks over the value cannot exhaust the stack.
    static constexpr int kMaxDepth = 512;
    // Depth of the deepest array or object, counting only brackets outside strings: deeper texts are refused before
    // they are parsed, so that copying or walking the value later cannot exhaust the stack.
    static int NestingDepth(std::string_view text);

private:
    template <typename T> static std::string_view TypeName() {
        if constexpr (JsonRecordType<T>)
            return T::EngineJsonName();
        else
            return "value";
    }

    static bool ParseText(std::string_view text, JsonValue& out, std::string& error);
    static void Report(std::string_view typeName, const std::vector<std::string>& errors, JsonMode mode, bool failed);
    static void ReportWriteFailure(std::string_view typeName, std::string_view what);
};

} // namespace engine
