/*
 * Loads the style on first use, keeps it for the process and turns it into the options of a
 * confirm box. Both static accessors go through Loaded, whose pair holds the valid flag and the
 * style, so whichever is called first reads the file.
 */
#include "game/ui/UIStyle.h"

#include "game/data/settings/SettingsAsset.h"

#include "engine/events/ProcessReset.h"

#include <optional>
#include <utility>

namespace {

std::optional<std::pair<bool, UIStyle>>& Loaded() {
    // Both statics are set up once; after a reset only the optional is empty, and the next call
    // fills it.
    static std::optional<std::pair<bool, UIStyle>> loaded;
    // A test may point the content elsewhere: the next process state reads the file again.
    static const int resetId = engine::ProcessReset::Register([] { loaded.reset(); });
    static_cast<void>(resetId);
    if (!loaded)
        loaded = SettingsAsset::Load<UIStyle>();
    return loaded;
}

} // namespace

// The reference points into the cached pair, so do not keep it across a process reset.
const UIStyle& UIStyle::Shipped() {
    return Loaded()->second;
}

bool UIStyle::ShippedIsValid() {
    return Loaded()->first;
}

Vantor::UI::UIConfirmPanelBuilder::Options UIStyle::ConfirmOptions() const {
    Vantor::UI::UIConfirmPanelBuilder::Options options;
    options.backdrop = colors.backdrop;
    options.box = colors.panel;
    options.ink = colors.ink;
    options.okButton = colors.okButton;
    options.cancelButton = colors.cancelButton;
    options.margin = margins.panel;
    options.titleHeight = margins.titleHeight;
    options.buttonSize = {margins.buttonWidth, margins.buttonHeight};
    options.buttonGap = margins.buttonGap;
    options.titleFont = textSizes.title;
    options.notificationFont = textSizes.body;
    options.buttonFont = textSizes.button;
    return options;
}
