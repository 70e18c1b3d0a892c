#pragma once

#include "game/data/storages/ContentsStorage.h"
#include "game/tables/QuestTableUnit.h"

#include "engine/core/Component.h"
#include "engine/events/Event.h"

#include <cstdint>
#include <memory>
#include <string_view>

// The live form of one quest in the play scene: its row and a private copy of its stored record. A tracker
// subscribes one handler to one game event while it is enabled and counts through CountNumber or CountItem; the
// copy is written back to the contents storage after every change, and is never read from it again.
class TableContainer;

class BaseQuest : public engine::Component {
public:
    static constexpr std::string_view ClassName = "BaseQuest";
    using QuestData = ContentsStorage::QuestData;

    // Takes the row and a copy of the stored record of that quest.
    virtual void Initialize(Quest::Category category, int id);
    // Resets the progress as the row's affectingNext says, for a repetition and the daily restart.
    virtual void ResetValues();

    const std::shared_ptr<QuestTableUnit>& TableUnit() const { return _tableUnit; }
    const QuestData& GetQuestData() const { return _cloneQuest; }
    bool IsDirty() const { return _isDirty; }
    bool IsOngoing() const { return _cloneQuest.state == Quest::State::Ongoing; }
    bool IsCleared() const {
        return _cloneQuest.state == Quest::State::Rewardable || _cloneQuest.state == Quest::State::Rewarded;
    }
    bool IsUpdatable() const { return _cloneQuest.IsAlive(); }
    // An item quest counts one thing (the row's itemValue); any other counts events (the row's numValue).
    bool IsItemQuest() const;

    void IncreaseNumberValue(std::int64_t amount);
    void SetNumberValue(std::int64_t value);
    void SetStringValue(const std::string& value);
    void IncreaseItemAmount(int itemID, std::int64_t amount);
    void SetItemAmount(int itemID, std::int64_t amount);
    // Ongoing becomes Rewardable once the progress reaches the target.
    bool TryRewardable();
    // Writes the copy to the storage when it changed; answers whether it had.
    bool UpdateStorage();
    // Any state becomes Ongoing with the progress reset, written at once.
    void RestartQuest();
    // Only an ongoing quest stops.
    void StopQuest();
    // Grants the row's reward and repeats the quest or ends it; false when it is not Rewardable. A reward the player
    // data refuses leaves the quest as it was, still Rewardable, and answers false; paid tells the same. The amount
    // granted is the row's times payoutFactor (at least 1).
    bool CollectReward(bool* paid = nullptr, std::int64_t payoutFactor = 1);

    void OnEnable() override;
    void OnDisable() override;

protected:
    // The tables, read while the data manager lives: the play scene is built after it.
    static TableContainer& Tables();
    // The tracker's one subscription, made when the object is enabled and dropped when it is disabled.
    virtual engine::Subscription Subscribe() = 0;
    // One counted event: nothing while the quest is not alive, else the progress grows, the target is tested and
    // the copy written back.
    void CountNumber(std::int64_t amount);
    void CountItem(int itemID, std::int64_t amount);

private:
    std::int64_t Progress() const;
    std::int64_t Target() const;

    std::shared_ptr<QuestTableUnit> _tableUnit;
    QuestData _cloneQuest;
    Quest::Category _category = Quest::Category::None;
    bool _isDirty = false;
    engine::Subscription _subscription;
};
