#pragma once

#include "game/objects/TransformObject.h"

#include "engine/assets/AssetReference.h"
#include "engine/core/Handle.h"

#include <functional>
#include <string>
#include <string_view>

class SpriteObject;

// Shows one pooled sprite object in its place, loaded by pool name and template, and exchanged by name.
class SpriteChangeable : public TransformObject {
public:
    static constexpr std::string_view TypeName = "SpriteChangeable";

    // The object it shows (taken from its pool, not begun), or none.
    SpriteObject* spriteObject() const { return _spriteObject.Get(); }

    // Fills the pool `name` with one object of the template (a catalogue key), then shows an object of it and calls
    // back; a pool that cannot be loaded calls nothing.
    void LoadSpriteObject(const std::string& name, const std::string& key, std::function<void()> cbFinish);
    void LoadSpriteObject(const std::string& name, const engine::AssetReference& reference,
                          std::function<void()> cbFinish);
    // Gives back the one it shows, then takes an object from the pool `name`.
    void SetSpriteObject(const std::string& name);
    // Ends the one it shows and pushes it back to the pool named after it.
    void ReleaseSpriteObject();

private:
    // The pool's answer: on success the object of `name` is shown, then cbFinish.
    std::function<void(bool)> ShowWhenLoaded(const std::string& name, std::function<void()> cbFinish);

    engine::Handle<SpriteObject> _spriteObject;
};
