/*
 * Builds tracker components from the stored quest records, keeps them in one list per category,
 * and restarts the daily ones when their period ends. Load creates the quests, then starts a
 * routine that keeps checking the clock. An index by category and id and a cached tutorial order
 * point at the same components as the lists, so the three have to be dropped together. Collected
 * rewards and period resets are followed by a save of the player data.
 */
#include "game/scenes/QuestManager.h"

#include "game/data/AppDataManager.h"
#include "game/data/StorageContainer.h"
#include "game/scenes/IPlayUIManager.h"
#include "game/scenes/quests/QuestTrackers.h"
#include "game/tables/QuestTable.h"
#include "game/tables/TableContainer.h"

#include "engine/events/ProcessReset.h"
#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "engine/routine/Waits.h"
#include "vantor/Managed/CollectHow.h"
#include "vantor/Time/TimeManager.h"

#include <algorithm>
#include <map>
#include <string>

namespace {

using Creator = BaseQuest* (*)(engine::GameObject&);

// Gives each tracker type a creator with the same signature, so the map below can hold plain
// function pointers.
template <class T> BaseQuest* Make(engine::GameObject& object) {
    return object.AddComponent<T>();
}

// Each condition's tracker. A condition added to the table without a tracker has no entry here and its quests are
// never counted.
const std::map<Quest::Condition, Creator>& Trackers() {
    using C = Quest::Condition;
    static const std::map<Quest::Condition, Creator> trackers{
        {C::OpenArea, &Make<Quest_OpenArea>},
        {C::CollectCurrency, &Make<Quest_CollectCurrency>},
        {C::CollectFacility, &Make<Quest_CollectFacility>},
        {C::CollectStaff, &Make<Quest_CollectStaff>},
        {C::CollectVisitor, &Make<Quest_CollectVisitor>},
        {C::CollectStaffDress, &Make<Quest_CollectStaffDress>},
        {C::CollectStaffStory, &Make<Quest_CollectStaffStory>},
        {C::CollectVisitorStory, &Make<Quest_CollectVisitorStory>},
        {C::CollectAreaProduct, &Make<Quest_CollectAreaProduct>},
        {C::CollectConsumables, &Make<Quest_CollectConsumables>},
        {C::KickOutVisitor, &Make<Quest_KickOutVisitor>},
        {C::CallFlowerBuyers, &Make<Quest_CallFlowerBuyers>},
        {C::Harvest, &Make<Quest_Harvest>},
        {C::DeliveryBouquet, &Make<Quest_DeliveryBouquet>},
        {C::MakingBouquet, &Make<Quest_MakingBouquet>},
        {C::MakingFishingBait, &Make<Quest_MakingFishingBait>},
        {C::Fishing, &Make<Quest_Fishing>},
        {C::PuttingFishInTank, &Make<Quest_PuttingFishInTank>},
        {C::BuyingAtPlazaShop, &Make<Quest_BuyingAtPlazaShop>},
        {C::GainExp, &Make<Quest_GainExp>},
        {C::BuyFacility, &Make<Quest_BuyFacility>},
        {C::CallFlowerBuyersByAd, &Make<Quest_CallFlowerBuyersByAd>},
        {C::CallFlowerBuyersByPromotionalTicket, &Make<Quest_CallFlowerBuyersByPromotionalTicket>},
        {C::ShowRewardedAd, &Make<Quest_ShowRewardedAd>},
        {C::AcquireStaffDress, &Make<Quest_AcquireStaffDress>},
        {C::AcquireStaffStory, &Make<Quest_AcquireStaffStory>},
        {C::AcquireVisitorStory, &Make<Quest_AcquireVisitorStory>},
        {C::ReceiveDailyBonus, &Make<Quest_ReceiveDailyBonus>},
        {C::ReceiveBasicPassReward, &Make<Quest_ReceiveBasicPassReward>},
    };
    return trackers;
}

// Each category here must have a list in QuestList, because RemoveAllQuests and CreateQuests use
// the returned pointer without a null check.
constexpr Quest::Category kCategories[] = {Quest::Category::Tutorial, Quest::Category::Repeat, Quest::Category::Daily,
                                           Quest::Category::Achievement};

ContentsStorage* Contents() {
    AppDataManager* data = AppDataManager::Instance();
    return data != nullptr && data->Storages() != nullptr ? &data->Storages()->Contents() : nullptr;
}

const QuestTable* Quests() {
    AppDataManager* data = AppDataManager::Instance();
    return data != nullptr && data->Tables() != nullptr ? &data->Tables()->Quest() : nullptr;
}

void SaveData() {
    if (AppDataManager* data = AppDataManager::Instance())
        data->Save(false);
}

} // namespace

QuestManager* QuestManager::Instance() {
    // The static makes the registration happen once, on the first call; a process reset then
    // clears the handle.
    static const int resetId = engine::ProcessReset::Register([] { _instance.Reset(); });
    static_cast<void>(resetId);
    return _instance.Get();
}

void QuestManager::Awake() {
    QuestManager* current = Instance();
    // The first manager stays. A later one destroys its own game object and leaves the handle
    // alone.
    if (current != nullptr && current != this) {
        engine::Object::Destroy(&gameObject());
        return;
    }
    _instance = this;
}

void QuestManager::OnDestroy() {
    // A duplicate destroyed by Awake must not clear the handle of the manager in use.
    if (_instance.Get() == this)
        _instance.Reset();
}

// ---- Lists

std::vector<BaseQuest*>* QuestManager::QuestList(Quest::Category category) {
    switch (category) {
    case Quest::Category::Tutorial:
        return &_tutorials;
    case Quest::Category::Repeat:
        return &_repeatQuests;
    case Quest::Category::Daily:
        return &_dailyQuests;
    case Quest::Category::Achievement:
        return &_achievements;
    default:
        return nullptr;
    }
}

engine::GameObject* QuestManager::Root(Quest::Category category) {
    engine::GameObject* root = nullptr;
    switch (category) {
    case Quest::Category::Tutorial:
        root = trTutorialRoot;
        break;
    case Quest::Category::Repeat:
        root = trRepeatRoot;
        break;
    case Quest::Category::Daily:
        root = trDailyRoot;
        break;
    case Quest::Category::Achievement:
        root = trAchievementRoot;
        break;
    default:
        break;
    }
    // A category with no root set puts its quests under the manager's own object.
    return root != nullptr ? root : &gameObject();
}

// ---- Loading

bool QuestManager::Load() {
    engine::Log::Info(engine::Format("{0}::{1}", ClassName, "Load"));
    // Quests are built on the first call. A later call keeps them and just restarts the clock
    // routine.
    if (!_isLoaded) {
        RemoveAllQuests();
        for (Quest::Category category : kCategories)
            CreateQuests(category);
        _isLoaded = true;
    }
    BeginCheckTime(timeCheckingInterval);
    return _isLoaded;
}

// Destroys whole game objects, since CreateQuest makes one for each quest. The index and the
// tutorial order hold raw pointers to the same components, so they are emptied or marked stale in
// the same step; otherwise lookups could reach destroyed quests.
void QuestManager::RemoveAllQuests() {
    for (Quest::Category category : kCategories) {
        std::vector<BaseQuest*>* list = QuestList(category);
        for (BaseQuest* quest : *list)
            if (quest != nullptr)
                engine::Object::Destroy(&quest->gameObject());
        list->clear();
    }
    _questsByID.clear();
    _tutorialOrderValid = false;
}

// Rebuilds one category from its records. It clears the list and index entries but destroys no
// objects; in Load, RemoveAllQuests has done that beforehand.
void QuestManager::CreateQuests(Quest::Category category) {
    std::vector<BaseQuest*>* list = QuestList(category);
    list->clear();
    std::erase_if(_questsByID, [category](const auto& entry) { return entry.first.first == category; });
    _tutorialOrderValid = false;
    ContentsStorage* contents = Contents();
    const std::vector<ContentsStorage::QuestData>* records =
        contents != nullptr ? contents->GetQuests(category) : nullptr;
    if (records == nullptr)
        return;
    // Ids first: building a quest writes records, which must not move the list being walked.
    std::vector<int> ids;
    // Tutorials that are no longer alive get no tracker; the other categories take every record,
    // whatever its state.
    for (const ContentsStorage::QuestData& record : *records)
        if (category != Quest::Category::Tutorial || record.IsAlive())
            ids.push_back(record.id);
    for (int id : ids)
        if (BaseQuest* quest = CreateQuest(category, id)) {
            list->push_back(quest);
            // Should an id occur twice, the list holds both trackers while the index keeps the
            // first.
            _questsByID.try_emplace({category, id}, quest);
        }
}

BaseQuest* QuestManager::CreateQuest(Quest::Category category, int id) {
    const QuestTable* table = Quests();
    std::shared_ptr<QuestTableUnit> row = table != nullptr ? table->GetUnit(category, id) : nullptr;
    if (row == nullptr) {
        engine::Log::Warning(engine::Format("{0}::{1}: Can't find quest from table. type={2} id={3}", ClassName,
                                            "CreateQuest", Quest::ToString(category), id));
        return nullptr;
    }
    // Row and tracker are both found before the object is created, so a quest that cannot be built
    // leaves no empty object behind.
    auto tracker = Trackers().find(row->condition);
    if (tracker == Trackers().end()) {
        engine::Log::Error(engine::Format("{0}::{1}: Can't find quest. type={2} id={3}", ClassName, "CreateQuest",
                                          Quest::ToString(category), id));
        return nullptr;
    }
    engine::GameObject* object =
        engine::GameObject::Create(std::string(QUEST_PREFIX) + Quest::ToString(row->condition), Root(category));
    BaseQuest* quest = tracker->second(*object);
    quest->Initialize(category, id);
    return quest;
}

// ---- Queries

std::vector<BaseQuest*>* QuestManager::GetQuests(Quest::Category category, bool sort) {
    // Reorders the stored list itself, not a copy, so it also changes which quest
    // GetQuestWidhIndex returns for an index.
    if (sort)
        SortQuests(category);
    return QuestList(category);
}

void QuestManager::SortQuests(Quest::Category category) {
    std::vector<BaseQuest*>* list = QuestList(category);
    if (list == nullptr || list->size() < 2)
        return;
    // std::sort is not stable, so quests in the same state may change places. The comparison skips
    // a null test because CreateQuests adds only quests that were built.
    std::sort(list->begin(), list->end(), [](const BaseQuest* a, const BaseQuest* b) {
        return GetSortOrderNumber(a->GetQuestData().state) < GetSortOrderNumber(b->GetQuestData().state);
    });
}

// Lower numbers come first: Rewarded, Ongoing, Rewardable give 3, 2, 1 and are listed as
// Rewardable, Ongoing, Rewarded.
int QuestManager::GetSortOrderNumber(Quest::State state) {
    switch (state) {
    case Quest::State::Rewardable:
        return 1;
    case Quest::State::Ongoing:
        return 2;
    case Quest::State::Rewarded:
        return 3;
    case Quest::State::None:
        return 4;
    }
    return 999;
}

BaseQuest* QuestManager::GetQuestWidhID(Quest::Category category, int id) {
    const auto found = _questsByID.find({category, id});
    if (found == _questsByID.end())
        return nullptr;
    // The index keeps the id used at creation; the quest is returned only while its table row
    // carries that same id.
    BaseQuest* quest = found->second;
    return quest->TableUnit() != nullptr && quest->TableUnit()->id == id ? quest : nullptr;
}

BaseQuest* QuestManager::GetQuestWidhIndex(Quest::Category category, int index) {
    std::vector<BaseQuest*>* list = QuestList(category);
    if (list == nullptr || index < 0 || index >= static_cast<int>(list->size()))
        return nullptr;
    return (*list)[static_cast<std::size_t>(index)];
}

int QuestManager::GetQuestCount(Quest::Category category) {
    std::vector<BaseQuest*>* list = QuestList(category);
    return list != nullptr ? static_cast<int>(list->size()) : 0;
}

bool QuestManager::HasRewardableQuest(Quest::Category category) {
    std::vector<BaseQuest*>* list = QuestList(category);
    if (list == nullptr)
        return false;
    return std::any_of(list->begin(), list->end(),
                       [](const BaseQuest* quest) { return quest != nullptr && quest->GetQuestData().IsRewardable(); });
}

bool QuestManager::CollectReward(Quest::Category category, int id, bool* paid, std::int64_t payoutFactor) {
    // Set before the lookup, so the caller reads false even when no quest is found.
    if (paid != nullptr)
        *paid = false;
    BaseQuest* quest = GetQuestWidhID(category, id);
    if (quest == nullptr || !quest->CollectReward(paid, payoutFactor))
        return false;
    SaveData();
    return true;
}

// Finds the first live tutorial in table order, whatever order sorting gave the list. With table
// rows 1, 2, 3 and trackers for 2 and 3, the cache holds 2, 3; the call returns 2 while it is
// alive, then 3. Only the order is cached. Being alive is read on each call, so progress needs no
// rebuild.
BaseQuest* QuestManager::GetAliveTutorialByOrder() {
    const QuestTable* table = Quests();
    const auto* rows = table != nullptr ? table->GetList(Quest::Category::Tutorial) : nullptr;
    if (rows == nullptr)
        return nullptr;
    // Rebuilt after quests were created or removed, or when the table's list is a different object
    // or has a different length.
    if (!_tutorialOrderValid || _tutorialOrderRows != rows || _tutorialOrderRowCount != rows->size()) {
        _tutorialOrder.clear();
        for (const auto& row : *rows)
            if (row != nullptr)
                if (BaseQuest* quest = GetQuestWidhID(Quest::Category::Tutorial, row->id))
                    _tutorialOrder.push_back(quest);
        _tutorialOrderRows = rows;
        _tutorialOrderRowCount = rows->size();
        _tutorialOrderValid = true;
    }
    for (BaseQuest* quest : _tutorialOrder)
        if (quest->GetQuestData().IsAlive())
            return quest;
    return nullptr;
}

// ---- The daily all-clear bonus

bool QuestManager::IsRewardableOrRewardedAllDailyQuests() {
    ContentsStorage* contents = Contents();
    if (contents == nullptr || contents->IsRewardedAllClearDailyQuests())
        return false;
    // An empty list gives true here; a null entry counts as not cleared.
    return std::all_of(_dailyQuests.begin(), _dailyQuests.end(),
                       [](const BaseQuest* quest) { return quest != nullptr && quest->IsCleared(); });
}

void QuestManager::CollectClearAllDailyQuestsReward() {
    // Passing this check also means that Contents found a data manager, so data below is not null.
    if (!IsRewardableOrRewardedAllDailyQuests())
        return;
    AppDataManager* data = AppDataManager::Instance();
    const Managed::Item reward = Quests()->clearAllDailyQuestsReward;
    // A bonus the player data refuses is not shown as if it had been paid.
    if (data->CollectManagedItem(reward, Managed::CollectHow::QuestReward))
        if (IPlayUIManager* ui = IPlayUIManager::Instance())
            ui->OpenRewardPopup({reward}, nullptr);
    Contents()->IsRewardedClearAllDailyQuests();
    SaveData();
}

// ---- The period check

void QuestManager::BeginCheckTime(float interval) {
    // Stopping the old routine first keeps repeated Load calls from leaving several loops running.
    StopCheckTimeRoutine();
    if (interval <= 0.0f) {
        engine::Log::Warning(engine::Format("{0}::{1}: invalid interval={2}", ClassName, "BeginCheckTime", interval));
        interval = 60.0f;
    }
    _checkTimeRoutine = StartRoutine(CheckTimeRoutine(interval));
}

void QuestManager::StopCheckTimeRoutine() {
    if (_checkTimeRoutine)
        StopRoutine(_checkTimeRoutine);
    _checkTimeRoutine = {};
}

// Checks before its first wait, so a period that has already ended is not left for a whole
// interval. With an interval of 60, a later day change is noticed up to about a minute late. The
// loop has no end of its own and runs until it is stopped.
engine::Routine QuestManager::CheckTimeRoutine(float interval) {
    engine::WaitForSeconds wait{interval};
    while (true) {
        TryRefreshTimeQuests(false);
        co_await wait;
    }
}

// A forced refresh skips the period test but still needs the clock, and it raises OnDayHasPassed
// just as a real day change does. OnRefreshPeriodMissions is raised first, inside the check.
void QuestManager::TryRefreshTimeQuests(bool forced) {
    auto* clock = Vantor::TimeUtility::TimeManager::Instance();
    if (clock == nullptr)
        return;
    if (CheckAndRefreshPeriodQuests(Quest::Category::Daily, clock->GetDateTime(), forced))
        OnDayHasPassed.Invoke();
}

bool QuestManager::CheckAndRefreshPeriodQuests(Quest::Category category, engine::DateTime now, bool forced) {
    ContentsStorage* contents = Contents();
    std::vector<BaseQuest*>* list = QuestList(category);
    if (contents == nullptr || list == nullptr)
        return false;
    if (!forced && !contents->IsPassedPeriodQuestTime(category, now))
        return false;
    engine::Log::Info(engine::Format("{0}::{1}: 기간 퀘스트 리셋", ClassName, "CheckAndRefreshPeriodQuests"));
    for (BaseQuest* quest : *list)
        if (quest != nullptr)
            quest->RestartQuest();
    // The new period time goes into the same save as the restarted quests. Without it, the next
    // check could find the same period passed and restart them again. The event comes last, so
    // listeners see the finished reset.
    contents->UpdatePeriodQuestTime(category);
    SaveData();
    OnRefreshPeriodMissions.Invoke(category);
    return true;
}
