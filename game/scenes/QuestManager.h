#pragma once

#include "game/data/storages/PassGrade.h"
#include "game/scenes/quests/BaseQuest.h"
#include "game/tables/PassTableUnit.h"
#include "game/tables/QuestTableUnit.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/events/Event.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/routine/Task.h"
#include "engine/time/DateTime.h"
#include "vantor/Managed/Code.h"

#include <cstdint>
#include <map>
#include <string_view>
#include <vector>

// The quests of the play scene: one quest object per stored record, its tracker chosen by the row's condition, in
// four lists by category. It restarts the daily quests at the first check after local midnight, grants the daily
// all-clear bonus once per day and relays the game events that no storage raises. One per scene: a second copy
// removes its object.
class QuestManager : public engine::Component {
public:
    static constexpr std::string_view ClassName = "QuestManager";
    static constexpr std::string_view QUEST_PREFIX = "Quest_";

    using RefreshPeriodMissionsEvent = engine::Event<Quest::Category>;
    using DayHasPassedEvent = engine::Event<>;
    using BuyingAtPlazaShopEvent = engine::Event<Managed::Code, int, std::int64_t>;
    using ShowRewardedAdEvent = engine::Event<>;
    using ReceiveDailyBonusRewardEvent = engine::Event<bool>;
    using ReceivePassRewardEvent = engine::Event<Pass::Category, Pass::Grade>;
    using KickOutVisitorEvent = engine::Event<int>;

    static inline RefreshPeriodMissionsEvent OnRefreshPeriodMissions;
    static inline DayHasPassedEvent OnDayHasPassed;
    static inline BuyingAtPlazaShopEvent OnBuyAtPlazaShop;
    static inline ShowRewardedAdEvent OnShowRewardedAd;
    static inline ReceiveDailyBonusRewardEvent OnReceiveDailyBonus;
    static inline ReceivePassRewardEvent OnReceivePassReward;
    static inline KickOutVisitorEvent OnKickOutVisitor;

    static QuestManager* Instance();

    // Parents of the quest objects by category; a category without one hangs under the manager.
    engine::GameObject* trTutorialRoot = nullptr;
    engine::GameObject* trRepeatRoot = nullptr;
    engine::GameObject* trDailyRoot = nullptr;
    engine::GameObject* trAchievementRoot = nullptr;
    float timeCheckingInterval = 60.0f;

    void Awake() override;
    void OnDestroy() override;

    // Builds the quest objects once and (re)starts the period check, whose first check runs at once.
    bool Load();
    bool IsLoaded() const { return _isLoaded; }

    // The live list; sorted first for display when asked. None for a category outside the four.
    std::vector<BaseQuest*>* GetQuests(Quest::Category category, bool sort);
    void SortQuests(Quest::Category category);
    static int GetSortOrderNumber(Quest::State state);
    BaseQuest* GetQuestWidhID(Quest::Category category, int id);
    BaseQuest* GetQuestWidhIndex(Quest::Category category, int index);
    int GetQuestCount(Quest::Category category);
    bool HasRewardableQuest(Quest::Category category);
    // Collects and saves; a refused reward changes and saves nothing. paid, when given, tells whether it was granted.
    // payoutFactor multiplies the amount paid for this claim only (an advert claim pays twice); the row keeps its own.
    bool CollectReward(Quest::Category category, int id, bool* paid = nullptr, std::int64_t payoutFactor = 1);
    BaseQuest* GetAliveTutorialByOrder();
    bool IsRewardableOrRewardedAllDailyQuests();
    void CollectClearAllDailyQuestsReward();

    void BeginCheckTime(float interval);
    void StopCheckTimeRoutine();
    void TryRefreshTimeQuests(bool forced);
    bool CheckAndRefreshPeriodQuests(Quest::Category category, engine::DateTime now, bool forced);

    // Relays of events that no storage raises.
    static void BuyAtPlazaShop(Managed::Code code, int id, std::int64_t amount) {
        OnBuyAtPlazaShop.Invoke(code, id, amount);
    }
    static void ShowRewardedAd() { OnShowRewardedAd.Invoke(); }
    static void ReceiveDailyBonus(bool isAdReward) { OnReceiveDailyBonus.Invoke(isAdReward); }
    static void ReceivePassReward(Pass::Category category, Pass::Grade grade) {
        OnReceivePassReward.Invoke(category, grade);
    }
    static void KickOutVisitor(int visitorID) { OnKickOutVisitor.Invoke(visitorID); }

private:
    std::vector<BaseQuest*>* QuestList(Quest::Category category);
    engine::GameObject* Root(Quest::Category category);
    void RemoveAllQuests();
    void CreateQuests(Quest::Category category);
    BaseQuest* CreateQuest(Quest::Category category, int id);
    engine::Routine CheckTimeRoutine(float interval);

    static inline engine::Handle<QuestManager> _instance;
    std::vector<BaseQuest*> _tutorials;
    std::vector<BaseQuest*> _repeatQuests;
    std::vector<BaseQuest*> _dailyQuests;
    std::vector<BaseQuest*> _achievements;
    // Every quest of the lists above by category and id: the tutorial line is looked up many times a frame.
    std::map<std::pair<Quest::Category, int>, BaseQuest*> _questsByID;
    // The tutorial quests in the order of the table's rows, drawn up again when the quests or the rows change.
    std::vector<BaseQuest*> _tutorialOrder;
    const void* _tutorialOrderRows = nullptr;
    std::size_t _tutorialOrderRowCount = 0;
    bool _tutorialOrderValid = false;
    bool _isLoaded = false;
    engine::RoutineHandle _checkTimeRoutine;
};
