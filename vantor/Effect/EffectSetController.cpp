/*
 * Turns one set name into calls on a particle controller and a sound controller. Awake fills in
 * unset controllers and indexes the authored sets by name; Play and Stop look the set up there,
 * and an unknown name is logged and otherwise ignored. The work itself goes through PlayFx,
 * PlaySfx, StopFx and StopSfx, which callers can also use directly and which do nothing when their
 * controller is absent.
 */
#include "vantor/Effect/EffectSetController.h"

#include "engine/core/GameObject.h"
#include "engine/log/Format.h"
#include "engine/log/Log.h"

void EffectSetController::Awake() {
    if (!fxController.Get())
        fxController = engine::Handle<FXController>(GetComponent<FXController>());
    if (!sfxController.Get())
        sfxController = engine::Handle<SFXController>(GetComponent<SFXController>());
    // The map holds copies, so changing sets after Awake does not affect Play, Stop or HasSet.
    for (const EffectSet& set : sets)
        // Set names are unique by content; should two share one, the first listed is the one played.
        if (!_dicSet.emplace(set.name, set).second)
            engine::Log::Warning(
                engine::Format("{0}::{1}: effect set name used twice. name({2})", TypeName, "Awake", set.name));
}

const EffectSetController::EffectSet* EffectSetController::FindSet(const std::string& name,
                                                                   std::string_view operation) const {
    auto it = _dicSet.find(name);
    if (it == _dicSet.end()) {
        engine::Log::Error(engine::Format("{0}::{1}: Can't find effect set. name({2})", TypeName, operation, name));
        return nullptr;
    }
    // Points into the map, whose entries are added only in Awake, so it stays valid while the
    // caller walks the set.
    return &it->second;
}

// Concerns the particle controller alone; repeating it after a successful load stops the playing
// effects instead.
void EffectSetController::Load() {
    if (FXController* fx = fxController.Get())
        fx->Load();
}

void EffectSetController::Play(const std::string& name, engine::Vector3 position) {
    const EffectSet* set = FindSet(name, "Play");
    if (!set)
        return;
    for (const std::string& fxName : set->fxNames)
        PlayFx(fxName, position);
    if (!set->sfxName.empty())
        PlaySfx(set->sfxName);
}

void EffectSetController::PlayFx(const std::string& name, engine::Vector3 position) {
    if (FXController* fx = fxController.Get())
        fx->Play(name, position);
}

void EffectSetController::PlaySfx(const std::string& name) {
    if (SFXController* sfx = sfxController.Get())
        sfx->Play(name);
}

void EffectSetController::Stop(const std::string& name) {
    const EffectSet* set = FindSet(name, "Stop");
    if (!set)
        return;
    for (const std::string& fxName : set->fxNames)
        StopFx(fxName);
    // StopSfx silences the whole source, so a set without a sound must skip it or it would cut off
    // the sounds of other sets.
    if (!set->sfxName.empty())
        StopSfx();
}

void EffectSetController::StopFx(const std::string& name) {
    if (FXController* fx = fxController.Get())
        fx->Stop(name);
}

void EffectSetController::StopSfx() {
    if (SFXController* sfx = sfxController.Get())
        sfx->Stop();
}

// Needs no set, so it also ends effects started directly through PlayFx.
void EffectSetController::AllStop() {
    if (FXController* fx = fxController.Get())
        fx->AllStop();
    StopSfx();
}
