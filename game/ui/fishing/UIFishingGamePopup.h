#pragma once

#include "game/ui/UIFishingGamePopupTypes.h"

#include "engine/camera/Camera.h"
#include "engine/core/Handle.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/routine/Task.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "vantor/Localization/LocalizationData.h"
#include "vantor/UI/UIButtonEvent.h"
#include "vantor/UI/UIPanel.h"

#include <random>
#include <string_view>
#include <vector>

class FishingStaff;
class UIManagedItem;

// The fishing timing game: a marker runs up and down a gauge; a touch inside the good zone takes 1 from the fish's
// strength, inside the perfect zone 2, outside it costs a second. Catching the fish before the time runs out picks
// one of three candidates by the time left; the result popup shows it.
class UIFishingGamePopup : public Vantor::UI::UIPanel, public UIFishingGamePopupTypes {
public:
    static constexpr std::string_view ClassName = "UIFishingGamePopup";
    static constexpr double CountdownStep = 0.1;
    static constexpr double EffectSeconds = 1.0;

    enum class Result { None = 0, Fail = 1, Good = 2, Perfect = 3 };

    // Authored.
    // The camera of the popup's render view: it shows the angler during the game.
    engine::Handle<engine::Camera> renderCamera;
    engine::Handle<Vantor::UI::UIButtonEvent> btnTouch;
    engine::Handle<engine::GameObject> trGuage;
    engine::Handle<engine::GameObject> trGood;
    engine::Handle<engine::GameObject> trPerfect;
    engine::Handle<engine::GameObject> marker;
    engine::Handle<engine::Text> txtHp;
    engine::Handle<engine::Text> txtRemainTime;
    engine::Handle<engine::Image> tryEffectImg;
    std::vector<engine::Handle<UIManagedItem>> usedItems;
    std::vector<engine::Handle<engine::Text>> usedItemNames;
    std::string failSprite;
    std::string goodSprite;
    std::string perfectSprite;
    std::string emptySprite;
    // How much a stone enlarges each zone (1 doubles it).
    float maxGoodScale = 1.0f;
    float maxPerfectScale = 1.0f;
    Vantor::Localization::LocalizationData timeLabel;
    Vantor::Localization::LocalizationData _exitText;

    void Awake() override;

    using UIPanel::Open;
    void Open(FishingStaff* fishingStaff, const GameParameter& parameter, CloseCallback cbClose);
    void Close() override;

    void SetParameters(const GameParameter& parameter);
    void SetGaugeRandomPosition();
    void OnPressedTouch();
    Result CalculateResult();
    void DecreaseHP(int amount);
    void DecreaseTime(int amount);
    void ShowGameResult(float remainTime);
    void OnUseLine(float amount);
    void OnUseStone(float goodAmount, float perfectAmount);
    void OnChangeGood();
    void OnChangePerfect();
    void StopUpdateSlider();

    bool IsOnPlay() const { return _slider.IsRunning(); }
    bool IsEffectShown() const;
    // The fish that `remainTime` left of `limit` earns among the three candidates; 0 for none.
    static int PickFish(const std::vector<int>& resultItems, float limit, float remainTime);
    // The marker's place along the gauge (0 bottom, 1 top) `t` seconds into the run at `speed`.
    static float PingPong(float t, float speed);

    float SliderValue() const { return _sliderValue; }
    void SetSliderValue(float value) { _sliderValue = value; }
    float GaugeCenter() const { return _gaugeCenter; }
    void SetGaugeCenter(float center) { _gaugeCenter = center; }
    float SliderSpeed() const { return _sliderSpeed; }
    float LimitTime() const { return _limitTime; }
    float InitLimitTime() const { return _initLimitTime; }
    int Hp() const { return _hp; }
    int MaxHp() const { return _maxHp; }
    bool IsMaxGood() const { return _isMaxGood; }
    bool IsMaxPerfect() const { return _isMaxPerfect; }
    float GoodScale() const { return _goodScale; }
    float PerfectScale() const { return _perfectScale; }
    Result LastResult() const { return _result; }
    const GameParameter& Parameters() const { return _parameters; }

private:
    engine::Routine MarkerRoutine();
    engine::Routine TimeCountdown();
    engine::Routine EffectRoutine();
    void TryEffect(const std::string& sprite);
    void ShowTime();
    void ApplyZoneHeights();
    void EndFishing();

    FishingStaff* _fishingStaff = nullptr;
    engine::RoutineHandle _slider;
    engine::RoutineHandle _countdown;
    engine::RoutineHandle _effect;
    float _guageFullHeight = 0.0f;
    float _guageWidth = 0.0f;
    float _sliderSpeed = 1.0f;
    float _sliderValue = 0.0f;
    float _goodScale = 0.2f;
    float _perfectScale = 0.05f;
    bool _isMaxGood = false;
    bool _isMaxPerfect = false;
    Result _result = Result::None;
    float _initLimitTime = 0.0f;
    float _limitTime = 0.0f;
    float _gaugeCenter = 0.5f;
    int _hp = 0;
    int _maxHp = 0;
    GameParameter _parameters;
    std::mt19937 _random{std::random_device{}()};
};
