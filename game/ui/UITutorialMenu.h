#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/tables/QuestTableUnit.h"

#include <string>
#include <string_view>

class BaseQuest;

// The main panel's line of the current tutorial step: its text, a button that plays the step's hint while it is
// under way and one that claims its reward once it is done. With no tutorial step left the line hides for good.
class UITutorialMenu : public engine::Component {
public:
    static constexpr std::string_view ClassName = "UITutorialMenu";

    // Authored.
    engine::Handle<engine::Text> txtTutorial;
    engine::Handle<engine::Button> btnNavigation;
    engine::Handle<engine::Button> btnReward;

    void Awake() override;

    void Initialize();
    void UpdateQuest(BaseQuest* quest);
    void OnUpdateQuest(Quest::Category category, int id);
    void OnChangedLocale(const std::string& locale);
    void OnClickNavigation();
    void OnClickReward();

    int QuestID() const { return _questID; }

private:
    static BaseQuest* AliveTutorial();
    BaseQuest* ShownQuest() const;

    int _questID = 0;
};
