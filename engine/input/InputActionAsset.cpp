/*
 * Builds a tree of maps, actions and bindings from JSON text and switches the maps on and off
 * together. FromJson checks each level before adding it and stops at the first error, which it
 * logs through Fail; the asset under construction is then destroyed, so a caller gets a complete
 * asset or null. Missing optional members take defaults, while members of the wrong kind are
 * errors. Unknown control paths are the exception: they only cause a warning.
 */
#include "engine/input/InputActionAsset.h"

#include "engine/input/InputSystem.h"
#include "engine/json/JsonValue.h"
#include "engine/log/Format.h"
#include "engine/log/Log.h"

#include <optional>

namespace engine {
namespace {

// An action's interaction applies to bindings that name none: the touch binding of "Primary Tap"
// takes "tap" from its action, while the mouse binding states its own. "Primary Hold" reads any
// finger, the other touch buttons the primary one.
constexpr std::string_view kPlayDefinition = R"({
  "name": "InputControl",
  "maps": [
    {
      "name": "Play",
      "actions": [
        {"name": "Primary Contact", "type": "Button", "interactions": "",
         "bindings": [{"path": "touchscreen/primaryTouch/press"},
                      {"path": "mouse/leftButton", "interactions": "press"}]},
        {"name": "PrimaryPosition", "type": "Value",
         "bindings": [{"path": "touchscreen/primaryTouch/position"}, {"path": "pointer/position"}]},
        {"name": "SecondaryPosition", "type": "Value",
         "bindings": [{"path": "touchscreen/touch1/position"}, {"path": "pointer/position"}]},
        {"name": "Primary Tap", "type": "Button", "interactions": "tap",
         "bindings": [{"path": "touchscreen/primaryTouch/tap"},
                      {"path": "mouse/leftButton", "interactions": "tap"}]},
        {"name": "Primary Hold", "type": "Button", "interactions": "hold",
         "bindings": [{"path": "touchscreen/press"},
                      {"path": "mouse/leftButton", "interactions": "hold"}]}
      ]
    }
  ]
})";

void Fail(std::string_view reason) {
    Log::Error(Format("InputActionAsset::FromJson: {0}", reason));
}

// A string member, the fallback when it is absent; none when present but not a string.
std::optional<std::string> StringMember(const JsonValue& object, const char* key, std::string fallback = {}) {
    // A JSON null counts as present but not a string, so it is refused instead of replaced by the
    // fallback.
    auto it = object.find(key);
    if (it == object.end())
        return fallback;
    if (!it->is_string())
        return std::nullopt;
    return it->get<std::string>();
}

// The match is exact, including case: "button" is an unknown type.
std::optional<InputActionType> ParseType(std::string_view text) {
    if (text == "Button")
        return InputActionType::Button;
    if (text == "Value")
        return InputActionType::Value;
    if (text == "PassThrough")
        return InputActionType::PassThrough;
    return std::nullopt;
}

// Adds one action to the map, or logs the reason and returns false. The map is touched only after
// all members have been checked.
bool ReadAction(const JsonValue& json, InputActionMap& map) {
    if (!json.is_object()) {
        Fail(Format("an action of map {0} is not an object", map.Name()));
        return false;
    }
    auto name = StringMember(json, "name");
    auto typeText = StringMember(json, "type", "Button");
    auto interactions = StringMember(json, "interactions");
    // An absent name comes back as empty text, so the empty test covers both cases. A missing type
    // has already become "Button".
    if (!name || name->empty() || !typeText || !interactions) {
        Fail(Format("an action of map {0} has no name, or a type or interactions that are not text", map.Name()));
        return false;
    }
    auto type = ParseType(*typeText);
    if (!type) {
        Fail(Format("action {0} has the unknown type {1}", *name, *typeText));
        return false;
    }
    std::vector<InputBinding> bindings;
    // An action may leave out its bindings; it is then added with none and has no control to react
    // to.
    if (auto it = json.find("bindings"); it != json.end()) {
        if (!it->is_array()) {
            Fail(Format("the bindings of action {0} are not a list", *name));
            return false;
        }
        for (const JsonValue& b : *it) {
            // An entry that is not an object gives no path, so the single test below catches it
            // along with absent, empty and wrongly typed members.
            std::optional<std::string> path = b.is_object() ? StringMember(b, "path") : std::nullopt;
            std::optional<std::string> bindingInteractions =
                b.is_object() ? StringMember(b, "interactions") : std::nullopt;
            if (!path || path->empty() || !bindingInteractions) {
                Fail(Format("a binding of action {0} has no path", *name));
                return false;
            }
            // The binding is kept all the same, so its place in the list, which decides ties
            // between bindings, does not shift.
            if (!InputSystem::IsKnownPath(*path))
                Log::Warning(
                    Format("InputActionAsset::FromJson: action {0} binds the unknown control {1}", *name, *path));
            bindings.push_back(InputBinding{std::move(*path), std::move(*bindingInteractions)});
        }
    }
    // The name is copied, not moved, because the failure message still needs it.
    if (!map.AddAction(*name, *type, std::move(bindings), std::move(*interactions))) {
        Fail(Format("map {0} names action {1} twice", map.Name(), *name));
        return false;
    }
    return true;
}

} // namespace

// The view points into a string literal, so it stays valid for the whole run.
std::string_view InputActionAsset::PlayDefinition() {
    return kPlayDefinition;
}

std::unique_ptr<InputActionAsset> InputActionAsset::FromJson(std::string_view json) {
    // The last two arguments mean no callback and no exceptions: bad JSON yields a discarded
    // value, tested next.
    const JsonValue root = JsonValue::parse(json.begin(), json.end(), nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        Fail("the definition is not a JSON object");
        return nullptr;
    }
    auto name = StringMember(root, "name");
    if (!name) {
        Fail("the name is not text");
        return nullptr;
    }
    auto asset = std::make_unique<InputActionAsset>(*name);
    auto maps = root.find("maps");
    if (maps == root.end() || !maps->is_array()) {
        Fail(Format("asset {0} has no list of maps", *name));
        return nullptr;
    }
    for (const JsonValue& m : *maps) {
        std::optional<std::string> mapName = m.is_object() ? StringMember(m, "name") : std::nullopt;
        if (!mapName || mapName->empty()) {
            Fail(Format("a map of asset {0} has no name", *name));
            return nullptr;
        }
        InputActionMap* map = asset->AddActionMap(*mapName);
        if (!map) {
            Fail(Format("asset {0} names map {1} twice", *name, *mapName));
            return nullptr;
        }
        auto actions = m.find("actions");
        // A map without an action list is valid and stays empty.
        if (actions == m.end())
            continue;
        if (!actions->is_array()) {
            Fail(Format("the actions of map {0} are not a list", *mapName));
            return nullptr;
        }
        for (const JsonValue& a : *actions)
            if (!ReadAction(a, *map))
                return nullptr;
    }
    return asset;
}

// Returns null when the name is taken, leaving the log entry to the caller. The map belongs to the
// asset, and its pointer stays valid as the list grows because the maps are held by unique_ptr. A
// new map starts disabled, even if Enable has run on the asset before.
InputActionMap* InputActionAsset::AddActionMap(std::string name) {
    if (FindActionMap(name))
        return nullptr;
    _maps.push_back(std::make_unique<InputActionMap>(std::move(name)));
    return _maps.back().get();
}

InputActionMap* InputActionAsset::FindActionMap(std::string_view name) const {
    for (const auto& map : _maps)
        if (map->Name() == name)
            return map.get();
    return nullptr;
}

// Actions that are already enabled ignore this, so repeated calls are harmless.
void InputActionAsset::Enable() {
    for (const auto& map : _maps)
        map->Enable();
}

void InputActionAsset::Disable() {
    for (const auto& map : _maps)
        map->Disable();
}

} // namespace engine
