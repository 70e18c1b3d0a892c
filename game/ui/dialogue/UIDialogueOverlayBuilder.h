#pragma once

#include "game/ui/dialogue/DialogueViews.h"

#include "engine/core/GameObject.h"

#include <string_view>
#include <vector>

class UIDialogueOverlayPanel;

// Builds the dialogue overlay under the play canvas, hidden: its background, its text window with the speaker's
// picture, the next and skip buttons and one view per entry of the view list.
class UIDialogueOverlayBuilder {
public:
    static constexpr float WindowHeight = 460.0f;
    static constexpr float WindowInset = 24.0f;
    static constexpr float SpeakerSize = 340.0f;
    static constexpr float ButtonGroupHeight = 150.0f;

    static UIDialogueOverlayPanel* Build(engine::GameObject* canvas,
                                         const DialogueViews& views = DialogueViews::Shipped());
    // The keys of the table "UI" that the overlay shows.
    static std::vector<std::string_view> TextKeys();
};
