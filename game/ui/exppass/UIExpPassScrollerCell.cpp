/*
 * Fills a recycled pass row and pays out its rewards. The list controller hands a step to
 * SetInfoData, which derives the lock and claimed marks of both grades from the stored experience
 * and pass record. A tap reaches OnClickBtn, which reads the lock back from the block image, so
 * SetInfoData has to run before a tap means anything. A successful claim collects the reward,
 * marks the record, saves and then redraws through SetInfoData.
 */
#include "game/ui/exppass/UIExpPassScrollerCell.h"

#include "game/data/AppDataAccess.h"
#include "game/ui/PlayUIManager.h"
#include "game/ui/exppass/UIExpPassPopup.h"

#include "game/data/AppDataManager.h"
#include "game/data/StorageContainer.h"
#include "game/scenes/QuestManager.h"

#include "vantor/Managed/CollectHow.h"
#include "vantor/Utility/UtilFunctions.h"

#include <algorithm>

// Keeps the subscription's token, which RemoveListener needs to detach this same handler.
void UIExpPassScrollerCell::GradeCell::SetBtnOnClickListener(std::function<void()> action) {
    if (engine::Button* button = btn.Get())
        token = button->onClick.Subscribe(std::move(action));
}

void UIExpPassScrollerCell::GradeCell::RemoveListener() {
    if (engine::Button* button = btn.Get())
        button->onClick.Unsubscribe(token);
    token = 0;
}

void UIExpPassScrollerCell::GradeCell::SetBlock(bool block) {
    if (engine::GameObject* image = blockImage.Get())
        image->SetActive(block);
}

// A claimed grade's button stops responding, while the block image is left alone: SetBlock and
// SetRewarded are independent marks.
void UIExpPassScrollerCell::GradeCell::SetRewarded(bool rewarded) {
    if (engine::Button* button = btn.Get())
        button->SetInteractable(!rewarded);
    if (engine::GameObject* image = rewardedImage.Get())
        image->SetActive(rewarded);
}

// The active state of the block image is the lock itself; no separate flag is stored.
bool UIExpPassScrollerCell::GradeCell::IsLocked() const {
    const engine::GameObject* image = blockImage.Get();
    return image != nullptr && image->activeSelf();
}

void UIExpPassScrollerCell::Awake() {
    normalCell.SetBtnOnClickListener([this] { OnClickBtn(Pass::Grade::Basic); });
    premiumCell.SetBtnOnClickListener([this] { OnClickBtn(Pass::Grade::Premium); });
}

// The click handlers capture a plain this, so they must be gone before the cell is.
void UIExpPassScrollerCell::OnDestroy() {
    normalCell.RemoveListener();
    premiumCell.RemoveListener();
}

void UIExpPassScrollerCell::SetInfoData(Pass::Category category, std::shared_ptr<const PassTableUnit> step) {
    _data = std::move(step);
    _category = category;
    StorageContainer* storages = AppStorages();
    // The step is stored before this check, so a null step leaves the old widgets in place but
    // makes OnClickBtn return at once.
    if (_data == nullptr || storages == nullptr)
        return;
    // The player's experience is the one measure of a step: the badge and the tutorial use it too.
    const std::int64_t exp = storages->User().Exp();
    // The first number is capped at the threshold: experience 1500 on a step at 1000 reads as 1000
    // of 1000.
    if (engine::Text* text = indexText.Get())
        text->SetText(Vantor::Utility::UtilFunctions::CommaNumberFormat(std::min(exp, _data->value)) + "/" +
                      Vantor::Utility::UtilFunctions::CommaNumberFormat(_data->value));
    if (UIManagedItem* item = normalCell.rewardUI.Get())
        item->SetItem(_data->basicReward);
    if (UIManagedItem* item = premiumCell.rewardUI.Get())
        item->SetItem(_data->premiumReward);

    const ContentsStorage& contents = storages->Contents();
    // Below the threshold both grades are locked. From it upwards the basic one opens, and the
    // premium one follows the first value of the track's pass info.
    if (exp < _data->value) {
        normalCell.SetBlock(true);
        premiumCell.SetBlock(true);
    } else {
        normalCell.SetBlock(false);
        premiumCell.SetBlock(!contents.GetPassInfo(_category).first);
    }
    const auto* record = contents.GetPass(_category, _data->value);
    normalCell.SetRewarded(record != nullptr && record->normalRewarded);
    premiumCell.SetRewarded(record != nullptr && record->premiumRewarded);
}

void UIExpPassScrollerCell::OnClickBtn(Pass::Grade grade) {
    AppDataManager* data = AppDataManager::Instance();
    StorageContainer* storages = AppStorages();
    if (_data == nullptr || data == nullptr || storages == nullptr)
        return;
    GradeCell& cell = grade == Pass::Grade::Premium ? premiumCell : normalCell;
    if (cell.IsLocked()) {
        // A reached step whose premium is locked offers the unlock; anything else locked does nothing.
        if (grade == Pass::Grade::Premium && storages->User().Exp() >= _data->value)
            UIExpPassPopup::PopupBuyPremiumPassPopupAction.Invoke();
        return;
    }
    ContentsStorage& contents = storages->Contents();
    const auto* record = contents.GetPass(_category, _data->value);
    // A step without a record counts as claimed here, so nothing is paid that could not be marked
    // afterwards.
    const bool claimed =
        record == nullptr || (grade == Pass::Grade::Premium ? record->premiumRewarded : record->normalRewarded);
    if (claimed)
        return;
    const Managed::Item reward = grade == Pass::Grade::Premium ? _data->premiumReward : _data->basicReward;
    // A reward the player data refuses is neither shown nor marked as claimed.
    if (!data->CollectManagedItem(reward, Managed::CollectHow::ExpPass))
        return;
    if (PlayUIManager* hub = PlayUIManager::Instance())
        hub->OpenRewardPopup({reward}, nullptr);
    // The mark follows the successful collection and precedes the save, so one save holds both the
    // reward and its claimed state.
    contents.SetRewarded(_category, _data->value, grade, true);
    QuestManager::ReceivePassReward(_category, grade);
    data->Save(false);
    // Redraws from the stored record, which disables the button just used. The step is passed by
    // value, so handing _data back to itself keeps its reference.
    SetInfoData(_category, _data);
}
