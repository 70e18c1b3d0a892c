/*
 * Keeps the marks for what is new or waiting for the player: visitor stories, animals, staff
 * stories and dresses, inventory items, claimable rewards, friend requests and mail. While
 * enabled, it listens to storage, quest, social and mail events; each handler checks IsHome,
 * translates the event's ids through the tables where needed and calls an Add, Remove or Update
 * command. The commands change the lists and flags and call Raise, while the queries only read
 * them. Initialize fills the four reward flags without calling Raise.
 */
#include "game/scenes/InGameNotificationManager.h"

#include "game/data/AppDataManager.h"
#include "game/data/StorageContainer.h"
#include "game/scenes/MailHandler.h"
#include "game/scenes/QuestManager.h"
#include "game/scenes/SocialHandler.h"
#include "game/tables/TableContainer.h"

#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "vantor/Managed/ConsumablesCode.h"

#include <algorithm>

namespace {

using Tab = UIInventoryPopup::Category;

// Gives the manager only when both tables and storages exist, so callers can use either without a
// check of their own.
AppDataManager* Data() {
    AppDataManager* data = AppDataManager::Instance();
    return data != nullptr && data->Tables() != nullptr && data->Storages() != nullptr ? data : nullptr;
}

// Nothing changes a mark while the player visits a friend.
bool IsHome() {
    // Missing data counts as not being home. The handlers rely on this: once IsHome is true they
    // dereference Data() and its tables directly.
    AppDataManager* data = Data();
    return data != nullptr && !data->IsVisitMode();
}

// Collecting and using up a consumable both choose the tab here, so a mark is looked for in the
// same list it was put in. A code without a case of its own goes to Etc.
Tab TabOf(Managed::ConsumablesCode code) {
    switch (code) {
    case Managed::ConsumablesCode::Bouquet:
        return Tab::Harvest;
    case Managed::ConsumablesCode::FishingLine:
    case Managed::ConsumablesCode::FishingBait:
    case Managed::ConsumablesCode::FishingStone:
        return Tab::Fishing;
    default:
        return Tab::Etc;
    }
}

template <class T> bool Contains(const std::vector<T>& list, const T& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// Removes the first match only and reports whether there was one, which lets RemoveAnimal skip
// Raise when nothing changed.
template <class T> bool Erase(std::vector<T>& list, const T& value) {
    auto it = std::find(list.begin(), list.end(), value);
    if (it == list.end())
        return false;
    list.erase(it);
    return true;
}

} // namespace

void InGameNotificationManager::OnEnable() {
    // Enabling again starts from an empty list, so no event is handled twice.
    _subscriptions.clear();
    auto& s = _subscriptions;
    s.emplace_back(VisitorStorage::OnCollectStory, [this](int storyID) {
        if (!IsHome())
            return;
        // Marks are kept per visitor, not per story, so the story's row supplies the id; a story
        // without a row is ignored.
        if (auto row = Data()->Tables()->VisitorStory().GetUnit(storyID))
            AddVisitor(row->visitorID, true);
    });
    s.emplace_back(AnimalStorage::OnCollect, [this](int animalID) {
        if (IsHome())
            AddAnimal(animalID);
    });
    s.emplace_back(ContentsStorage::OnUpdateDailyBonus, [this](int) {
        if (IsHome())
            UpdateDailyBonus(true);
    });
    s.emplace_back(ContentsStorage::OnUpdatePremiumPass, [this](Pass::Category, bool) {
        if (IsHome())
            UpdatePass(true);
    });
    s.emplace_back(ContentsStorage::OnUpdatePass, [this](Pass::Category, Pass::Grade, std::int64_t) {
        if (IsHome())
            UpdatePass(true);
    });
    s.emplace_back(UserStorage::OnUpdateExp, [this](std::int64_t, std::int64_t amount) {
        // A negative amount leaves the pass flags as they are; zero and gains have them computed
        // again.
        if (IsHome() && amount >= 0)
            UpdatePass(true);
    });
    s.emplace_back(SocialHandler::OnUpdateRequestFriend, [this](int count) {
        if (IsHome())
            UpdateRequestFriend(count);
    });
    s.emplace_back(MailHandler::OnUpdateRecieveMail, [this](int gifts, int messages) {
        if (IsHome())
            UpdateRecieveMail(gifts, messages);
    });
    s.emplace_back(AreaProductStorage::OnHarvest, [this](int areaProductID, std::int64_t, std::int64_t) {
        if (IsHome())
            AddInventoryItem(Tab::Harvest, Managed::Code::AreaProduct, areaProductID);
    });
    s.emplace_back(AreaProductStorage::OnFishing, [this](int areaProductID, std::int64_t, std::int64_t) {
        if (IsHome())
            AddInventoryItem(Tab::Fishing, Managed::Code::AreaProduct, areaProductID);
    });
    s.emplace_back(AreaProductStorage::OnUpdate, [this](int areaProductID, std::int64_t amount, std::int64_t total) {
        // The mark goes only when the update took something away and left nothing: amount -3 with
        // total 0 passes, while amount -3 with total 2 or amount 0 with total 0 returns here.
        if (!IsHome() || total != 0 || amount >= 0)
            return;
        auto row = Data()->Tables()->AreaProduct().GetUnit(areaProductID);
        if (row == nullptr)
            return;
        // The product's area decides which tab held the mark; products of other areas are left
        // alone.
        if (row->areaCode == Managed::AreaCode::Aquarium)
            RemoveInventoryItem(Tab::Fishing, row->code, row->id);
        else if (row->areaCode == Managed::AreaCode::Farm)
            RemoveInventoryItem(Tab::Harvest, row->code, row->id);
    });
    s.emplace_back(ConsumablesStorage::OnCollectConsumables,
                   [this](std::int32_t id, std::int64_t, std::int64_t, Managed::CollectHow) {
                       if (!IsHome())
                           return;
                       if (auto row = Data()->Tables()->Consumables().GetUnit(id))
                           AddInventoryItem(TabOf(row->consumablesCode), Managed::Code::Consumables, id);
                   });
    s.emplace_back(ConsumablesStorage::OnConsumeConsumables,
                   [this](std::int32_t id, std::int64_t total, std::int64_t, Managed::ConsumeWhere) {
                       // The mark stays while some of the consumable is left.
                       if (!IsHome() || total != 0)
                           return;
                       if (auto row = Data()->Tables()->Consumables().GetUnit(id))
                           RemoveInventoryItem(TabOf(row->consumablesCode), Managed::Code::Consumables, id);
                   });
    s.emplace_back(ContentsStorage::OnUpdateQuestState, [this](Quest::Category category, int, Quest::State) {
        if (!IsHome())
            return;
        // Only these two quest categories have a flag, so a state change in another one does
        // nothing.
        if (category == Quest::Category::Achievement)
            UpdateAchievement(true);
        else if (category == Quest::Category::Daily)
            UpdateDailyQuest(true);
    });
    s.emplace_back(QuestManager::OnRefreshPeriodMissions, [this](Quest::Category category) {
        if (IsHome() && category == Quest::Category::Daily)
            UpdateDailyQuest(true);
    });
    s.emplace_back(StaffStorage::OnCollectStory, [this](int storyID) {
        if (!IsHome())
            return;
        // The story names its staff member by code, while the marks are keyed by staff id, so the
        // staff row is needed to get from one to the other.
        auto story = Data()->Tables()->StaffStory().GetUnit(storyID);
        auto staff = story != nullptr ? Data()->Tables()->Staff().GetUnit(story->staffCode) : nullptr;
        // The 0 stands for no dress; the dress handler below passes 0 for the story in the same
        // way.
        if (staff != nullptr)
            AddStaffContents(staff->id, storyID, 0);
    });
    s.emplace_back(StaffStorage::OnCollectDress, [this](int dressID) {
        if (!IsHome())
            return;
        engine::Log::Warning(engine::Format("{0}::{1}: dressID={2}", ClassName, "OnCollectDress", dressID));
        auto dress = Data()->Tables()->StaffDress().GetUnit(dressID);
        if (dress == nullptr)
            return;
        engine::Log::Warning(engine::Format("{0}::{1}: dressID={2}, staffCode={3}", ClassName, "OnCollectDress",
                                            dressID, static_cast<int>(dress->staffCode)));
        if (auto staff = Data()->Tables()->Staff().GetUnit(dress->staffCode))
            AddStaffContents(staff->id, 0, dressID);
    });
}

void InGameNotificationManager::OnDisable() {
    _subscriptions.clear();
}

// Passing false sets the starting flags without Raise. The two quest flags are read from
// QuestManager, so if it has no instance yet they come out false until a quest event updates them.
void InGameNotificationManager::Initialize() {
    engine::Log::Info(engine::Format("{0}::{1}", ClassName, "Initialize"));
    UpdateDailyBonus(false);
    UpdatePass(false);
    UpdateDailyQuest(false);
    UpdateAchievement(false);
}

// ---- Queries

const InGameNotificationManager::VisitorNotification*
InGameNotificationManager::GetVisitorNotification(int visitorID) const {
    // The result points at the stored entry itself, so it should not be kept across AddVisitor or
    // RemoveVisitor.
    for (const VisitorNotification& entry : _visitorNotifications)
        if (entry.id == visitorID)
            return &entry;
    return nullptr;
}

bool InGameNotificationManager::IsVisitorStoryExists(int visitorID) const {
    const VisitorNotification* entry = GetVisitorNotification(visitorID);
    return entry != nullptr && entry->isStory;
}

bool InGameNotificationManager::IsAnimalExists(int animalID) const {
    return Contains(_newAnimalIDs, animalID);
}

const InGameNotificationManager::StaffNotification* InGameNotificationManager::GetStaffNotification(int staffID) const {
    for (const StaffNotification& entry : _staffNotifications)
        if (entry.id == staffID)
            return &entry;
    return nullptr;
}

bool InGameNotificationManager::IsStaffStoryOn(int staffID) const {
    const StaffNotification* entry = GetStaffNotification(staffID);
    // An entry may exist for dresses alone, so finding one is not enough and the story list has to
    // be checked too.
    return entry != nullptr && !entry->storyIDs.empty();
}

bool InGameNotificationManager::IsStaffDressOn(int staffID) const {
    const StaffNotification* entry = GetStaffNotification(staffID);
    return entry != nullptr && !entry->dressIDs.empty();
}

bool InGameNotificationManager::IsStaffStoryExists(int staffID, int storyID) const {
    const StaffNotification* entry = GetStaffNotification(staffID);
    return entry != nullptr && Contains(entry->storyIDs, storyID);
}

bool InGameNotificationManager::IsStaffDressExists(int staffID, int dressID) const {
    const StaffNotification* entry = GetStaffNotification(staffID);
    return entry != nullptr && Contains(entry->dressIDs, dressID);
}

// A category without a list of its own gives null, which the callers test before using the result.
std::vector<Managed::Identity>* InGameNotificationManager::InventoryList(Tab category) {
    switch (category) {
    case Tab::Harvest:
        return &_collectedHarvestItems;
    case Tab::Fishing:
        return &_collectedFishingItems;
    case Tab::Etc:
        return &_collectedEtcItems;
    default:
        return nullptr;
    }
}

const std::vector<Managed::Identity>* InGameNotificationManager::InventoryList(Tab category) const {
    // The cast lets both overloads share one mapping; the other overload only picks an address and
    // changes nothing.
    return const_cast<InGameNotificationManager*>(this)->InventoryList(category);
}

bool InGameNotificationManager::IsInventoryItemExists(Tab category, Managed::Code code, int id) const {
    const std::vector<Managed::Identity>* list = InventoryList(category);
    return list != nullptr && Contains(*list, Managed::Identity(code, id));
}

// ---- Commands

void InGameNotificationManager::AddVisitor(int visitorID, bool isStory) {
    auto it = std::find_if(_visitorNotifications.begin(), _visitorNotifications.end(),
                           [visitorID](const VisitorNotification& entry) { return entry.id == visitorID; });
    if (it != _visitorNotifications.end())
        it->isStory = isStory;
    else
        _visitorNotifications.push_back({visitorID, isStory});
    Raise();
}

void InGameNotificationManager::RemoveVisitor(int visitorID) {
    auto it = std::find_if(_visitorNotifications.begin(), _visitorNotifications.end(),
                           [visitorID](const VisitorNotification& entry) { return entry.id == visitorID; });
    if (it == _visitorNotifications.end())
        return;
    _visitorNotifications.erase(it);
    Raise();
}

// Changes only an entry that exists and never creates one. Turning the flag off keeps the entry,
// which RemoveVisitor takes out.
void InGameNotificationManager::SetVisitorStory(int visitorID, bool on) {
    auto it = std::find_if(_visitorNotifications.begin(), _visitorNotifications.end(),
                           [visitorID](const VisitorNotification& entry) { return entry.id == visitorID; });
    if (it == _visitorNotifications.end())
        return;
    it->isStory = on;
    Raise();
}

void InGameNotificationManager::AddAnimal(int animalID) {
    // An animal already marked is neither listed again nor announced again.
    if (Contains(_newAnimalIDs, animalID))
        return;
    _newAnimalIDs.push_back(animalID);
    Raise();
}

void InGameNotificationManager::RemoveAnimal(int animalID) {
    if (Erase(_newAnimalIDs, animalID))
        Raise();
}

// An id of zero or less means that part is absent, so one call can add a story, a dress or both:
// staff 7, story 31, dress 0 adds only the story, creating the entry for staff 7 if there is none.
void InGameNotificationManager::AddStaffContents(int staffID, int storyID, int dressID) {
    auto it = std::find_if(_staffNotifications.begin(), _staffNotifications.end(),
                           [staffID](const StaffNotification& entry) { return entry.id == staffID; });
    if (it == _staffNotifications.end()) {
        _staffNotifications.push_back({staffID, {}, {}});
        // Adding an element can invalidate the iterator found above, so it is taken again from the
        // end.
        it = std::prev(_staffNotifications.end());
    }
    if (storyID > 0)
        it->storyIDs.push_back(storyID);
    if (dressID > 0)
        it->dressIDs.push_back(dressID);
    Raise();
}

void InGameNotificationManager::RemoveStaffContents(int staffID, int storyID, int dressID) {
    auto it = std::find_if(_staffNotifications.begin(), _staffNotifications.end(),
                           [staffID](const StaffNotification& entry) { return entry.id == staffID; });
    if (it == _staffNotifications.end())
        return;
    if (storyID > 0)
        Erase(it->storyIDs, storyID);
    if (dressID > 0)
        Erase(it->dressIDs, dressID);
    // An entry with neither stories nor dresses is dropped, so GetStaffNotification gives null
    // once the last mark of a staff member is gone.
    if (it->storyIDs.empty() && it->dressIDs.empty())
        _staffNotifications.erase(it);
    Raise();
}

// Each pair of code and id is listed once per tab. Unlike AddAnimal, this calls Raise even when
// the item was already listed or the category has no list.
void InGameNotificationManager::AddInventoryItem(Tab category, Managed::Code code, int id) {
    if (std::vector<Managed::Identity>* list = InventoryList(category))
        if (!Contains(*list, Managed::Identity(code, id)))
            list->emplace_back(code, id);
    Raise();
}

// The pair must equal the one that was added, code as well as id, or the mark stays. Raise is
// called whether or not something was removed.
void InGameNotificationManager::RemoveInventoryItem(Tab category, Managed::Code code, int id) {
    if (std::vector<Managed::Identity>* list = InventoryList(category))
        Erase(*list, Managed::Identity(code, id));
    Raise();
}

// ---- Flags and counters

void InGameNotificationManager::UpdateDailyBonus(bool callEvent) {
    AppDataManager* data = Data();
    if (data == nullptr)
        return;
    const bool on = data->Storages()->Contents().GetTodayDailyBonusState() == DailyBonus::State::Rewardable;
    if (on == _dailyBonusRewardable)
        return;
    _dailyBonusRewardable = on;
    if (callEvent)
        Raise();
}

void InGameNotificationManager::UpdatePass(bool callEvent) {
    AppDataManager* data = Data();
    if (data == nullptr)
        return;
    const std::int64_t exp = data->Storages()->User().Exp();
    const ContentsStorage& contents = data->Storages()->Contents();
    const bool on = contents.IsExpPassRewardable(exp);
    // These two flags are refreshed on each call, but Raise below depends on the overall flag
    // alone.
    _firstPassRewardable = contents.IsExpFirstPassRewardable(exp);
    _secondPassRewardable = contents.IsExpSecondPassRewardable(exp);
    // Compared before the assignment, which overwrites the old value.
    const bool changed = on != _passRewardable;
    _passRewardable = on;
    if (callEvent && changed)
        Raise();
}

void InGameNotificationManager::UpdateDailyQuest(bool callEvent) {
    QuestManager* quests = QuestManager::Instance();
    // Without a quest manager nothing counts as rewardable, so a flag that was on is turned off.
    const bool on = quests != nullptr && quests->HasRewardableQuest(Quest::Category::Daily);
    if (on == _dailyQuestRewardable)
        return;
    _dailyQuestRewardable = on;
    if (callEvent)
        Raise();
}

// Works as UpdateDailyQuest does, on a flag of its own, so a change in one category leaves the
// other's mark untouched.
void InGameNotificationManager::UpdateAchievement(bool callEvent) {
    QuestManager* quests = QuestManager::Instance();
    const bool on = quests != nullptr && quests->HasRewardableQuest(Quest::Category::Achievement);
    if (on == _achievementRewardable)
        return;
    _achievementRewardable = on;
    if (callEvent)
        Raise();
}

void InGameNotificationManager::UpdateRequestFriend(int number) {
    // Only a change between none and some counts: going from 0 to 3 stores 3 and calls Raise, then
    // 3 to 5 returns here and the field still holds 3. Read it as a mark, not as an exact count.
    if ((number > 0) == (_requestFrindNumber > 0))
        return;
    _requestFrindNumber = number;
    Raise();
}

void InGameNotificationManager::UpdateRecieveMail(int giftAmount, int messageAmount) {
    // Gifts and messages share one mark, so going from 2 gifts to 1 message changes nothing; it
    // goes off only when the sum falls to zero.
    const int number = giftAmount + messageAmount;
    if ((number > 0) == (_recieveMailNumber > 0))
        return;
    _recieveMailNumber = number;
    Raise();
}
