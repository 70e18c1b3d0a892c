#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Vector2.h"
#include "engine/ui/RecyclingScrollList.h"
#include "engine/ui/RenderView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAnchor.h"
#include "vantor/Localization/LocalizationData.h"

#include <string>

// The smaller parts the progress panels (quests, daily bonus, pass) share beside the kit's, in reference units and
// the shipped style. Positions are from the centre of the parent.
class UIPanelParts {
public:
    UIPanelParts() = delete;

    // A text that shrinks to fit its box.
    static engine::Text* Label(engine::GameObject* parent, const std::string& name, engine::Vector2 size,
                               engine::Vector2 position, int fontSize, engine::TextAnchor anchor);
    // A card of the list, on the kit's card picture.
    static engine::GameObject* Card(engine::GameObject* parent, const std::string& name, engine::Vector2 size,
                                    engine::Vector2 position);
    // A mark laid over a thing (claimed, locked): a plate with a word that follows the language, hidden. It catches
    // the clicks beneath it unless `passClicks`, when the thing under it still answers a tap (a locked reward that
    // explains).
    static engine::GameObject* Mark(engine::GameObject* parent, const std::string& name, engine::Vector2 size,
                                    engine::Vector2 position, const Vantor::Localization::LocalizationData& text,
                                    bool passClicks = false);
    // A progress bar the player does not drag.
    static engine::Slider* Bar(engine::GameObject* parent, const std::string& name, engine::Vector2 size,
                               engine::Vector2 position);
    // A vertical recycling list that clips its cells.
    static engine::RecyclingScrollList* List(engine::GameObject* parent, const std::string& name, engine::Vector2 size,
                                             engine::Vector2 position, float spacing);
    // A picture of the world on a framed card: a render view inset in it (named "Render"), for the caller to point
    // its camera. It passes touches through.
    static engine::RenderView* Picture(engine::GameObject* parent, const std::string& name, engine::Vector2 size,
                                       engine::Vector2 position);
};
