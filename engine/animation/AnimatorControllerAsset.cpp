/*
 * Turns the JSON description of an animation controller into the indexed form that Animator plays.
 * LoadFile reads the text, Parse decodes it into a definition, and Build checks that definition
 * and replaces names with indices and hashes. Build works in the order parameters, states, default
 * state, transitions, because the later parts look up the earlier ones. It gathers the errors it
 * finds instead of stopping at the first, and hands out an asset only when there are none, so
 * Animator can use the stored indices without checking them. The Find methods serve both Build and
 * Animator and return -1 when nothing matches.
 */
#include "engine/animation/AnimatorControllerAsset.h"

#include "engine/json/Json.h"
#include "engine/log/Format.h"
#include "engine/log/Log.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <optional>
#include <sstream>

namespace engine {

namespace {

using Type = AnimatorControllerParameterType;
using Mode = AnimatorConditionMode;

// Empty text counts as blank too, since all_of holds for an empty range.
bool IsBlank(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; });
}

// The match is exact, including upper and lower case: "float" gives no type, and Build reports it.
std::optional<Type> ParseType(std::string_view text) {
    if (text == "Float")
        return Type::Float;
    if (text == "Int")
        return Type::Int;
    if (text == "Bool")
        return Type::Bool;
    if (text == "Trigger")
        return Type::Trigger;
    return std::nullopt;
}

// Exact match as in ParseType; an unknown word gives no mode, which Build reports as an error.
std::optional<Mode> ParseMode(std::string_view text) {
    if (text == "If")
        return Mode::If;
    if (text == "IfNot")
        return Mode::IfNot;
    if (text == "Greater")
        return Mode::Greater;
    if (text == "Less")
        return Mode::Less;
    if (text == "Equals")
        return Mode::Equals;
    if (text == "NotEqual")
        return Mode::NotEqual;
    return std::nullopt;
}

// Which parameter types a condition mode can test.
bool ModeFits(Mode mode, Type type) {
    switch (mode) {
    case Mode::If:
    case Mode::IfNot:
        return type == Type::Bool || type == Type::Trigger;
    case Mode::Greater:
    case Mode::Less:
        return type == Type::Float || type == Type::Int;
    // Float is refused here, so the == and != comparisons in Animator::ConditionsHold are made for
    // Int parameters only.
    case Mode::Equals:
    case Mode::NotEqual:
        return type == Type::Int;
    }
    return false;
}

} // namespace

// 32-bit FNV-1a: for each byte an xor, then a multiplication that wraps in unsigned arithmetic.
// The cast to uint8_t gives bytes above 127 the same result whether char is signed or not. The
// result may be negative, so the sign of a hash says nothing about its validity.
int AnimatorControllerAsset::Hash(std::string_view name) {
    uint32_t hash = 2166136261u;
    for (char c : name) {
        hash ^= static_cast<uint8_t>(c);
        hash *= 16777619u;
    }
    return static_cast<int>(static_cast<int32_t>(hash));
}

std::shared_ptr<AnimatorControllerAsset> AnimatorControllerAsset::Build(const AnimatorControllerDefinition& definition,
                                                                        std::vector<std::string>& errors) {
    // The caller's list may already hold errors, so success is judged by whether it has grown and
    // not by whether it is empty.
    const size_t errorsBefore = errors.size();
    auto asset = std::make_shared<AnimatorControllerAsset>();
    asset->_name = definition.name;

    for (size_t i = 0; i < definition.parameters.size(); ++i) {
        const auto& def = definition.parameters[i];
        std::string where = Format("parameters[{0}]", i);
        if (IsBlank(def.name)) {
            errors.push_back(where + ": the name is empty");
            // A refused parameter is left out, so conditions that name it add errors of their own
            // further down.
            continue;
        }
        auto type = ParseType(def.type);
        if (!type) {
            errors.push_back(Format("{0}: unknown type '{1}'", where, def.type));
            continue;
        }
        int hash = Hash(def.name);
        if (asset->FindParameter(def.name) >= 0) {
            errors.push_back(Format("{0}: the name '{1}' is used twice", where, def.name));
            continue;
        }
        // Animator can look a parameter up by hash alone, and FindParameter returns the first
        // match, so a second name with the same hash could not be reached that way. The name is
        // tested first to give a plain duplicate its own message.
        if (asset->FindParameter(hash) >= 0) {
            errors.push_back(Format("{0}: '{1}' has the same hash as another parameter", where, def.name));
            continue;
        }
        Parameter parameter;
        parameter.name = def.name;
        parameter.hash = hash;
        parameter.type = *type;
        parameter.defaultFloat = def.defaultFloat;
        parameter.defaultInt = def.defaultInt;
        // A trigger always starts unset: it is set only by SetTrigger.
        parameter.defaultBool = *type == Type::Bool && def.defaultBool;
        asset->_parameters.push_back(std::move(parameter));
    }

    if (definition.layers.empty())
        errors.push_back("layers: a controller needs at least one layer");

    for (size_t li = 0; li < definition.layers.size(); ++li) {
        const auto& layerDef = definition.layers[li];
        std::string layerWhere = Format("layers[{0}]", li);
        Layer layer;
        layer.name = layerDef.name;
        // A layer with a bad name is still worked through, so the errors inside it are reported in
        // the same run.
        if (IsBlank(layer.name))
            errors.push_back(layerWhere + ": the name is empty");
        else if (asset->FindLayer(layer.name) >= 0)
            errors.push_back(Format("{0}: the name '{1}' is used twice", layerWhere, layer.name));
        if (layerDef.states.empty())
            errors.push_back(layerWhere + ": a layer needs at least one state");

        // Searches the states added so far, which makes it a duplicate check inside the state loop
        // and a full lookup after it. It refers to `layer` itself and must not be used once that
        // has been moved into the asset.
        auto findState = [&layer](std::string_view name) {
            for (size_t i = 0; i < layer.states.size(); ++i)
                if (layer.states[i].name == name)
                    return static_cast<int>(i);
            return -1;
        };

        for (size_t si = 0; si < layerDef.states.size(); ++si) {
            const auto& stateDef = layerDef.states[si];
            std::string where = Format("{0}.states[{1}]", layerWhere, si);
            if (IsBlank(stateDef.name)) {
                errors.push_back(where + ": the name is empty");
                continue;
            }
            if (findState(stateDef.name) >= 0) {
                errors.push_back(Format("{0}: the name '{1}' is used twice", where, stateDef.name));
                continue;
            }
            // A state without length would have no normalised time at all.
            if (!(stateDef.duration > 0.0f) || !std::isfinite(stateDef.duration))
                errors.push_back(Format("{0}: the duration must be above 0", where));
            // Zero and negative speeds pass: the first holds the state still, the second moves it
            // back towards its start.
            if (!std::isfinite(stateDef.speed))
                errors.push_back(Format("{0}: the speed must be a number", where));
            State state;
            state.name = stateDef.name;
            state.nameHash = Hash(state.name);
            // The layer name makes the path: state "Run" in layer "Base" becomes "Base.Run", and
            // FindState accepts either form.
            state.fullPath = layer.name + "." + state.name;
            state.fullPathHash = Hash(state.fullPath);
            state.duration = stateDef.duration;
            state.loop = stateDef.loop;
            state.speed = stateDef.speed;
            for (size_t ei = 0; ei < stateDef.events.size(); ++ei) {
                const auto& eventDef = stateDef.events[ei];
                std::string eventWhere = Format("{0}.events[{1}]", where, ei);
                if (IsBlank(eventDef.function))
                    errors.push_back(eventWhere + ": the function is empty");
                // Both ends are allowed, and the negated form also catches NaN.
                if (!(eventDef.time >= 0.0f && eventDef.time <= 1.0f))
                    errors.push_back(eventWhere + ": the time must be from 0 to 1");
                state.events.push_back(Event{eventDef.time, eventDef.function, eventDef.parameter});
            }
            // Stable, so events at the same time keep the order of the definition, which Animator
            // keeps in turn when it raises them.
            std::stable_sort(state.events.begin(), state.events.end(),
                             [](const Event& a, const Event& b) { return a.time < b.time; });
            layer.states.push_back(std::move(state));
        }

        // Without a named default the first state is used.
        if (layerDef.defaultState.empty()) {
            layer.defaultState = 0;
        } else {
            layer.defaultState = findState(layerDef.defaultState);
            if (layer.defaultState < 0) {
                errors.push_back(
                    Format("{0}: no state '{1}' for the default state", layerWhere, layerDef.defaultState));
                layer.defaultState = 0;
            }
        }

        for (size_t ti = 0; ti < layerDef.transitions.size(); ++ti) {
            const auto& def = layerDef.transitions[ti];
            std::string where = Format("{0}.transitions[{1}]", layerWhere, ti);
            Transition transition;
            transition.hasExitTime = def.hasExitTime;
            transition.exitTime = def.exitTime;
            transition.canTransitionToSelf = def.canTransitionToSelf;
            if (def.anyState) {
                // Marks a transition that belongs to no single state. Animator finds these through
                // their own list and tests them before the others.
                transition.from = -1;
                if (!def.from.empty())
                    errors.push_back(where + ": a transition from any state names no 'from' state");
            } else {
                // An empty 'from' ends up as an error here as well, because states with blank
                // names are not added and so cannot match.
                transition.from = findState(def.from);
                if (transition.from < 0)
                    errors.push_back(Format("{0}: no state '{1}' to start from", where, def.from));
            }
            transition.to = findState(def.to);
            if (transition.to < 0)
                errors.push_back(Format("{0}: no state '{1}' to go to", where, def.to));
            // Checked only when the exit time is in use. There is no upper limit, since 1.5
            // validly means one and a half passes.
            if (def.hasExitTime && !(def.exitTime >= 0.0f && std::isfinite(def.exitTime)))
                errors.push_back(where + ": the exit time must be 0 or more");
            for (size_t ci = 0; ci < def.conditions.size(); ++ci) {
                const auto& conditionDef = def.conditions[ci];
                std::string conditionWhere = Format("{0}.conditions[{1}]", where, ci);
                Condition condition;
                condition.parameter = asset->FindParameter(conditionDef.parameter);
                condition.threshold = conditionDef.threshold;
                auto mode = ParseMode(conditionDef.mode);
                // The checks depend on this order: ModeFits needs a parameter that exists and a
                // mode that was recognised. A condition that fails one of them is not added.
                if (condition.parameter < 0) {
                    errors.push_back(Format("{0}: no parameter '{1}'", conditionWhere, conditionDef.parameter));
                    continue;
                }
                if (!mode) {
                    errors.push_back(Format("{0}: unknown mode '{1}'", conditionWhere, conditionDef.mode));
                    continue;
                }
                if (!ModeFits(*mode, asset->_parameters[condition.parameter].type)) {
                    errors.push_back(Format("{0}: the mode '{1}' cannot test the parameter '{2}'", conditionWhere,
                                            conditionDef.mode, conditionDef.parameter));
                    continue;
                }
                condition.mode = *mode;
                transition.conditions.push_back(condition);
            }
            // Two lists, each in the order of the definition, which is also their priority, as
            // Animator takes the first that fits.
            if (def.anyState)
                layer.anyStateTransitions.push_back(std::move(transition));
            else
                layer.transitions.push_back(std::move(transition));
        }
        asset->_layers.push_back(std::move(layer));
    }

    // Past this point the stored indices are valid; an asset holding -1 for a missing state or a
    // made-up default is dropped here.
    if (errors.size() != errorsBefore)
        return nullptr;
    return asset;
}

// Returns null both when the text cannot be decoded and when Build refuses the definition, with
// the reasons logged under `name`.
std::shared_ptr<AnimatorControllerAsset> AnimatorControllerAsset::Parse(std::string_view text,
                                                                        const std::string& name) {
    auto read = Json::FromJson<AnimatorControllerDefinition>(text, JsonMode::Strict);
    if (!read.ok()) {
        Log::Error(Format("AnimatorControllerAsset::Parse: '{0}' cannot be read", name));
        return nullptr;
    }
    // A name given in the text wins; the caller's name fills in only when there is none.
    if (read.value.name.empty())
        read.value.name = name;
    std::vector<std::string> errors;
    auto asset = Build(read.value, errors);
    for (const auto& error : errors)
        Log::Error(Format("AnimatorControllerAsset::Parse: '{0}' {1}", name, error));
    return asset;
}

std::shared_ptr<AnimatorControllerAsset> AnimatorControllerAsset::LoadFile(const std::string& path,
                                                                           const std::string& name) {
    // Binary mode passes the bytes to the parser without newline translation.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error(Format("AnimatorControllerAsset::LoadFile: cannot open '{0}'", path));
        return nullptr;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), name);
}

// The index returned also fits Animator's _values, which is filled in the same order. Build allows
// a name only once, so the first match is the only one.
int AnimatorControllerAsset::FindParameter(std::string_view name) const {
    for (size_t i = 0; i < _parameters.size(); ++i)
        if (_parameters[i].name == name)
            return static_cast<int>(i);
    return -1;
}

int AnimatorControllerAsset::FindParameter(int hash) const {
    for (size_t i = 0; i < _parameters.size(); ++i)
        if (_parameters[i].hash == hash)
            return static_cast<int>(i);
    return -1;
}

// Build calls this before it adds the layer in hand, so a name is compared with earlier layers and
// not with itself.
int AnimatorControllerAsset::FindLayer(std::string_view name) const {
    for (size_t i = 0; i < _layers.size(); ++i)
        if (_layers[i].name == name)
            return static_cast<int>(i);
    return -1;
}

// The range check lets Animator::Play pass on a layer number it has not checked; -1 then stands
// for a bad layer as well as an unknown state.
int AnimatorControllerAsset::FindState(int layer, std::string_view name) const {
    if (layer < 0 || layer >= static_cast<int>(_layers.size()))
        return -1;
    const auto& states = _layers[layer].states;
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name || states[i].fullPath == name)
            return static_cast<int>(i);
    return -1;
}

// Compares with both stored hashes, so a hash of "Run" or of "Base.Run" finds the same state.
int AnimatorControllerAsset::FindState(int layer, int hash) const {
    if (layer < 0 || layer >= static_cast<int>(_layers.size()))
        return -1;
    const auto& states = _layers[layer].states;
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].nameHash == hash || states[i].fullPathHash == hash)
            return static_cast<int>(i);
    return -1;
}

} // namespace engine
