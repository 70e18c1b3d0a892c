#pragma once

#include "engine/events/Event.h"
#include "engine/json/JsonRecord.h"
#include "engine/time/DateTime.h"
#include "engine/time/TimeSpan.h"
#include "game/data/storages/PassGrade.h"
#include "game/data/storages/QuestState.h"
#include "game/data/storages/RecordStorage.h"
#include "game/tables/PassTableUnit.h"
#include "game/tables/QuestTableUnit.h"
#include "vantor/Managed/Amount.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace DailyBonus {

// How a day of the daily bonus cycle looks to the player.
enum class State : std::int32_t {
    None = 0,
    Wait = 1,
    Rewardable = 2,
    Rewarded = 3,
};

} // namespace DailyBonus

namespace ContentsStorageRecords {

// A dialogue the player has already seen.
struct DialogueData {
    std::int32_t id = 0;

    DialogueData() = default;
    explicit DialogueData(std::int32_t id) : id(id) {}

    DialogueData Clone() const { return *this; }
    DialogueData ConvertToDBData() const { return Clone(); }

    ENGINE_RECORD(DialogueData, id)
};

// The progress of one quest row; a new record is ongoing with nothing counted.
struct QuestData {
    std::int32_t id = 0;
    std::int64_t numValue = 0;
    std::string stringValue;
    Managed::Amount itemValue;
    Quest::State state = Quest::State::Ongoing;
    std::int32_t rewardedCount = 0;

    QuestData() = default;
    explicit QuestData(std::int32_t id) : id(id) {}

    bool IsOngoing() const { return state == Quest::State::Ongoing; }
    bool IsRewardable() const { return state == Quest::State::Rewardable; }
    bool IsAlive() const { return IsOngoing() || IsRewardable(); }

    // An empty text never clears the one held: quests that count no text send none.
    void CopyFrom(const QuestData& other) {
        id = other.id;
        numValue = other.numValue;
        if (!other.stringValue.empty())
            stringValue = other.stringValue;
        itemValue = other.itemValue.Clone();
        state = other.state;
        rewardedCount = other.rewardedCount;
    }

    QuestData Clone() const {
        QuestData copy(id);
        copy.CopyFrom(*this);
        return copy;
    }
    bool SetDataFromDB(const QuestData* other) {
        if (other == nullptr)
            return false;
        CopyFrom(*other);
        return true;
    }
    QuestData ConvertToDBData() const { return Clone(); }

    ENGINE_RECORD(QuestData, id, numValue, stringValue, itemValue, state, rewardedCount)
};

// The next day of the cycle to be rewarded and when the last one was taken (0: never).
struct DailyBonusData {
    std::int32_t day = 1;
    std::int64_t rewardedDayTimeStamp = 0;

    DailyBonusData Clone() const { return *this; }
    DailyBonusData ConvertToDBData() const { return Clone(); }

    ENGINE_RECORD(DailyBonusData, day, rewardedDayTimeStamp)
};

// The two rewards of one pass step, keyed by the step's experience value.
struct PassData {
    std::int64_t value = 0;
    bool normalRewarded = false;
    bool premiumRewarded = false;

    PassData() = default;
    explicit PassData(std::int64_t value) : value(value) {}

    PassData Clone() const { return *this; }
    PassData ConvertToDBData() const { return Clone(); }

    ENGINE_RECORD(PassData, value, normalRewarded, premiumRewarded)
};

// The next come-back reward and when its wait began (0 or less: not begun).
struct ReconnectionRewardData {
    std::int32_t round = 1;
    std::int64_t rewardedTimeStamp = 0;

    ReconnectionRewardData Clone() const { return *this; }
    ReconnectionRewardData ConvertToDBData() const { return Clone(); }

    ENGINE_RECORD(ReconnectionRewardData, round, rewardedTimeStamp)
};

struct StorageData {
    std::vector<DialogueData> dialogueList;
    std::vector<QuestData> tutorials;
    std::vector<QuestData> repeatQuests;
    std::int64_t resetDailyQuestTimeStamp = 0;
    std::int64_t clearAllDailyQuestRewardedTimeStamp = 0;
    std::vector<QuestData> dailyQuests;
    std::vector<QuestData> achievements;
    DailyBonusData dailyBonus;
    bool isPremiumExp01Pass = false;
    std::vector<PassData> exp01PassList;
    bool isPremiumExp02Pass = false;
    std::vector<PassData> exp02PassList;
    ReconnectionRewardData reconnectionReward;

    StorageData Clone() const { return *this; }
    StorageData ConvertToDBData() const { return Clone(); }

    ENGINE_RECORD(StorageData, dialogueList, tutorials, repeatQuests, resetDailyQuestTimeStamp,
                  clearAllDailyQuestRewardedTimeStamp, dailyQuests, achievements, dailyBonus, isPremiumExp01Pass,
                  exp01PassList, isPremiumExp02Pass, exp02PassList, reconnectionReward)
};

} // namespace ContentsStorageRecords

// The player's progress in the game's contents, under the key "Contents": the dialogues played, one record per row
// of the quest table in four lists with the daily period and its all-clear reward, the daily bonus cycle, the two
// experience passes and the come-back reward. Initialising registers the table's quests and pass steps and saves.
class ContentsStorage : public RecordStorage<ContentsStorageRecords::StorageData> {
public:
    using DialogueData = ContentsStorageRecords::DialogueData;
    using QuestData = ContentsStorageRecords::QuestData;
    using DailyBonusData = ContentsStorageRecords::DailyBonusData;
    using PassData = ContentsStorageRecords::PassData;
    using ReconnectionRewardData = ContentsStorageRecords::ReconnectionRewardData;

    static constexpr std::string_view StorageKey = "Contents";
    static constexpr std::string_view ClassName = "ContentsStorage";

    using UpdateQuestHandler = engine::Event<Quest::Category, int>;
    using UpdateQuestStateHandler = engine::Event<Quest::Category, int, Quest::State>;
    using UpdateDailyBonusHandler = engine::Event<int>;
    using UpdatePremiumPassHandler = engine::Event<Pass::Category, bool>;
    using UpdatePassHandler = engine::Event<Pass::Category, Pass::Grade, std::int64_t>;
    using RefreshPassHandler = engine::Event<Pass::Category>;

    static inline UpdateQuestHandler OnUpdateQuest;
    static inline UpdateQuestStateHandler OnUpdateQuestState;
    static inline UpdateDailyBonusHandler OnUpdateDailyBonus;
    static inline UpdatePremiumPassHandler OnUpdatePremiumPass;
    static inline UpdatePassHandler OnUpdatePass;
    // For subscribers of the pass popup; the storage itself never raises it.
    static inline RefreshPassHandler OnRefreshPass;

    ContentsStorage();

    // Registers every quest row and pass step of the tables that has no record yet, then saves.
    void Initialize() override;

    // Dialogues.
    bool ExistDialogue(int dialogueID) const;
    const DialogueData* GetDialogue(int id) const;
    bool AddDialogue(int id);
    bool RemoveDialogue(int id);

    // Quests. GetQuests gives null for a category without a list.
    const std::vector<QuestData>* GetQuests(Quest::Category category) const;
    const QuestData* GetQuest(Quest::Category category, int id) const;
    std::vector<QuestData> GetAliveQuests(Quest::Category category) const;
    // The existing record, or a new ongoing one appended; null for a category without a list.
    const QuestData* RegisterQuest(Quest::Category category, int newQuestID);
    void RegisterQuests(Quest::Category category, const std::vector<int>& newQuestIDList);
    bool UpdateQuest(Quest::Category category, const QuestData& updateData);

    // The daily period, which ends at the first local midnight after it began.
    void UpdatePeriodQuestTime(Quest::Category category);
    engine::DateTime GetPeriodQuestZeroTime(Quest::Category category) const;
    bool IsPassedPeriodQuestTime(Quest::Category category, engine::DateTime dateTime) const;
    engine::TimeSpan GetPeriodQuestRemainingTime(Quest::Category category) const;
    bool IsRewardedAllClearDailyQuests() const;
    // Records that the all-clear reward of the current daily period was taken.
    void IsRewardedClearAllDailyQuests();

    // Daily bonus: one day of the cycle per calendar day; missed days only wait, they do not break the cycle.
    const DailyBonusData& GetDailyBonus() const { return Data().dailyBonus; }
    int GetDailyBonusDay() const { return Data().dailyBonus.day; }
    bool IsPassedDailyBonusTime() const;
    DailyBonus::State GetDailyBonusState(int day) const;
    // Starts the cycle again at day 1 once it is complete and a new day has come.
    void UpdateDailyBonus();
    DailyBonus::State GetTodayDailyBonusState();
    bool SetDailyBonusRewarded(int day);
    engine::DateTime GetDailyBonusCollectedZeroTime() const;
    engine::TimeSpan GetDailyBonusRemainingTime() const;

    // Passes.
    std::pair<bool, const std::vector<PassData>*> GetPassInfo(Pass::Category category) const;
    bool IsPremiumPass(Pass::Category category) const;
    const PassData* GetPass(Pass::Category category, std::int64_t value) const;
    // The existing step, or a new one appended; null for a category without a list.
    const PassData* RegisterPass(Pass::Category category, std::int64_t value);
    void SetPremiumPass(Pass::Category category, bool on);
    bool IsRewardable(Pass::Category category, std::int64_t value) const;
    bool SetRewarded(Pass::Category category, std::int64_t value, Pass::Grade grade, bool rewarded);
    bool IsAllPassRewarded(Pass::Category category) const;
    bool IsExpPassRewardable(std::int64_t exp) const;
    bool IsExpFirstPassRewardable(std::int64_t exp) const;
    bool IsExpSecondPassRewardable(std::int64_t exp) const;

    // Come-back reward.
    const ReconnectionRewardData& GetReconnectionReward() const { return Data().reconnectionReward; }
    void SetReconnectionTimeStamp(std::int64_t timeStamp);
    bool SetReconnectionRewarded(int round);

    // Developer tools: move or print the stored stamps.
    void AddQuestPeriodDays(Quest::Category category, int days);
    void PrintQuestPeriodTime(Quest::Category category) const;
    void AddDailyBonusRewardedDays(int days);
    void PrintDailyBonusRewardedTime() const;

protected:
    // The server's document over the freshly registered records: quests and pass steps merge into the records of
    // the same id or value, and what has no counterpart is dropped. The merged record is dirty, so the next save
    // writes and uploads it.
    bool MergeFromDB(const engine::JsonValue& dbData) override;

private:
    std::vector<QuestData>* QuestList(Quest::Category category);
    std::vector<PassData>* PassList(Pass::Category category);
    QuestData* FindQuest(Quest::Category category, int id);
    PassData* FindPass(Pass::Category category, std::int64_t value);
    void LogStamp(const char* operation, const char* label, std::int64_t timeStamp) const;
};
