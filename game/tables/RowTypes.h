#pragma once

#include "engine/json/Json.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

// Table rows are held by shared pointer: an authored slot may be empty (null), which the validation reports, and a
// table may hold rows of several row classes derived from one base.
//
// A base whose rows come in several classes lists them by specialising RowTypesOf (declared in the table's header,
// defined in its source):
//
//     template <> struct RowTypesOf<FacilityTableUnit> {
//         static const std::vector<RowType<FacilityTableUnit>>& List();
//     };
//     const std::vector<RowType<FacilityTableUnit>>& RowTypesOf<FacilityTableUnit>::List() {
//         static const std::vector<RowType<FacilityTableUnit>> list{
//             RowType<FacilityTableUnit>::Of<GrowableFacilityTableUnit>("GrowableFacilityTableUnit"), ...};
//         return list;
//     }
//
// In JSON each such row carries "rowType" (first) naming its class; a missing or unknown row type is a load error
// naming the row's path and the type. A base without a list is read and written as itself.

template <class Base> struct RowType {
    std::string name;
    std::type_index type;
    std::function<std::shared_ptr<Base>()> make;
    std::function<void(const engine::JsonValue&, Base&, engine::JsonReader&)> readFields;
    std::function<void(const Base&, engine::JsonValue&)> writeFields;

    template <class Derived> static RowType Of(std::string name) {
        static_assert(std::is_base_of_v<Base, Derived>);
        return RowType{
            std::move(name),
            std::type_index(typeid(Derived)),
            [] { return std::make_shared<Derived>(); },
            [](const engine::JsonValue& in, Base& row, engine::JsonReader& reader) {
                engine::JsonField<Derived>::ReadFields(in, static_cast<Derived&>(row), reader);
            },
            [](const Base& row, engine::JsonValue& out) {
                engine::JsonField<Derived>::WriteFields(static_cast<const Derived&>(row), out);
            },
        };
    }
};

template <class Base> struct RowTypesOf;

template <class Base>
concept HasRowTypes = requires { RowTypesOf<Base>::List(); };

// The name of a row's class as written in "rowType"; empty for a class the list does not name.
template <class Base> std::string_view RowTypeName(const Base& row) {
    for (const auto& entry : RowTypesOf<Base>::List())
        if (entry.type == std::type_index(typeid(row)))
            return entry.name;
    return {};
}

template <class T> struct engine::JsonField<std::shared_ptr<T>> {
    static void Write(const std::shared_ptr<T>& value, engine::JsonValue& out) {
        if (!value) {
            out = nullptr;
            return;
        }
        if constexpr (HasRowTypes<T>) {
            out = engine::JsonValue::object();
            for (const auto& entry : RowTypesOf<T>::List()) {
                if (entry.type == std::type_index(typeid(*value))) {
                    out["rowType"] = entry.name;
                    entry.writeFields(*value, out);
                    return;
                }
            }
            engine::JsonField<T>::WriteFields(*value, out);
        } else {
            engine::JsonWriteValue(*value, out);
        }
    }

    static bool Read(const engine::JsonValue& in, std::shared_ptr<T>& out, engine::JsonReader& reader) {
        if constexpr (HasRowTypes<T>) {
            if (!in.is_object()) {
                reader.WrongType("object", in);
                return false;
            }
            auto typeIt = in.find("rowType");
            if (typeIt == in.end() || !typeIt->is_string()) {
                reader.Problem("missing rowType");
                return false;
            }
            const std::string name = typeIt->template get<std::string>();
            for (const auto& entry : RowTypesOf<T>::List()) {
                if (entry.name == name) {
                    std::shared_ptr<T> row = entry.make();
                    entry.readFields(in, *row, reader);
                    out = std::move(row);
                    return true;
                }
            }
            reader.Problem("unknown rowType \"" + name + "\"");
            return false;
        } else {
            auto row = std::make_shared<T>();
            if (!engine::JsonReadValue(in, *row, reader))
                return false;
            out = std::move(row);
            return true;
        }
    }
};
