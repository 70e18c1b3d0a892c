#pragma once

#include <string_view>
#include <vector>

namespace engine {
class GameObject;
}
class UIQuestPopup;

// Builds the quest popup "QuestPopup" on the play canvas, hidden: the daily and achievement tabs with their lists,
// and the daily all-clear bonus.
class UIQuestPopupBuilder {
public:
    static UIQuestPopup* Build(engine::GameObject* canvas);
    // The keys of the table "UI" the popup shows.
    static std::vector<std::string_view> TextKeys();

private:
    static UIQuestPopup* Assemble(engine::GameObject* canvas);
};
