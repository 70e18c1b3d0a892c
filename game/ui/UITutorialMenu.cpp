/*
 * Shows the current tutorial quest and follows its progress, the language and its own two buttons.
 * Initialize asks the quest manager for the step and UpdateQuest draws it. Between calls only
 * _questID is kept, and events and clicks look the quest up again from it, so no quest pointer is
 * held that could go stale.
 */
#include "game/ui/UITutorialMenu.h"

#include "game/data/AppDataManager.h"
#include "game/data/storages/ContentsStorage.h"
#include "game/scenes/NavigationHandler.h"
#include "game/scenes/QuestManager.h"
#include "game/scenes/quests/BaseQuest.h"
#include "game/ui/PlayUIManager.h"

#include "engine/core/GameObject.h"
#include "engine/localization/Localization.h"
#include "engine/log/Format.h"
#include "engine/log/Log.h"

#include <vector>

void UITutorialMenu::Awake() {
    if (engine::Button* button = btnNavigation.Get())
        button->onClick.Subscribe([this] { OnClickNavigation(); });
    if (engine::Button* button = btnReward.Get())
        button->onClick.Subscribe([this] { OnClickReward(); });
    // Bound only while enabled, so once UpdateQuest has hidden the object, a direct call to
    // Initialize or UpdateQuest has to bring it back.
    BindWhileEnabled(engine::Localization::OnSelectedLocaleChanged,
                     [this](const std::string& locale) { OnChangedLocale(locale); });
    BindWhileEnabled(ContentsStorage::OnUpdateQuest,
                     [this](Quest::Category category, int id) { OnUpdateQuest(category, id); });
}

BaseQuest* UITutorialMenu::AliveTutorial() {
    QuestManager* quests = QuestManager::Instance();
    return quests != nullptr ? quests->GetAliveTutorialByOrder() : nullptr;
}

// An id of 0 means that no quest is shown, and the lookup is skipped.
BaseQuest* UITutorialMenu::ShownQuest() const {
    QuestManager* quests = QuestManager::Instance();
    return quests != nullptr && _questID > 0 ? quests->GetQuestWidhID(Quest::Category::Tutorial, _questID) : nullptr;
}

void UITutorialMenu::Initialize() {
    UpdateQuest(AliveTutorial());
}

void UITutorialMenu::UpdateQuest(BaseQuest* quest) {
    // Reset before the early return, so a hidden line keeps no id for a later event or click to
    // act on.
    _questID = 0;
    const bool shown = quest != nullptr && quest->TableUnit() != nullptr;
    gameObject().SetActive(shown);
    if (!shown)
        return;
    const QuestTableUnit& row = *quest->TableUnit();
    if (engine::Text* text = txtTutorial.Get())
        text->SetText(row.localDescription.GetLocalizedString());
    _questID = row.id;
    // The hint button needs both an ongoing quest and a navigation entry in the row; the reward
    // button depends on the state alone.
    if (engine::Button* button = btnNavigation.Get())
        button->gameObject().SetActive(quest->IsOngoing() && !row.navigation.IsEmpty());
    if (engine::Button* button = btnReward.Get())
        button->gameObject().SetActive(quest->GetQuestData().state == Quest::State::Rewardable);
}

void UITutorialMenu::OnUpdateQuest(Quest::Category category, int id) {
    if (category != Quest::Category::Tutorial || id != _questID)
        return;
    // A quest still under way is redrawn in place. Otherwise the manager is asked for the step to
    // show, and a null answer hides the line.
    BaseQuest* quest = ShownQuest();
    if (quest != nullptr && quest->IsOngoing())
        UpdateQuest(quest);
    else
        UpdateQuest(AliveTutorial());
}

void UITutorialMenu::OnChangedLocale(const std::string& locale) {
    engine::Log::Info(engine::Format("{0}::{1}: Changed locale to {2}.", ClassName, "OnChangedLocale", locale));
    if (_questID > 0)
        UpdateQuest(ShownQuest());
}

void UITutorialMenu::OnClickNavigation() {
    const BaseQuest* quest = ShownQuest();
    // Checked again at the click, since the quest is looked up afresh and may no longer be found.
    if (quest == nullptr || quest->TableUnit() == nullptr || quest->TableUnit()->navigation.IsEmpty())
        return;
    if (NavigationHandler* navigation = NavigationHandler::Instance())
        navigation->Play(quest->TableUnit()->navigation);
}

void UITutorialMenu::OnClickReward() {
    QuestManager* quests = QuestManager::Instance();
    const AppDataManager* data = AppDataManager::Instance();
    if (quests == nullptr || data == nullptr || data->Tables() == nullptr || _questID <= 0)
        return;
    // A quest update raised during the claim can move _questID on to another step; the copy keeps
    // the row lookup below on the claimed one.
    const int id = _questID;
    bool paid = false;
    // The popup needs both a successful call and the paid flag, so it does not show a reward that
    // was not paid.
    if (!quests->CollectReward(Quest::Category::Tutorial, id, &paid) || !paid)
        return;
    const auto row = data->Tables()->Quest().GetUnit(Quest::Category::Tutorial, id);
    if (row == nullptr)
        return;
    if (PlayUIManager* hub = PlayUIManager::Instance())
        hub->OpenRewardPopup(std::vector<Managed::Item>{row->reward}, {});
}
