#pragma once

#include "engine/json/JsonRecord.h"
#include "engine/json/JsonValue.h"

#include <string>

namespace engine {

// Our prefab: a JSON document naming a builder registered in C++ and the parameters it is given, e.g.
//     {"kind": "ObjectTemplate", "builder": "Visitor", "params": {"sprite": "visitor_01"}}
// The builder makes the object tree with its components; the document itself holds data only.
struct ObjectTemplate {
    std::string kind = "ObjectTemplate";
    std::string builder;
    JsonValue params;

    bool IsEmpty() const { return builder.empty(); }

    ENGINE_RECORD(ObjectTemplate, kind, builder, params)
};

} // namespace engine
