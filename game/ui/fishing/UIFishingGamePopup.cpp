/*
 * Runs one round of the game as three routines: one moves the marker, one counts the time down and
 * one shows the grade of a press. Open loads speed, zone sizes, strength and time for the player's
 * fishing level, applies the used items, then starts the marker and the countdown. A press is
 * graded against the marker's current value; it pauses the countdown while the effect shows and
 * takes strength or time. Strength or time reaching zero leads to ShowGameResult, which ends the
 * round and opens the result. The marker routine doubles as the sign that a round is on.
 */
#include "game/ui/fishing/UIFishingGamePopup.h"

#include "game/data/AppDataManager.h"
#include "game/objects/staff/FishingStaff.h"
#include "game/tables/FishingBaitTableUnit.h"
#include "game/tables/FishingLineTableUnit.h"
#include "game/tables/FishingStoneTableUnit.h"
#include "game/ui/PlayUIManager.h"
#include "game/ui/UIManagedItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/routine/Waits.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "vantor/UI/UIConfirmPanel.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace {

// Gives null for an empty handle, so callers skip a part that is not there.
engine::RectTransform* RectOf(const engine::Handle<engine::GameObject>& object) {
    engine::GameObject* got = object.Get();
    return got == nullptr ? nullptr : engine::RectTransform::Of(*got);
}

std::string Format1(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.1f", value);
    return buffer;
}

// %g drops trailing zeros: 2.0 is shown as "2" and 1.5 as "1.5".
std::string FormatG(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", value);
    return buffer;
}

} // namespace

void UIFishingGamePopup::Awake() {
    UIPanel::Awake();
    if (Vantor::UI::UIButtonEvent* touch = btnTouch.Get())
        touch->onPressed.Subscribe([this] { OnPressedTouch(); });
    // The gauge is measured once, here. Zone heights, the zone position and the marker's travel
    // are multiples of this height, so with a height of 0 they collapse onto the centre.
    if (engine::RectTransform* gauge = RectOf(trGuage)) {
        _guageFullHeight = gauge->sizeDelta().y;
        _guageWidth = gauge->sizeDelta().x;
    }
}

void UIFishingGamePopup::Open(FishingStaff* fishingStaff, const GameParameter& parameter, CloseCallback cbClose) {
    UIPanel::Open(std::move(cbClose));
    _fishingStaff = fishingStaff;
    if (engine::Camera* camera = renderCamera.Get(); camera != nullptr && fishingStaff != nullptr) {
        const Vantor::CameraUtility::CameraSettings& settings = fishingStaff->FocusCameraSettings();
        camera->transform().SetPosition(settings.position);
        camera->SetOrthographicSize(settings.depth);
    }
    const AppDataManager* data = AppDataManager::Instance();
    // Without stored data the round is played at level 1.
    const int level = data != nullptr && data->Storages() != nullptr ? data->Storages()->User().FishingLevel() : 1;
    if (data != nullptr && data->Tables() != nullptr)
        if (auto row = data->Tables()->FishingLevel().GetLevelTableUnit(level)) {
            // Loaded before SetParameters, because a fishing line scales the speed set here; in
            // the other order its effect would be overwritten. If there is no row, the values of
            // the previous round stay, including a speed changed by a line.
            _sliderSpeed = row->handleSpeed;
            _goodScale = row->goodScale;
            _perfectScale = row->perfectScale;
        }
    // A stone's enlargement lasts for one round, so both flags are cleared before the items are
    // applied.
    _isMaxGood = false;
    _isMaxPerfect = false;
    ApplyZoneHeights();
    _sliderValue = 0.0f;
    SetParameters(parameter);
    _initLimitTime = 0.0f;
    if (data != nullptr && data->Tables() != nullptr)
        if (auto group = data->Tables()->FishingGroup().GetUnit(level))
            _initLimitTime = static_cast<float>(group->fishingLimitTime);
    // Set before the countdown starts: with no time left, its loop ends at once and the round is
    // over.
    _limitTime = _initLimitTime;
    SetGaugeRandomPosition();
    // Stopped before new ones start; otherwise a second opening would leave two loops moving the
    // marker and two taking time.
    StopRoutine(_slider);
    StopRoutine(_countdown);
    StopRoutine(_effect);
    _slider = StartRoutine(MarkerRoutine());
    _countdown = StartRoutine(TimeCountdown());
    if (engine::Image* effect = tryEffectImg.Get())
        effect->gameObject().SetActive(false);
    if (_fishingStaff != nullptr)
        _fishingStaff->PlayFishingAnimation();
}

// Sets the strength to full, then spends and applies the used items. Each call takes one of every
// given item from storage and applies its effect again, so it belongs once in a round.
void UIFishingGamePopup::SetParameters(const GameParameter& parameter) {
    _parameters = parameter;
    _maxHp = 0;
    AppDataManager* data = AppDataManager::Instance();
    if (data != nullptr && data->Tables() != nullptr && data->Storages() != nullptr)
        if (auto group = data->Tables()->FishingGroup().GetUnit(data->Storages()->User().FishingLevel()))
            _maxHp = group->fishingHP;
    _hp = _maxHp;
    if (engine::Text* hp = txtHp.Get())
        hp->SetText(std::to_string(_hp) + " / " + std::to_string(_maxHp));
    for (std::size_t i = 0; i < usedItems.size(); ++i) {
        UIManagedItem* widget = usedItems[i].Get();
        engine::Text* name = i < usedItemNames.size() ? usedItemNames[i].Get() : nullptr;
        // A slot beyond the given items counts as empty: its icon and text are reset and nothing
        // is spent.
        const ConsumablesTableUnit* item = i < _parameters.usedItems.size() ? _parameters.usedItems[i] : nullptr;
        if (item == nullptr) {
            if (widget != nullptr)
                widget->SetIcon(emptySprite);
            if (name != nullptr)
                name->SetText("");
            continue;
        }
        if (data != nullptr && data->Storages() != nullptr)
            data->Storages()->Consumables().Decrease(item->id, 1, Managed::ConsumeWhere::Fishing);
        if (widget != nullptr)
            widget->SetIcon(item->icon);
        std::string shown;
        // The line and the stone change the game here, while the bait's weight scale is only
        // displayed. The cast guards against a row whose type does not match its code; such an
        // item is spent but shows no value.
        switch (item->consumablesCode) {
        case Managed::ConsumablesCode::FishingBait:
            if (const auto* bait = dynamic_cast<const FishingBaitTableUnit*>(item))
                shown = FormatG(bait->weightScale);
            break;
        case Managed::ConsumablesCode::FishingLine:
            if (const auto* line = dynamic_cast<const FishingLineTableUnit*>(item)) {
                shown = FormatG(line->speedScale);
                OnUseLine(line->speedScale);
            }
            break;
        case Managed::ConsumablesCode::FishingStone:
            if (const auto* stone = dynamic_cast<const FishingStoneTableUnit*>(item)) {
                shown = FormatG(stone->goodScale) + " / " + FormatG(stone->perfectScale) + " ";
                OnUseStone(stone->goodScale, stone->perfectScale);
            }
            break;
        default:
            break;
        }
        if (name != nullptr)
            name->SetText(shown);
    }
}

void UIFishingGamePopup::OnUseLine(float amount) {
    // The amount is a percentage of the current speed: 20 turns 1.0 into 0.8. Several lines
    // compound, so a second 20 gives 0.64, not 0.6.
    _sliderSpeed = _sliderSpeed + _sliderSpeed * amount * (-0.01f);
}

// The amounts only decide whether a zone changes; how much it grows comes from maxGoodScale and
// maxPerfectScale.
void UIFishingGamePopup::OnUseStone(float goodAmount, float perfectAmount) {
    if (goodAmount > 0.0f)
        OnChangeGood();
    if (perfectAmount > 0.0f)
        OnChangePerfect();
}

void UIFishingGamePopup::OnChangeGood() {
    // A toggle, so a second call brings the zone back to its base height.
    _isMaxGood = !_isMaxGood;
    ApplyZoneHeights();
}

void UIFishingGamePopup::OnChangePerfect() {
    _isMaxPerfect = !_isMaxPerfect;
    ApplyZoneHeights();
}

// Must use the same factors as CalculateResult, or the drawn zones and the graded ones would
// differ. With a gauge of 900 and a good scale of 0.2 the zone is 180 high, and 360 when enlarged
// by a maxGoodScale of 1.
void UIFishingGamePopup::ApplyZoneHeights() {
    const float good = _goodScale * (_isMaxGood ? 1.0f + maxGoodScale : 1.0f);
    const float perfect = _perfectScale * (_isMaxPerfect ? 1.0f + maxPerfectScale : 1.0f);
    if (engine::RectTransform* rect = RectOf(trGood))
        rect->SetSizeDelta({_guageWidth, _guageFullHeight * good});
    if (engine::RectTransform* rect = RectOf(trPerfect))
        rect->SetSizeDelta({_guageWidth, _guageFullHeight * perfect});
}

void UIFishingGamePopup::SetGaugeRandomPosition() {
    // The zone's base height: the enlargement by a stone does not narrow where it may sit.
    const float half = (_guageFullHeight - _guageFullHeight * _goodScale) * 0.5f;
    std::uniform_real_distribution<float> pick(-std::max(half, 0.0f), std::max(half, 0.0f));
    const float y = pick(_random);
    if (engine::RectTransform* rect = RectOf(trGood))
        rect->SetAnchoredPosition({rect->anchoredPosition().x, y});
    if (engine::RectTransform* rect = RectOf(trPerfect))
        rect->SetAnchoredPosition({rect->anchoredPosition().x, y});
    // Turns the offset from the gauge's middle into the marker's 0 to 1 scale: 360 becomes (360 +
    // 450) / 900 = 0.9. A gauge without height gives 0.5 and avoids a division by zero.
    _gaugeCenter = _guageFullHeight > 0.0f ? (y + _guageFullHeight * 0.5f) / _guageFullHeight : 0.5f;
}

// A triangle wave with a period of 2 / speed seconds. For t = 3 and speed 1.5, x is 4.5, wraps to
// 0.5 and gives 0.5 on the way up; a wrapped 1.5 gives 0.5 on the way down. The clamp absorbs
// rounding at the ends.
float UIFishingGamePopup::PingPong(float t, float speed) {
    const double x = static_cast<double>(t) * speed;
    const double wrapped = std::clamp(x - std::floor(x / 2.0) * 2.0, 0.0, 2.0);
    return static_cast<float>(1.0 - std::abs(wrapped - 1.0));
}

engine::Routine UIFishingGamePopup::MarkerRoutine() {
    float t = 0.0f;
    while (true) {
        // The speed multiplies the whole elapsed time, so changing it during a round makes the
        // marker jump.
        _sliderValue = PingPong(t, _sliderSpeed);
        if (engine::RectTransform* rect = RectOf(marker))
            rect->SetAnchoredPosition({rect->anchoredPosition().x, (_sliderValue - 0.5f) * _guageFullHeight});
        co_await engine::NextFrame{};
        t += engine::Time::DeltaTime();
    }
}

void UIFishingGamePopup::ShowTime() {
    if (engine::Text* text = txtRemainTime.Get())
        text->SetText(timeLabel.GetLocalizedString() + " " + Format1(_limitTime));
}

engine::Routine UIFishingGamePopup::TimeCountdown() {
    while (_limitTime > 0.0f) {
        ShowTime();
        // Taken off before the wait, so while a step runs the remaining time is already 0.1 below
        // the figure on screen.
        _limitTime -= static_cast<float>(CountdownStep);
        co_await engine::WaitForSeconds(CountdownStep);
    }
    // Reached with nothing left, so no candidate of three is earned. ShowGameResult stops this
    // same routine, so nothing should follow the call.
    ShowGameResult(_limitTime);
}

bool UIFishingGamePopup::IsEffectShown() const {
    const engine::Image* effect = tryEffectImg.Get();
    return effect != nullptr && effect->gameObject().activeSelf();
}

// Zones are measured from the shared centre and include their edges. With centre 0.5 and scales
// 0.2 and 0.05, good covers 0.4 to 0.6 and perfect 0.475 to 0.525.
UIFishingGamePopup::Result UIFishingGamePopup::CalculateResult() {
    _result = Result::Fail;
    const float g = _goodScale * (_isMaxGood ? 1.0f + maxGoodScale : 1.0f) * 0.5f;
    if (_sliderValue < _gaugeCenter - g || _sliderValue > _gaugeCenter + g)
        return _result;
    _result = Result::Good;
    const float p = _perfectScale * (_isMaxPerfect ? 1.0f + maxPerfectScale : 1.0f) * 0.5f;
    if (_sliderValue >= _gaugeCenter - p && _sliderValue <= _gaugeCenter + p)
        _result = Result::Perfect;
    return _result;
}

void UIFishingGamePopup::OnPressedTouch() {
    // While the effect shows, further presses are ignored, so quick tapping cannot score
    // repeatedly.
    if (IsEffectShown() || !IsOnPlay())
        return;
    switch (CalculateResult()) {
    case Result::Fail:
        TryEffect(failSprite);
        DecreaseTime(1);
        break;
    case Result::Perfect:
        TryEffect(perfectSprite);
        DecreaseHP(2);
        break;
    case Result::Good:
        TryEffect(goodSprite);
        DecreaseHP(1);
        break;
    case Result::None:
        break;
    }
}

void UIFishingGamePopup::TryEffect(const std::string& sprite) {
    // A stopped countdown means the round is over or already paused, so no second effect starts.
    if (!_countdown.IsRunning())
        return;
    StopRoutine(_countdown);
    if (engine::Image* effect = tryEffectImg.Get()) {
        effect->SetSprite(sprite);
        effect->gameObject().SetActive(true);
    }
    _effect = StartRoutine(EffectRoutine());
}

engine::Routine UIFishingGamePopup::EffectRoutine() {
    co_await engine::WaitForSeconds(EffectSeconds);
    if (engine::Image* effect = tryEffectImg.Get())
        effect->gameObject().SetActive(false);
    // Starts a fresh countdown on the time left. If a miss used up the time, its loop is skipped
    // and the round ends here, after the effect.
    _countdown = StartRoutine(TimeCountdown());
}

void UIFishingGamePopup::DecreaseHP(int amount) {
    // Compared before subtracting, so a perfect hit on a strength of 1 ends at 0, not -1.
    if (_hp - amount > 0) {
        _hp -= amount;
        if (engine::Text* hp = txtHp.Get())
            hp->SetText(std::to_string(_hp) + " / " + std::to_string(_maxHp));
        return;
    }
    _hp = 0;
    engine::Log::Info("게임 성공");
    ShowGameResult(_limitTime);
}

void UIFishingGamePopup::DecreaseTime(int amount) {
    const float d = _limitTime - static_cast<float>(amount);
    // A miss with 0.6 left sets the time to 0; the round itself ends when the countdown resumes.
    if (d < 0.0f) {
        _limitTime = 0.0f;
        return;
    }
    _limitTime = d;
    ShowTime();
}

// The thresholds are 70% and 30% of the limit. For a limit of 20, 14 or more left gives the first
// candidate, 6 or more the second, anything above 0 the third. No time left selects index 3, which
// is past a list of three and returns 0.
int UIFishingGamePopup::PickFish(const std::vector<int>& resultItems, float limit, float remainTime) {
    const double t = limit;
    const double a = t + t * (-0.3);
    const double b = t + t * (-0.7);
    // Rounded to the countdown's tenths, so that a float left at 13.99999 still counts as 14.0.
    const double remain = std::round(static_cast<double>(remainTime) * 1000.0) / 1000.0;
    std::size_t index = 3;
    if (remain >= a)
        index = 0;
    else if (remain >= b)
        index = 1;
    else if (remain > 0.0)
        index = 2;
    return index < resultItems.size() ? resultItems[index] : 0;
}

void UIFishingGamePopup::ShowGameResult(float remainTime) {
    StopRoutine(_countdown);
    StopRoutine(_effect);
    // The marker must stop before Close: IsOnPlay is then false, and Close ends the round without
    // asking for confirmation.
    StopRoutine(_slider);
    if (engine::Image* effect = tryEffectImg.Get())
        effect->gameObject().SetActive(false);
    Close();
    const int fish = PickFish(_parameters.resultItems, _initLimitTime, remainTime);
    if (PlayUIManager* hub = PlayUIManager::Instance())
        hub->OpenFishingResult(fish, {});
}

void UIFishingGamePopup::StopUpdateSlider() {
    StopRoutine(_slider);
}

void UIFishingGamePopup::EndFishing() {
    StopRoutine(_slider);
    StopRoutine(_countdown);
    StopRoutine(_effect);
    // Calls the base version, because this class's Close could open the question again.
    UIPanel::Close();
    if (_fishingStaff != nullptr)
        _fishingStaff->ExitFishing();
    // Cleared so that a repeated call does not send the same staff member out twice.
    _fishingStaff = nullptr;
}

// Asks before leaving a running round; otherwise, or without a hub to ask through, it ends at
// once. A hidden or moving panel ignores the call.
void UIFishingGamePopup::Close() {
    if (!gameObject().activeInHierarchy() || IsOnMoving())
        return;
    PlayUIManager* hub = PlayUIManager::Instance();
    if (!IsOnPlay() || hub == nullptr) {
        EndFishing();
        return;
    }
    // The answer comes later, so a handle is captured and checked instead of a bare pointer.
    engine::Handle<UIFishingGamePopup> self(this);
    hub->OpenConfirm(_exitText.GetLocalizedString(), "", "", "", [self](const std::any& results) {
        const auto* answer = std::any_cast<Vantor::UI::UIConfirmPanel::Results>(&results);
        UIFishingGamePopup* popup = self.Get();
        // Nothing here pauses the round during the question, so it may have ended by itself; a
        // late yes must not end it again.
        if (popup == nullptr || answer == nullptr || !answer->isConfirm || !popup->IsOnPlay())
            return;
        popup->EndFishing();
    });
}
