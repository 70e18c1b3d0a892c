#pragma once

#include "engine/ui/Button.h"

#include <string>
#include <string_view>

// The controls a tutorial step may point at, found by name. A panel registers its buttons under the names the
// tutorial's content uses ("Main/ItemMenu") while they exist; a name that nobody registered is looked up as a path
// of object names from a root of the loaded scenes ("PlayCanvas/Main/ItemMenu").
class UITutorialTargets {
public:
    // Registers `button` under `name`, replacing an earlier one; it stays registered until unregistered or destroyed.
    static void Register(std::string_view name, engine::Button* button);
    // Forgets `name` when it still names `button` (a later registration is kept).
    static void Unregister(std::string_view name, const engine::Button* button);
    // The registered button, else the button at that object path, else none.
    static engine::Button* Find(std::string_view name);
};
