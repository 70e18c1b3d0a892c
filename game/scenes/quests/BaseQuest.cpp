/*
 * Keeps one quest's progress and moves it through its states. A counted event passes through
 * CountNumber or CountItem, which add to the private copy, test the target and write the copy to
 * the contents storage. CollectReward then pays out and either starts another round or ends the
 * quest. The value setters only mark the copy dirty; UpdateStorage does the writing, so a caller
 * using them directly has to call it afterwards. Initialize has to come first, since without a row
 * nothing is counted or rewarded.
 */
#include "game/scenes/quests/BaseQuest.h"

#include "game/data/AppDataManager.h"
#include "game/data/StorageContainer.h"
#include "game/tables/QuestTable.h"
#include "game/tables/TableContainer.h"

#include "vantor/Managed/CollectHow.h"

#include <algorithm>

namespace {

ContentsStorage* Contents() {
    AppDataManager* data = AppDataManager::Instance();
    return data != nullptr && data->Storages() != nullptr ? &data->Storages()->Contents() : nullptr;
}

// The part of a progress beyond its target, carried into the next round; nothing when the target was missed.
std::int64_t Excess(std::int64_t progress, std::int64_t target) {
    // Target 10 and progress 25 leave 15; progress 7 leaves 0.
    return progress >= target ? progress - target : 0;
}

} // namespace

void BaseQuest::Initialize(Quest::Category category, int id) {
    _category = category;
    AppDataManager* data = AppDataManager::Instance();
    _tableUnit = data != nullptr && data->Tables() != nullptr ? data->Tables()->Quest().GetUnit(category, id) : nullptr;
    // Without a stored record the copy stays as it was.
    if (ContentsStorage* contents = Contents())
        if (const QuestData* stored = contents->GetQuest(category, id))
            _cloneQuest = stored->Clone();
}

void BaseQuest::OnEnable() {
    _subscription = Subscribe();
}

void BaseQuest::OnDisable() {
    _subscription.Reset();
}

bool BaseQuest::IsItemQuest() const {
    return _tableUnit != nullptr && _tableUnit->itemValue.id > 0;
}

std::int64_t BaseQuest::Progress() const {
    return IsItemQuest() ? _cloneQuest.itemValue.amount : _cloneQuest.numValue;
}

std::int64_t BaseQuest::Target() const {
    if (_tableUnit == nullptr)
        return 0;
    return IsItemQuest() ? _tableUnit->itemValue.amount : _tableUnit->numValue;
}

void BaseQuest::IncreaseNumberValue(std::int64_t amount) {
    // A negative amount takes progress back, but not below zero: 3 with -5 gives 0.
    const std::int64_t sum = _cloneQuest.numValue + amount;
    SetNumberValue(sum < 0 ? 0 : sum);
}

void BaseQuest::SetNumberValue(std::int64_t value) {
    // Where nothing carries over, progress stops at the target: 8 of 10 plus 5 stores 10. With
    // Rest it stores 13, so that ResetValues can keep the 3.
    if (_tableUnit != nullptr && _tableUnit->affectingNext == Quest::AffectingNext::None &&
        value > _tableUnit->numValue)
        value = _tableUnit->numValue;
    _cloneQuest.numValue = value;
    _isDirty = true;
}

void BaseQuest::SetStringValue(const std::string& value) {
    _cloneQuest.stringValue = value;
    _isDirty = true;
}

void BaseQuest::IncreaseItemAmount(int itemID, std::int64_t amount) {
    const std::int64_t sum = _cloneQuest.itemValue.amount + amount;
    SetItemAmount(itemID, sum < 0 ? 0 : sum);
}

void BaseQuest::SetItemAmount(int itemID, std::int64_t amount) {
    _cloneQuest.itemValue.id = itemID;
    if (_tableUnit != nullptr && _tableUnit->affectingNext == Quest::AffectingNext::None &&
        amount > _tableUnit->itemValue.amount)
        amount = _tableUnit->itemValue.amount;
    _cloneQuest.itemValue.amount = amount;
    _isDirty = true;
}

bool BaseQuest::TryRewardable() {
    // A missing row gives a Target of 0, which any progress would meet, so it is refused here
    // first.
    if (_cloneQuest.state != Quest::State::Ongoing || _tableUnit == nullptr)
        return false;
    if (Progress() < Target())
        return false;
    _cloneQuest.state = Quest::State::Rewardable;
    _isDirty = true;
    return true;
}

bool BaseQuest::UpdateStorage() {
    if (!_isDirty)
        return false;
    // A record the storage does not hold is refused there with its own log line; the copy keeps its changes.
    if (ContentsStorage* contents = Contents())
        contents->UpdateQuest(_category, _cloneQuest);
    _isDirty = false;
    return true;
}

// Item progress follows the same rules as counting progress, so a repeated item quest has to be earned again.
void BaseQuest::ResetValues() {
    if (_tableUnit == nullptr)
        return;
    switch (_tableUnit->affectingNext) {
    case Quest::AffectingNext::None:
        _cloneQuest.numValue = 0;
        _cloneQuest.stringValue.clear();
        _cloneQuest.itemValue.amount = 0;
        break;
    case Quest::AffectingNext::Rest:
        _cloneQuest.numValue = Excess(_cloneQuest.numValue, _tableUnit->numValue);
        _cloneQuest.stringValue.clear();
        _cloneQuest.itemValue.amount = Excess(_cloneQuest.itemValue.amount, _tableUnit->itemValue.amount);
        break;
    // Other values of affectingNext keep the progress whole for the next round.
    default:
        break;
    }
    _isDirty = true;
}

void BaseQuest::RestartQuest() {
    ResetValues();
    _cloneQuest.state = Quest::State::Ongoing;
    _isDirty = true;
    UpdateStorage();
}

void BaseQuest::StopQuest() {
    // A Rewardable quest is left alone, so a reward already earned can still be collected.
    if (_cloneQuest.state != Quest::State::Ongoing)
        return;
    _cloneQuest.state = Quest::State::None;
    _isDirty = true;
    UpdateStorage();
}

bool BaseQuest::CollectReward(bool* paid, std::int64_t payoutFactor) {
    if (paid != nullptr)
        *paid = false;
    if (_cloneQuest.state != Quest::State::Rewardable || _tableUnit == nullptr)
        return false;
    // Kept so that a refused grant can be undone as a whole: state, count and progress.
    const QuestData before = _cloneQuest.Clone();
    ++_cloneQuest.rewardedCount;
    // A maxRewarded of 0 or less repeats without end; with 3, the first two rewards restart the
    // quest and the third makes it Rewarded.
    if (_tableUnit->maxRewarded <= 0 || _cloneQuest.rewardedCount < _tableUnit->maxRewarded) {
        RestartQuest();
        // Carried progress may already meet the target: with Rest and target 10, 25 leaves 15, so
        // the quest is Rewardable again at once; the next collection leaves 5 and it stays
        // Ongoing.
        TryRewardable();
    } else {
        _cloneQuest.state = Quest::State::Rewarded;
    }
    _isDirty = true;
    UpdateStorage();
    // Written before the grant: the grant's own storage events may advance other quests.
    AppDataManager* data = AppDataManager::Instance();
    // The factor is applied to a copy, since the row is shared; a factor of 0 or below pays the
    // single amount.
    Managed::Item reward = _tableUnit->reward;
    reward.amount *= std::max<std::int64_t>(payoutFactor, 1);
    if (data == nullptr || !data->CollectManagedItem(reward, Managed::CollectHow::QuestReward)) {
        // Nothing was granted, so nothing is used up: the quest waits, Rewardable, with its progress and count.
        _cloneQuest = before;
        _isDirty = true;
        UpdateStorage();
        return false;
    }
    if (paid != nullptr)
        *paid = true;
    return true;
}

void BaseQuest::CountNumber(std::int64_t amount) {
    if (!_cloneQuest.IsAlive() || _tableUnit == nullptr)
        return;
    IncreaseNumberValue(amount);
    TryRewardable();
    UpdateStorage();
}

void BaseQuest::CountItem(int itemID, std::int64_t amount) {
    // Item events arrive for any id; only the row's own item counts.
    if (!_cloneQuest.IsAlive() || _tableUnit == nullptr || itemID != _tableUnit->itemValue.id)
        return;
    IncreaseItemAmount(itemID, amount);
    TryRewardable();
    UpdateStorage();
}

TableContainer& BaseQuest::Tables() {
    return *AppDataManager::Instance()->Tables();
}
