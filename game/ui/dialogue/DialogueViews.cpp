/*
 * Loads the dialogue view settings on first use and keeps them with a validity flag. Shipped and
 * ShippedIsValid read the same cached pair, so whichever is called first triggers the load and the
 * check of the kinds.
 */
#include "game/ui/dialogue/DialogueViews.h"

#include "game/data/settings/SettingsAsset.h"

#include "engine/events/ProcessReset.h"
#include "engine/log/Format.h"
#include "engine/log/Log.h"

#include <optional>
#include <utility>

namespace {

std::optional<std::pair<bool, DialogueViews>>& Loaded() {
    static std::optional<std::pair<bool, DialogueViews>> loaded;
    // Registered once, on the first call. After a reset the next call loads again, so references
    // from Shipped must not be kept across it.
    static const int resetId = engine::ProcessReset::Register([] { loaded.reset(); });
    static_cast<void>(resetId);
    if (!loaded) {
        loaded = SettingsAsset::Load<DialogueViews>();
        // A misspelt kind would silently show a plain view where a step waits for the player.
        for (const DialogueViews::View& view : loaded->second.uiViews)
            if (!DialogueViews::IsKnownKind(view.kind)) {
                engine::Log::Error(engine::Format("{0}: the view {1} has the unknown kind \"{2}\"",
                                                  SettingsAsset::RelativePath<DialogueViews>(), view.name, view.kind));
                // One unknown kind marks the whole asset invalid, though its views stay readable.
                loaded->first = false;
            }
    }
    return loaded;
}

} // namespace

bool DialogueViews::IsKnownKind(std::string_view kind) {
    for (std::string_view known : Kinds)
        if (known == kind)
            return true;
    return false;
}

const DialogueViews& DialogueViews::Shipped() {
    return Loaded()->second;
}

bool DialogueViews::ShippedIsValid() {
    return Loaded()->first;
}
