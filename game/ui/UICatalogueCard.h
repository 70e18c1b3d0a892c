#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Vector2.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"

// The card of a grid cell in the management panels, built by code in the shipped style: the icon on a soft frame,
// the name under it, a line at the bottom (the price or a caption), an outline for what is owned or worn, a dimming
// lock with its reason, the badge of unseen contents and the frame of a tutorial focus. The whole card is its button.
class UICatalogueCard {
public:
    struct Parts {
        // Everything the card shows: hidden for an empty slot of a grid row, while the cell keeps its size.
        engine::GameObject* container = nullptr;
        engine::Button* button = nullptr;
        engine::Outline* outline = nullptr;
        engine::Image* icon = nullptr;
        engine::Text* name = nullptr;
        // The bottom line's place: a price widget goes here.
        engine::GameObject* bottom = nullptr;
        // A caption over the bottom line (what is worn).
        engine::Text* caption = nullptr;
        engine::GameObject* lock = nullptr;
        engine::Text* lockReason = nullptr;
        engine::GameObject* badge = nullptr;
        engine::GameObject* focus = nullptr;
    };

    static constexpr float BottomHeight = 64.0f;

    // The card covering `cell`, which is `size` reference units.
    static Parts Build(engine::GameObject* cell, engine::Vector2 size);
};
