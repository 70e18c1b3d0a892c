#pragma once

#include <nlohmann/json.hpp>

namespace engine {

// An untyped JSON value whose objects keep their keys in insertion order.
using JsonValue = nlohmann::ordered_json;

} // namespace engine
