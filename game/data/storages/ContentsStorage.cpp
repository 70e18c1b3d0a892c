/*
 * Tracks the player's progress through dialogues, quests, passes, the daily bonus and the
 * come-back reward in one record. Initialize gives the table rows their quest and pass entries,
 * and that has to come first, because UpdateQuest, SetRewarded and the merge of quests and passes
 * in MergeFromDB change only entries that already exist. Const lookups reuse the mutable ones
 * through a cast. Daily features store a Unix time in seconds and leave the day boundaries to
 * TimeManager. Where a change raises an event, the record is altered first, so handlers see the
 * new state.
 */
#include "game/data/storages/ContentsStorage.h"

#include "engine/core/ObjectRegistry.h"
#include "engine/json/JsonField.h"
#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "game/data/storages/SceneTables.h"
#include "game/tables/TableContainer.h"
#include "vantor/Time/TimeManager.h"

#include <algorithm>

namespace {

using Vantor::TimeUtility::TimeManager;

// These are the categories QuestList has a list for. One added here without a case there would
// register nothing, as RegisterQuest answers null for it.
constexpr Quest::Category kQuestCategories[] = {Quest::Category::Tutorial, Quest::Category::Repeat,
                                                Quest::Category::Daily, Quest::Category::Achievement};
constexpr Pass::Category kPassCategories[] = {Pass::Category::Exp01, Pass::Category::Exp02};
constexpr std::int64_t kSecondsPerDay = 86400;

// Reads one key of the server's document; false when the key is absent or null.
template <class T> bool ReadKey(const engine::JsonValue& document, const char* key, T& out) {
    auto it = document.find(key);
    if (it == document.end() || it->is_null())
        return false;
    engine::JsonReader reader;
    // Read into a temporary so that a value that fails to parse leaves the caller's variable
    // untouched.
    T value{};
    if (!engine::JsonReadValue(*it, value, reader))
        return false;
    out = std::move(value);
    return true;
}

} // namespace

ContentsStorage::ContentsStorage() : RecordStorage<StorageData>(std::string(StorageKey), std::string(ClassName)) {}

// Adds an entry for each table row that has none yet. Existing entries are returned as they are,
// so running this again keeps progress. A category without rows, or a missing table container, is
// logged and skipped, and the record is saved at the end either way.
void ContentsStorage::Initialize() {
    const TableContainer* tables = SceneTables();
    for (Quest::Category category : kQuestCategories) {
        const auto* rows = tables != nullptr ? tables->Quest().GetList(category) : nullptr;
        if (rows == nullptr) {
            engine::Log::Warning(engine::Format("{0}::{1}: 해당 카테고리의 테이블이 없습니다. category({2})",
                                                TypeName(), "Initialize", Quest::ToString(category)));
            continue;
        }
        for (const auto& row : *rows)
            if (row)
                RegisterQuest(category, row->id);
    }
    for (Pass::Category category : kPassCategories) {
        const auto* rows = tables != nullptr ? tables->Pass().GetList(category) : nullptr;
        if (rows == nullptr) {
            engine::Log::Warning(engine::Format("{0}::{1}: 해당 카테고리의 테이블이 없습니다. category({2})",
                                                TypeName(), "Initialize", Pass::ToString(category)));
            continue;
        }
        // A pass is registered under its row's value, not its id; IsRewardable later compares that
        // value with the player's.
        for (const auto& row : *rows)
            if (row)
                RegisterPass(category, row->value);
    }
    Save();
}

// ---- Dialogues ----

bool ContentsStorage::ExistDialogue(int dialogueID) const {
    return GetDialogue(dialogueID) != nullptr;
}

const ContentsStorage::DialogueData* ContentsStorage::GetDialogue(int id) const {
    for (const DialogueData& dialogue : Data().dialogueList)
        if (dialogue.id == id)
            return &dialogue;
    return nullptr;
}

bool ContentsStorage::AddDialogue(int id) {
    if (ExistDialogue(id))
        return false;
    Mutable().dialogueList.emplace_back(id);
    return true;
}

bool ContentsStorage::RemoveDialogue(int id) {
    auto& dialogues = Record().dialogueList;
    auto it = std::find_if(dialogues.begin(), dialogues.end(), [id](const DialogueData& d) { return d.id == id; });
    if (it == dialogues.end())
        return false;
    // The dirty mark follows only a real erase, so a miss changes nothing.
    dialogues.erase(it);
    SetDirty();
    return true;
}

// ---- Quests ----

std::vector<ContentsStorage::QuestData>* ContentsStorage::QuestList(Quest::Category category) {
    // Reads through GetQuests and GetQuest come this way too, so the record is not marked dirty
    // here. A caller that changes the list or an entry calls SetDirty itself.
    StorageData& data = Record();
    switch (category) {
    case Quest::Category::Tutorial:
        return &data.tutorials;
    case Quest::Category::Repeat:
        return &data.repeatQuests;
    case Quest::Category::Daily:
        return &data.dailyQuests;
    case Quest::Category::Achievement:
        return &data.achievements;
    default:
        return nullptr;
    }
}

const std::vector<ContentsStorage::QuestData>* ContentsStorage::GetQuests(Quest::Category category) const {
    // The cast lets one switch serve reading and writing; the list is handed out as const again.
    return const_cast<ContentsStorage*>(this)->QuestList(category);
}

ContentsStorage::QuestData* ContentsStorage::FindQuest(Quest::Category category, int id) {
    std::vector<QuestData>* list = QuestList(category);
    if (list == nullptr)
        return nullptr;
    for (QuestData& quest : *list)
        if (quest.id == id)
            return &quest;
    return nullptr;
}

const ContentsStorage::QuestData* ContentsStorage::GetQuest(Quest::Category category, int id) const {
    return const_cast<ContentsStorage*>(this)->FindQuest(category, id);
}

// Returns copies, so the result stays valid when quests are registered later and changes to it do
// not reach the record.
std::vector<ContentsStorage::QuestData> ContentsStorage::GetAliveQuests(Quest::Category category) const {
    std::vector<QuestData> alive;
    if (const auto* list = GetQuests(category))
        for (const QuestData& quest : *list)
            if (quest.IsAlive())
                alive.push_back(quest.Clone());
    return alive;
}

// Finds or creates the entry, so repeated calls never make a duplicate. The pointer leads into the
// list and may dangle once another quest of the same category is registered. Null means the
// category has no list.
const ContentsStorage::QuestData* ContentsStorage::RegisterQuest(Quest::Category category, int newQuestID) {
    if (const QuestData* existing = FindQuest(category, newQuestID))
        return existing;
    std::vector<QuestData>* list = QuestList(category);
    if (list == nullptr)
        return nullptr;
    list->emplace_back(newQuestID);
    SetDirty();
    return &list->back();
}

// Saves once after the whole batch instead of once per quest.
void ContentsStorage::RegisterQuests(Quest::Category category, const std::vector<int>& newQuestIDList) {
    for (int id : newQuestIDList)
        RegisterQuest(category, id);
    Save();
}

bool ContentsStorage::UpdateQuest(Quest::Category category, const QuestData& updateData) {
    QuestData* quest = FindQuest(category, updateData.id);
    if (quest == nullptr) {
        engine::Log::Error(engine::Format("{0}::{1}: 해당 퀘스트가 없음. category({2}), id({3})", TypeName(),
                                          "UpdateQuest", Quest::ToString(category), updateData.id));
        return false;
    }
    // Remembered before CopyFrom overwrites it, so that the state event goes out only on a real
    // change. OnUpdateQuest follows on every successful update, such as one that only moves a
    // counter.
    const Quest::State before = quest->state;
    quest->CopyFrom(updateData);
    SetDirty();
    if (quest->state != before)
        OnUpdateQuestState.Invoke(category, quest->id, quest->state);
    OnUpdateQuest.Invoke(category, quest->id);
    return true;
}

// ---- Daily period ----

void ContentsStorage::UpdatePeriodQuestTime(Quest::Category category) {
    // Daily is the one category with a stored period stamp; the others are ignored.
    if (category != Quest::Category::Daily)
        return;
    Mutable().resetDailyQuestTimeStamp = Vantor::TimeUtility::TimeManager::CurrentTimeStamp_Sec();
}

engine::DateTime ContentsStorage::GetPeriodQuestZeroTime(Quest::Category /*category*/) const {
    return TimeManager::DayZeroTimeOf(Data().resetDailyQuestTimeStamp);
}

bool ContentsStorage::IsPassedPeriodQuestTime(Quest::Category category, engine::DateTime dateTime) const {
    // Counted from the zero time of the day the stamp falls in, not from the stamp itself. A reset
    // at 15:00 therefore counts as passed from the next day's zero time, not from 15:00.
    return (dateTime - GetPeriodQuestZeroTime(category)).Days() > 0;
}

engine::TimeSpan ContentsStorage::GetPeriodQuestRemainingTime(Quest::Category /*category*/) const {
    return TimeManager::RemainingToNextDayZeroTimeAt(Data().resetDailyQuestTimeStamp,
                                                     Vantor::TimeUtility::TimeManager::CurrentTimeStamp_Sec());
}

bool ContentsStorage::IsRewardedAllClearDailyQuests() const {
    // The claim is never cleared; a newer reset outdates it. With a reset at 100 and a claim at
    // 200 the answer is true, and a reset at 300 turns it false. Equal stamps count as rewarded.
    return Data().clearAllDailyQuestRewardedTimeStamp >= Data().resetDailyQuestTimeStamp;
}

// Stores the current second as the time of the claim, which the comparison above then sets against
// the last reset.
void ContentsStorage::IsRewardedClearAllDailyQuests() {
    Mutable().clearAllDailyQuestRewardedTimeStamp = Vantor::TimeUtility::TimeManager::CurrentTimeStamp_Sec();
}

// ---- Daily bonus ----

bool ContentsStorage::IsPassedDailyBonusTime() const {
    return TimeManager::IsPassedDayZeroTimeAt(Data().dailyBonus.rewardedDayTimeStamp,
                                              Vantor::TimeUtility::TimeManager::CurrentTimeStamp_Sec());
}

// The record holds the next day to claim, so earlier days are rewarded by definition. With 3
// stored, day 2 is Rewarded, day 4 is Wait, and day 3 is Rewardable only once the day of the last
// claim has passed.
DailyBonus::State ContentsStorage::GetDailyBonusState(int day) const {
    const int current = Data().dailyBonus.day;
    if (day < current)
        return DailyBonus::State::Rewarded;
    if (day == current && IsPassedDailyBonusTime())
        return DailyBonus::State::Rewardable;
    return DailyBonus::State::Wait;
}

// Starts the cycle again after its last day. With 7 table rows, claiming day 7 stores 8, and day 7
// keeps showing as Rewarded until the day has passed; then 8 > 7 puts the stored day back to 1.
void ContentsStorage::UpdateDailyBonus() {
    if (!IsPassedDailyBonusTime())
        return;
    const TableContainer* tables = SceneTables();
    if (tables == nullptr) {
        engine::Log::Error(engine::Format("{0}::{1}: no table container.", TypeName(), "UpdateDailyBonus"));
        return;
    }
    if (Data().dailyBonus.day <= tables->DailyBonus().GetUnitCount())
        return;
    Mutable().dailyBonus.day = 1;
    OnUpdateDailyBonus.Invoke(1);
}

DailyBonus::State ContentsStorage::GetTodayDailyBonusState() {
    // The wrap has to come first; otherwise a finished cycle would be asked about a day beyond the
    // table.
    UpdateDailyBonus();
    return GetDailyBonusState(Data().dailyBonus.day);
}

bool ContentsStorage::SetDailyBonusRewarded(int day) {
    // Only the stored day can be claimed. After day 3 is claimed the record holds 4, so a second
    // call with 3 is refused.
    if (day != Data().dailyBonus.day)
        return false;
    DailyBonusData& bonus = Mutable().dailyBonus;
    bonus.day = day + 1;
    bonus.rewardedDayTimeStamp = Vantor::TimeUtility::TimeManager::CurrentTimeStamp_Sec();
    // The event carries the day just claimed, not the next one now in the record.
    OnUpdateDailyBonus.Invoke(day);
    return true;
}

engine::DateTime ContentsStorage::GetDailyBonusCollectedZeroTime() const {
    return TimeManager::DayZeroTimeOf(Data().dailyBonus.rewardedDayTimeStamp);
}

engine::TimeSpan ContentsStorage::GetDailyBonusRemainingTime() const {
    return TimeManager::RemainingToNextDayZeroTimeAt(Data().dailyBonus.rewardedDayTimeStamp,
                                                     Vantor::TimeUtility::TimeManager::CurrentTimeStamp_Sec());
}

// ---- Passes ----

std::vector<ContentsStorage::PassData>* ContentsStorage::PassList(Pass::Category category) {
    // Like QuestList, this leaves the dirty mark to the callers that change something.
    switch (category) {
    case Pass::Category::Exp01:
        return &Record().exp01PassList;
    case Pass::Category::Exp02:
        return &Record().exp02PassList;
    default:
        return nullptr;
    }
}

// Answers the premium flag and the list together, so both belong to the same category. A null list
// marks a category without passes, which callers test before looping.
std::pair<bool, const std::vector<ContentsStorage::PassData>*>
ContentsStorage::GetPassInfo(Pass::Category category) const {
    switch (category) {
    case Pass::Category::Exp01:
        return {Data().isPremiumExp01Pass, &Data().exp01PassList};
    case Pass::Category::Exp02:
        return {Data().isPremiumExp02Pass, &Data().exp02PassList};
    default:
        return {false, nullptr};
    }
}

bool ContentsStorage::IsPremiumPass(Pass::Category category) const {
    return GetPassInfo(category).first;
}

ContentsStorage::PassData* ContentsStorage::FindPass(Pass::Category category, std::int64_t value) {
    std::vector<PassData>* list = PassList(category);
    if (list == nullptr)
        return nullptr;
    for (PassData& pass : *list)
        if (pass.value == value)
            return &pass;
    return nullptr;
}

const ContentsStorage::PassData* ContentsStorage::GetPass(Pass::Category category, std::int64_t value) const {
    return const_cast<ContentsStorage*>(this)->FindPass(category, value);
}

// Finds or creates the entry by value, under the same rules as RegisterQuest, including how long
// the pointer stays valid.
const ContentsStorage::PassData* ContentsStorage::RegisterPass(Pass::Category category, std::int64_t value) {
    if (const PassData* existing = FindPass(category, value))
        return existing;
    std::vector<PassData>* list = PassList(category);
    if (list == nullptr)
        return nullptr;
    list->emplace_back(value);
    SetDirty();
    return &list->back();
}

void ContentsStorage::SetPremiumPass(Pass::Category category, bool on) {
    StorageData& data = Mutable();
    if (category == Pass::Category::Exp01)
        data.isPremiumExp01Pass = on;
    else if (category == Pass::Category::Exp02)
        data.isPremiumExp02Pass = on;
    OnUpdatePremiumPass.Invoke(category, on);
}

bool ContentsStorage::IsRewardable(Pass::Category category, std::int64_t value) const {
    const auto [premium, list] = GetPassInfo(category);
    if (list == nullptr)
        return false;
    for (const PassData& pass : *list) {
        // Passes above the player's value are not reached yet. With values 100, 200 and 300 and a
        // player at 250, only the first two are looked at. Skipping rather than stopping means the
        // list need not be sorted.
        if (pass.value > value)
            continue;
        // The premium reward counts only while the premium pass is owned; without it, a claimed
        // normal reward settles the pass.
        if (!pass.normalRewarded || (premium && !pass.premiumRewarded))
            return true;
    }
    return false;
}

bool ContentsStorage::SetRewarded(Pass::Category category, std::int64_t value, Pass::Grade grade, bool rewarded) {
    engine::Log::Info(engine::Format("{0}::{1}: category({2}) value({3}) grade({4}) rewarded({5}))", TypeName(),
                                     "SetRewarded", Pass::ToString(category), value, Pass::ToString(grade),
                                     rewarded ? "True" : "False"));
    PassData* pass = FindPass(category, value);
    if (pass == nullptr)
        return false;
    // Points at the flag the grade selects and stays null for any other grade, which is then
    // refused.
    bool* flag = nullptr;
    if (grade == Pass::Grade::Premium)
        flag = &pass->premiumRewarded;
    else if (grade == Pass::Grade::Basic)
        flag = &pass->normalRewarded;
    // Setting a flag to the value it already has answers false, with no dirty mark and no event,
    // so true means that something changed.
    if (flag == nullptr || *flag == rewarded)
        return false;
    *flag = rewarded;
    SetDirty();
    OnUpdatePass.Invoke(category, grade, value);
    return true;
}

bool ContentsStorage::IsAllPassRewarded(Pass::Category category) const {
    const auto [premium, list] = GetPassInfo(category);
    if (list == nullptr)
        return false;
    // Also true for an empty list. Without the premium pass, unclaimed premium rewards do not
    // stand in the way.
    return std::all_of(list->begin(), list->end(), [premium](const PassData& pass) {
        return pass.normalRewarded && (!premium || pass.premiumRewarded);
    });
}

bool ContentsStorage::IsExpPassRewardable(std::int64_t exp) const {
    return IsRewardable(Pass::Category::Exp01, exp) || IsRewardable(Pass::Category::Exp02, exp);
}

bool ContentsStorage::IsExpFirstPassRewardable(std::int64_t exp) const {
    return IsRewardable(Pass::Category::Exp01, exp);
}

bool ContentsStorage::IsExpSecondPassRewardable(std::int64_t exp) const {
    return IsRewardable(Pass::Category::Exp02, exp);
}

// ---- Come-back reward ----

void ContentsStorage::SetReconnectionTimeStamp(std::int64_t timeStamp) {
    Mutable().reconnectionReward.rewardedTimeStamp = timeStamp;
}

bool ContentsStorage::SetReconnectionRewarded(int round) {
    // Only the stored round can be claimed, and claiming moves it on: with 2 stored, claiming 2
    // stores 3, and a repeat of 2 is refused.
    if (round != Data().reconnectionReward.round)
        return false;
    Mutable().reconnectionReward.round = round + 1;
    SetReconnectionTimeStamp(Vantor::TimeUtility::TimeManager::CurrentTimeStamp_Sec());
    return true;
}

// ---- Developer tools ----

void ContentsStorage::LogStamp(const char* operation, const char* label, std::int64_t timeStamp) const {
    // Converted to local time for the log only; the stamp itself stays in Unix seconds.
    const engine::DateTime local = engine::DateTime::FromUnixTimeSeconds(timeStamp).ToLocalTime();
    engine::Log::Info(engine::Format("{0}::{1}: {2}year({3}) month({4}) day({5}) hour({6}) min({7}))", TypeName(),
                                     operation, label, local.Year(), local.Month(), local.Day(), local.Hour(),
                                     local.Minute()));
}

void ContentsStorage::AddQuestPeriodDays(Quest::Category category, int days) {
    const bool daily = category == Quest::Category::Daily;
    std::int64_t stamp = daily ? Data().resetDailyQuestTimeStamp : 0;
    LogStamp("AddQuestPeriodDays", "Before - ", stamp);
    // A negative count moves the stamp back: -1 takes off 86400 seconds. The product is 64-bit, as
    // 30000 days already make 2592000000 seconds, more than a 32-bit int holds.
    stamp += static_cast<std::int64_t>(days) * kSecondsPerDay;
    // Only the daily stamp is written back; for other categories the calculation starts at 0 and
    // shows up in the log alone.
    if (daily)
        Record().resetDailyQuestTimeStamp = stamp;
    LogStamp("AddQuestPeriodDays", "After - ", stamp);
    SetDirty();
    Save();
}

void ContentsStorage::PrintQuestPeriodTime(Quest::Category category) const {
    LogStamp("PrintQuestPeriodTime", "", category == Quest::Category::Daily ? Data().resetDailyQuestTimeStamp : 0);
}

void ContentsStorage::AddDailyBonusRewardedDays(int days) {
    std::int64_t stamp = Data().dailyBonus.rewardedDayTimeStamp;
    LogStamp("AddDailyBonusRewardedDays", "Before - ", stamp);
    // Moving the last claim back by a day lets the next bonus be tested without waiting for it.
    stamp += static_cast<std::int64_t>(days) * kSecondsPerDay;
    Record().dailyBonus.rewardedDayTimeStamp = stamp;
    LogStamp("AddDailyBonusRewardedDays", "After - ", stamp);
    SetDirty();
    Save();
}

void ContentsStorage::PrintDailyBonusRewardedTime() const {
    LogStamp("PrintDailyBonusRewardedTime", "", Data().dailyBonus.rewardedDayTimeStamp);
}

// ---- Server merge ----

bool ContentsStorage::MergeFromDB(const engine::JsonValue& dbData) {
    if (!dbData.is_object()) {
        engine::Log::Error(
            engine::Format("{0}::{1}: the server's record is not an object.", TypeName(), "SetDataFromDB"));
        return false;
    }
    // Each part is read on its own, so a missing or unreadable dialogue list, quest list, bonus or
    // come-back reward keeps its local value while the rest is still merged. No update event is
    // raised for any of it.
    StorageData& data = Record();

    std::vector<DialogueData> dialogues;
    if (ReadKey(dbData, "dialogueList", dialogues))
        data.dialogueList = std::move(dialogues);

    // Merges by id into registered quests. With 1 and 2 registered and 2 and 9 in the document, 2
    // is updated, 1 keeps its local state and 9 is dropped, so quests without a registered entry
    // cannot enter the record.
    auto mergeQuests = [&](Quest::Category category, const char* key) {
        std::vector<QuestData> entries;
        if (!ReadKey(dbData, key, entries))
            return;
        for (const QuestData& entry : entries)
            if (QuestData* registered = FindQuest(category, entry.id))
                registered->CopyFrom(entry);
    };
    mergeQuests(Quest::Category::Tutorial, "tutorials");
    mergeQuests(Quest::Category::Repeat, "repeatQuests");
    // A stamp the document leaves out reads as never, as the server's own record would.
    std::int64_t stamp = 0;
    data.resetDailyQuestTimeStamp = ReadKey(dbData, "resetDailyQuestTimeStamp", stamp) ? stamp : 0;
    stamp = 0;
    data.clearAllDailyQuestRewardedTimeStamp =
        ReadKey(dbData, "clearAllDailyQuestRewardedTimeStamp", stamp) ? stamp : 0;
    mergeQuests(Quest::Category::Daily, "dailyQuests");
    mergeQuests(Quest::Category::Achievement, "achievements");

    // Replaced as a whole, so the day and the time of its claim stay a matching pair.
    DailyBonusData bonus;
    if (ReadKey(dbData, "dailyBonus", bonus))
        data.dailyBonus = bonus;

    auto mergePasses = [&](Pass::Category category, const char* premiumKey, bool& premium, const char* listKey) {
        bool flag = false;
        // Set before the list is read, so the flag follows the document even when the list is
        // missing. An absent or unreadable flag turns premium off.
        premium = ReadKey(dbData, premiumKey, flag) && flag;
        std::vector<PassData> entries;
        if (!ReadKey(dbData, listKey, entries))
            return;
        // Passes are matched by value and overwritten whole; values that are not registered are
        // dropped, as with quests.
        for (const PassData& entry : entries)
            if (PassData* registered = FindPass(category, entry.value))
                *registered = entry.Clone();
    };
    mergePasses(Pass::Category::Exp01, "isPremiumExp01Pass", data.isPremiumExp01Pass, "exp01PassList");
    mergePasses(Pass::Category::Exp02, "isPremiumExp02Pass", data.isPremiumExp02Pass, "exp02PassList");

    ReconnectionRewardData reconnection;
    if (ReadKey(dbData, "reconnectionReward", reconnection))
        data.reconnectionReward = reconnection;

    // Initialising saved the start-up record; the merged one must reach the preferences store and the server too.
    SetDirty();
    return true;
}
