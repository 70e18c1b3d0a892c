#pragma once

#include "game/data/storages/QuestState.h"

#include "vantor/Managed/Item.h"

#include <string>

// One row of the quest list: the quest's row as the list shows it, in the current language.
struct UIQuestScrollerData {
    int QuestId = 0;
    std::string descriptionText;
    // A format with {0} the current value and {1} the target, a plain text, or empty when the quest has none.
    std::string progressBarText;
    Quest::Category category = Quest::Category::None;
    Managed::Item reward;
};
