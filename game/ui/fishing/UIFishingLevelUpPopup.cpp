/*
 * Trades selected fish for fishing experience and previews the gain before it is paid. Grid events
 * carry picks into selectedFish, pairs of fish id and count with one entry per id. After each pick
 * addedEXP is brought level with the selection's worth, and the preview slider, text and submit
 * button follow. Submitting takes the fish from storage, grants experience for those taken and
 * clears the selection, while a level-up event from the user storage swaps the picture and plays
 * the effect.
 */
#include "game/ui/fishing/UIFishingLevelUpPopup.h"

#include "game/data/AppDataManager.h"
#include "game/data/StorageContainer.h"
#include "game/tables/TableContainer.h"
#include "game/ui/fishing/UIFishingLevelUpScrollerView.h"

#include "engine/log/Format.h"
#include "engine/routine/Waits.h"
#include "engine/tween/TransformTweens.h"

#include <algorithm>
#include <cmath>

namespace {

// The defaults serve when no storage is available; a requirement of 0 also stands for a level
// without a table row.
struct LevelState {
    int level = 1;
    std::int64_t exp = 0;
    std::int64_t requirement = 0;
};

LevelState CurrentLevel() {
    LevelState state;
    AppDataManager* data = AppDataManager::Instance();
    if (data == nullptr || data->Storages() == nullptr)
        return state;
    state.level = data->Storages()->User().FishingLevel();
    state.exp = data->Storages()->User().GetFishingExp();
    if (data->Tables() != nullptr)
        if (const auto row = data->Tables()->FishingLevel().GetLevelTableUnit(state.level))
            state.requirement = row->exp;
    return state;
}

// A requirement of 0 gives a full bar and avoids a division by zero. The result is not capped
// here: 250 of 200 gives 1.25.
float Fraction(std::int64_t exp, std::int64_t requirement) {
    return requirement > 0 ? static_cast<float>(exp) / static_cast<float>(requirement) : 1.0f;
}

std::string LevelSprite(int level) {
    AppDataManager* data = AppDataManager::Instance();
    if (data != nullptr && data->Tables() != nullptr)
        if (const auto row = data->Tables()->FishingLevel().GetLevelTableUnit(level))
            return row->levelUpSprite;
    return {};
}

} // namespace

void UIFishingLevelUpPopup::Awake() {
    UIPanel::Awake();
    // The click handlers hold a handle and check it, so a click after the popup is gone does
    // nothing.
    engine::Handle<UIFishingLevelUpPopup> self(this);
    if (engine::Button* reset = resetBtn.Get())
        reset->onClick.Subscribe([self] {
            if (self)
                self->OnClickResetBtn();
        });
    if (engine::Button* submit = submitBtn.Get())
        submit->onClick.Subscribe([self] {
            if (self)
                self->OnClickSubmitBtn();
        });
    BindWhileEnabled(AddSelectedDicAction, [this](int id, std::int64_t amount) { AddSelectedList(id, amount); });
    BindWhileEnabled(AddAllSelectedDicAction, [this](int id) { AddAllSelectedList(id); });
    BindWhileEnabled(UserStorage::OnFishingLevelUp,
                     [this](std::int32_t level, std::int64_t exp, std::int64_t maxExp, std::int32_t increased) {
                         LevelUP(level, exp, maxExp, increased);
                     });
    // A question rather than a command: the sender passes a fish id and a callback, and receives
    // the selected count through it.
    BindWhileEnabled(SetCellsOutlineAction,
                     [this](int id, const std::function<void(std::int64_t)>& reply) { SetCellsOutline(id, reply); });
}

void UIFishingLevelUpPopup::OnEnable() {
    if (engine::Image* picture = UIImage.Get())
        picture->SetSprite(LevelSprite(CurrentLevel().level));
    // Zeroed before SetEXPText, which adds it to the stored experience.
    addedEXP = 0;
    SetSubmitBtn();
    SetEXPText();
}

void UIFishingLevelUpPopup::OnDisable() {
    // Stopping the routine skips its last step, so the image is hidden here; otherwise it would
    // still be showing at the next opening.
    StopRoutine(_effect);
    _punch.Kill(true);
    if (engine::GameObject* effect = levelUpImage.Get())
        effect->SetActive(false);
}

void UIFishingLevelUpPopup::Preload() {
    UIPanel::Preload();
    if (UIFishingLevelUpScrollerView* grid = view.Get())
        grid->Preload();
}

void UIFishingLevelUpPopup::Open(CloseCallback cbClose) {
    // Cleared before the base call and the grid, so that a button refresh or a cell asking for its
    // count does not see the previous selection.
    selectedFish.clear();
    UIPanel::Open(std::move(cbClose));
    if (UIFishingLevelUpScrollerView* grid = view.Get())
        grid->Show(Managed::AreaCode::Aquarium, 0);
    InitSlider();
    SetSubmitBtn();
}

bool UIFishingLevelUpPopup::IsMaxLevel() const {
    AppDataManager* data = AppDataManager::Instance();
    // Without tables the level does not count as the maximum.
    return data != nullptr && data->Tables() != nullptr &&
           data->Tables()->FishingLevel().IsMaxLevel(CurrentLevel().level);
}

void UIFishingLevelUpPopup::SetEXPText() {
    const LevelState state = CurrentLevel();
    if (engine::Text* text = expText.Get())
        text->SetText(engine::Format("{0} / {1}", state.exp + addedEXP, state.requirement));
}

// Sets both sliders to the stored experience, which drops any preview. They are set without
// notification, so no change handlers run.
void UIFishingLevelUpPopup::InitSlider() {
    const LevelState state = CurrentLevel();
    const float fraction = Fraction(state.exp, state.requirement);
    if (engine::Slider* current = currentExpSlider.Get())
        current->SetValueWithoutNotify(fraction);
    if (engine::Slider* preview = levelupExpSlider.Get())
        preview->SetValueWithoutNotify(fraction);
    if (engine::Text* text = currentLevelText.Get())
        text->SetText(engine::Format("{0}", state.level));
    const bool max = IsMaxLevel();
    if (engine::Text* text = nextLevelText.Get())
        text->SetText(max ? maxLevelLabel.GetLocalizedString() : engine::Format("{0}", state.level + 1));
    if (engine::Text* notice = maxLevelText.Get())
        notice->gameObject().SetActive(max);
}

// Multiplies first and truncates once for the whole count: three fish worth 1.5 give 4, whereas
// truncating each would give 3. The negated comparison also turns a NaN value into 0.
std::int64_t UIFishingLevelUpPopup::ExpOf(float value, std::int64_t count) {
    if (count <= 0 || !(value > 0.0f))
        return 0;
    return static_cast<std::int64_t>(std::trunc(static_cast<double>(value) * static_cast<double>(count)));
}

// Reads the value from the first grade only. A missing table, row, grade or parameter makes the
// fish worth 0.
float UIFishingLevelUpPopup::FishSoupExp(int fishId) {
    AppDataManager* data = AppDataManager::Instance();
    if (data == nullptr || data->Tables() == nullptr)
        return 0.0f;
    const auto row = data->Tables()->AreaProduct().GetUnit(Managed::AreaCode::Aquarium, fishId);
    if (!row || row->grades.empty())
        return 0.0f;
    const AreaProduct::Parameter* parameter = row->grades[0].GetParameter(AreaProduct::Parameter::Code::FishSoupExp);
    return parameter != nullptr ? parameter->value : 0.0f;
}

// Truncates per kind, then adds: three fish at 1.5 and one at 2.5 give 4 + 2 = 6.
std::int64_t UIFishingLevelUpPopup::SelectionExp() const {
    std::int64_t total = 0;
    for (const auto& [id, count] : selectedFish)
        total += ExpOf(FishSoupExp(id), count);
    return total;
}

void UIFishingLevelUpPopup::AddSelectedList(int id, std::int64_t amount) {
    auto entry = std::find_if(selectedFish.begin(), selectedFish.end(), [id](const auto& e) { return e.first == id; });
    if (entry == selectedFish.end())
        selectedFish.emplace_back(id, amount);
    else
        entry->second += amount;
    // Counted per kind, so that the preview and the grant agree however the fish were picked.
    AddExpSlider(SelectionExp() - addedEXP);
    SetSubmitBtn();
    SetEXPText();
}

void UIFishingLevelUpPopup::AddExpSlider(std::int64_t addExp) {
    addedEXP += addExp;
    const LevelState state = CurrentLevel();
    if (engine::Slider* preview = levelupExpSlider.Get())
        preview->SetValueWithoutNotify(Fraction(state.exp + addedEXP, state.requirement));
}

// Selects the whole stock of one kind. The earlier entry is removed first, so 3 already picked out
// of 10 owned become 10, not 13.
void UIFishingLevelUpPopup::AddAllSelectedList(int id) {
    AppDataManager* data = AppDataManager::Instance();
    const std::int64_t owned =
        data != nullptr && data->Storages() != nullptr ? data->Storages()->AreaProduct().GetItemAmount(id) : 0;
    std::erase_if(selectedFish, [id](const auto& e) { return e.first == id; });
    // The difference is zero or negative here, taking back what the removed entry had added.
    AddExpSlider(SelectionExp() - addedEXP);
    if (owned > 0)
        AddSelectedList(id, owned);
    else {
        SetSubmitBtn();
        SetEXPText();
    }
}

// The selection and addedEXP must be empty before the button and text are refreshed, since both
// read them.
void UIFishingLevelUpPopup::ClearSelection() {
    selectedFish.clear();
    InitSlider();
    addedEXP = 0;
    SetSubmitBtn();
    SetEXPText();
}

void UIFishingLevelUpPopup::OnClickResetBtn() {
    // Listeners run while selectedFish still holds the old selection.
    ResetSelectedEvent.Invoke();
    ClearSelection();
}

// Uses the same conditions as the check in OnClickSubmitBtn, which repeats them for calls that do
// not come through the button.
void UIFishingLevelUpPopup::SetSubmitBtn() {
    if (engine::Button* submit = submitBtn.Get())
        submit->SetInteractable(!selectedFish.empty() && !IsMaxLevel());
}

void UIFishingLevelUpPopup::OnClickSubmitBtn() {
    AppDataManager* data = AppDataManager::Instance();
    if (data == nullptr || data->Storages() == nullptr || selectedFish.empty() || IsMaxLevel())
        return;
    // Only the fish actually spent are paid for: a kind no longer held gives nothing.
    std::int64_t granted = 0;
    for (const auto& [id, count] : selectedFish)
        if (data->Storages()->AreaProduct().DecreaseAmount(id, count, Managed::ConsumeWhere::FishingLevelup).first)
            granted += ExpOf(FishSoupExp(id), count);
    ResetSelectedEvent.Invoke();
    // Granted before ClearSelection, because that redraws the sliders and level texts from
    // storage; in the other order they would show the old level.
    data->Storages()->User().GainFishingExp(granted);
    ClearSelection();
    // Shown again because the stock has changed.
    if (UIFishingLevelUpScrollerView* grid = view.Get())
        grid->Show(Managed::AreaCode::Aquarium, 0);
}

// Only the new level is used; the sliders and texts are refreshed by ClearSelection after a
// submit.
void UIFishingLevelUpPopup::LevelUP(int level, std::int64_t, std::int64_t, int) {
    if (engine::Image* picture = UIImage.Get())
        picture->SetSprite(LevelSprite(level));
    // A second level-up during the effect restarts its time, so the first routine cannot hide the
    // image early.
    StopRoutine(_effect);
    _effect = StartRoutine(LevelUPEffect());
}

engine::Routine UIFishingLevelUpPopup::LevelUPEffect() {
    if (engine::GameObject* effect = levelUpImage.Get()) {
        effect->SetActive(true);
        // Ends a punch still running, so that two do not scale the image at once.
        _punch.Kill(true);
        _punch = engine::TransformTweens::PunchScale(effect->transform(), punchScale, PunchSeconds, 10, 1.0f);
    }
    co_await engine::WaitForSeconds(EffectSeconds);
    // Looked up again, since the object may have gone during the wait.
    if (engine::GameObject* effect = levelUpImage.Get())
        effect->SetActive(false);
}

bool UIFishingLevelUpPopup::IsEffectShown() const {
    const engine::GameObject* effect = levelUpImage.Get();
    return effect != nullptr && effect->activeSelf();
}

void UIFishingLevelUpPopup::SetCellsOutline(int id, const std::function<void(std::int64_t)>& containAmount) {
    if (!containAmount)
        return;
    auto entry = std::find_if(selectedFish.begin(), selectedFish.end(), [id](const auto& e) { return e.first == id; });
    // A fish that is not selected is answered with 0, so the asker gets a reply either way.
    containAmount(entry != selectedFish.end() ? entry->second : 0);
}
