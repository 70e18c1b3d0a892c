/*
 * Finds the implementation by searching the loaded objects and remembers it in a handle, so that
 * later calls can skip the search; a process reset clears the handle.
 */
#include "game/scenes/IPlayUIManager.h"

#include "engine/core/Handle.h"
#include "engine/core/ObjectRegistry.h"
#include "engine/events/ProcessReset.h"

namespace {

engine::Handle<engine::Component>& Remembered() {
    static engine::Handle<engine::Component> remembered;
    static const int resetId = engine::ProcessReset::Register([] { remembered.Reset(); });
    static_cast<void>(resetId);
    return remembered;
}

} // namespace

IPlayUIManager* IPlayUIManager::Instance() {
    engine::Handle<engine::Component>& remembered = Remembered();
    if (engine::Component* component = remembered.Get())
        if (auto* found = dynamic_cast<IPlayUIManager*>(component))
            return found;
    auto* found = engine::FindObjectOfType<IPlayUIManager>();
    // A search that finds nothing stores null, so the next call searches again.
    remembered = dynamic_cast<engine::Component*>(found);
    return found;
}
