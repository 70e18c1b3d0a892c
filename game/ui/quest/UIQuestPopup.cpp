/*
 * Switches between the daily and achievement tabs and keeps the notification marks and the
 * all-clear bonus in step with the game's state. Preload gives each toggle its category number as
 * id, and that number comes back through OnToggleValueChanged, which records the current tab in
 * _category and shows or hides its list. Open relies on Preload having initialised the toggles.
 * Quest progress is not kept here: marks, lists and bonus are refreshed from the managers and
 * storage on each opening.
 */
#include "game/ui/quest/UIQuestPopup.h"

#include "game/data/AppDataManager.h"
#include "game/data/StorageContainer.h"
#include "game/scenes/InGameNotificationManager.h"
#include "game/scenes/QuestManager.h"
#include "game/tables/QuestTable.h"
#include "game/tables/TableContainer.h"

#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "vantor/Sound/MusicBox.h"

namespace {

// Translates the popup's own tab enum into the quest enum the list views expect. An unlisted value
// becomes None instead of being cast, so the two enums may be numbered differently.
Quest::Category QuestCategory(UIQuestPopup::Category category) {
    switch (category) {
    case UIQuestPopup::Category::Daily:
        return Quest::Category::Daily;
    case UIQuestPopup::Category::Achievement:
        return Quest::Category::Achievement;
    default:
        return Quest::Category::None;
    }
}

const char* CategoryName(UIQuestPopup::Category category) {
    switch (category) {
    case UIQuestPopup::Category::Daily:
        return "Daily";
    case UIQuestPopup::Category::Achievement:
        return "Achievement";
    default:
        return "None";
    }
}

} // namespace

void UIQuestPopup::Awake() {
    UIPanel::Awake();
    // The token is kept because OnDestroy needs it to remove this subscription; the lambda
    // captures the popup itself.
    if (engine::Button* button = rewardAllClearBtn.Get())
        _clearToken = button->onClick.Subscribe([this] { OnClickClearRewardBtn(); });
}

void UIQuestPopup::OnDestroy() {
    if (engine::Button* button = rewardAllClearBtn.Get())
        button->onClick.Unsubscribe(_clearToken);
    UIPanel::OnDestroy();
}

// Marks follow the notification event only while the popup is enabled. Changes missed while it was
// hidden are caught up by the UpdateNotificationMarks call in Open.
void UIQuestPopup::OnEnable() {
    _notificationToken =
        InGameNotificationManager::OnUpdateInGameNotification.Subscribe([this] { UpdateNotificationMarks(); });
}

void UIQuestPopup::OnDisable() {
    // The event is static and can outlive the popup, so a callback left behind would call into a
    // destroyed object.
    InGameNotificationManager::OnUpdateInGameNotification.Unsubscribe(_notificationToken);
    _notificationToken = 0;
}

void UIQuestPopup::Preload() {
    UIPanel::Preload();
    for (CategoryData& tab : categories) {
        if (Vantor::UI::UIToggleSwitch* toggle = tab.uiToggle.Get()) {
            // The category number doubles as the toggle's id, so the callback can cast it straight
            // back. Toggles start off, and stay hidden until Open activates them.
            toggle->Initialize(static_cast<int>(tab.category), false,
                               [this](int id, bool isOn) { OnToggleValueChanged(id, isOn); });
            toggle->gameObject().SetActive(false);
        }
        if (UIQuestScrollerView* view = tab.Tap.Get())
            view->Preload();
    }
    // The bonus item is filled only once, here, so the tables have to be loaded before Preload;
    // otherwise the item is left unset.
    AppDataManager* data = AppDataManager::Instance();
    if (data != nullptr && data->Tables() != nullptr && rewardAllClear)
        rewardAllClear->SetItem(data->Tables()->Quest().clearAllDailyQuestsReward);
}

void UIQuestPopup::Open(CloseCallback cbClose) {
    UIPanel::Open(std::move(cbClose));
    for (CategoryData& tab : categories)
        if (Vantor::UI::UIToggleSwitch* toggle = tab.uiToggle.Get())
            toggle->gameObject().SetActive(true);
    UpdateNotificationMarks();
    // The first opening shows the first tab, so the popup never opens on an empty page.
    if (_category == Category::None && !categories.empty())
        if (Vantor::UI::UIToggleSwitch* toggle = categories.front().uiToggle.Get()) {
            // The handler has to run once to set _category and show the list. A toggle that is
            // already on is therefore reported by hand, while one that is off is switched on.
            // Later openings skip this and keep the last tab.
            if (toggle->IsOn())
                OnToggleValueChanged(toggle->ID(), true);
            else
                toggle->SetToggle(true);
        }
    // Must follow the tab choice above, since ReloadView does nothing while _category is None.
    ReloadView();
    SetRewardUI();
}

void UIQuestPopup::UpdateNotificationMarks() {
    InGameNotificationManager* marks = InGameNotificationManager::Instance();
    for (CategoryData& tab : categories) {
        engine::GameObject* mark = tab.goNotificationMark.Get();
        if (mark == nullptr)
            continue;
        // A mark is switched off explicitly when the manager is absent or the category has no
        // notification of its own, so no stale mark remains.
        bool on = false;
        if (marks != nullptr)
            on = tab.category == Category::Achievement ? marks->IsAchievementOn()
                 : tab.category == Category::Daily     ? marks->IsDailyQuestOn()
                                                       : false;
        mark->SetActive(on);
    }
}

void UIQuestPopup::ReloadView() {
    if (_category == Category::None)
        return;
    if (CategoryData* tab = GetCategory(_category))
        if (UIQuestScrollerView* view = tab->Tap.Get())
            view->Reload();
}

// Combines two facts: taken, from storage, and ready, from the quest manager. With neither, the
// lock shows and the button is disabled; ready but not taken shows neither picture; taken shows
// the claimed mark and suppresses the lock. A missing manager or storage counts as false.
void UIQuestPopup::SetRewardUI() {
    AppDataManager* data = AppDataManager::Instance();
    QuestManager* quests = QuestManager::Instance();
    const bool taken =
        data != nullptr && data->Storages() != nullptr && data->Storages()->Contents().IsRewardedAllClearDailyQuests();
    const bool ready = quests != nullptr && quests->IsRewardableOrRewardedAllDailyQuests();
    if (engine::GameObject* done = rewardedImage.Get())
        done->SetActive(taken);
    if (engine::GameObject* lock = lockImage.Get())
        lock->SetActive(!taken && !ready);
    if (engine::Button* button = rewardAllClearBtn.Get())
        button->SetInteractable(ready);
}

// Returns the first match, or null for None and for a category without a tab. The pointer refers
// into the categories vector, so do not keep it across a change to that vector.
UIQuestPopup::CategoryData* UIQuestPopup::GetCategory(Category category) {
    for (CategoryData& tab : categories)
        if (tab.category == category)
            return &tab;
    return nullptr;
}

void UIQuestPopup::OnToggleValueChanged(int id, bool isOn) {
    _category = static_cast<Category>(id);
    CategoryData* tab = GetCategory(_category);
    UIQuestScrollerView* view = tab != nullptr ? tab->Tap.Get() : nullptr;
    engine::Log::Warning(engine::Format("OnToggleValueChanged _category={0}, ison={1}", CategoryName(_category),
                                        isOn ? "True" : "False"));
    if (!isOn) {
        if (view != nullptr)
            view->Hide();
        return;
    }
    // Placed after the early return, so a tab switch that reports one toggle off and another on
    // clicks once. The automatic choice on first opening passes here too.
    if (auto* musicBox = Vantor::Sound::MusicBox::Instance())
        musicBox->PlaySFX(Vantor::Sound::MusicBox::SfxType::DefaultClick);
    if (view != nullptr)
        view->Show(QuestCategory(_category));
}

void UIQuestPopup::OnClickClearRewardBtn() {
    QuestManager* quests = QuestManager::Instance();
    // Asks the manager again instead of relying on the button's state, which dates from the last
    // SetRewardUI call.
    if (quests == nullptr || !quests->IsRewardableOrRewardedAllDailyQuests())
        return;
    quests->CollectClearAllDailyQuestsReward();
    // Rereads storage and manager after the request rather than assuming that the reward was paid.
    SetRewardUI();
}
