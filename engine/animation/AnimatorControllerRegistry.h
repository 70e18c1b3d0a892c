#pragma once

#include "engine/animation/AnimatorControllerAsset.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The controllers known by key, for the whole process. The game's own come from content/engine/animators/<key>.json
// and are read on the first look-up of a key not registered yet (or by LoadContent); tests and tools register their
// own. Cleared by Runtime::ResetAll.
class AnimatorControllerRegistry {
public:
    // Registers (or replaces) the controller of `key`; a null controller removes the key.
    static void Register(const std::string& key, std::shared_ptr<const AnimatorControllerAsset> controller);
    // The controller of `key`, or none.
    static std::shared_ptr<const AnimatorControllerAsset> Find(std::string_view key);
    // Reads every *.json of `directory`, keyed by the file name without extension. A file that cannot be read is
    // logged and skipped. With `replace` false, keys already registered keep their controller. Returns the number
    // of controllers registered.
    static int LoadDirectory(const std::string& directory, bool replace = true);
    // LoadDirectory of content/engine/animators/ once per process state, keeping what is registered already.
    static int LoadContent();
    static std::vector<std::string> Keys();
    static void Clear();
};

} // namespace engine
