#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Vector3.h"
#include "engine/events/Event.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/routine/Task.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "vantor/Localization/LocalizationData.h"
#include "vantor/UI/UIPanel.h"

#include <cstdint>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

class UIFishingLevelUpScrollerView;

// Turns aquarium fish the player owns into fishing experience: one fish per tap, or all of a kind by holding its
// cell. The preview bar shows the experience the selection would give; submitting spends the fish, grants it and may
// raise the fishing level, which flashes the level-up picture. At the highest level nothing can be submitted.
class UIFishingLevelUpPopup : public Vantor::UI::UIPanel {
public:
    static constexpr std::string_view ClassName = "UIFishingLevelUpPopup";
    static constexpr double EffectSeconds = 1.5;
    static constexpr float PunchSeconds = 0.5f;

    using ResetSelected = engine::Event<>;

    // (fish id, count) by a tap.
    static inline engine::Event<int, std::int64_t> AddSelectedDicAction;
    // (fish id) by a long press.
    static inline engine::Event<int> AddAllSelectedDicAction;
    // (fish id, reply): a cell asks for its selected count.
    static inline engine::Event<int, std::function<void(std::int64_t)>> SetCellsOutlineAction;
    static inline ResetSelected ResetSelectedEvent;

    // Authored.
    engine::Handle<UIFishingLevelUpScrollerView> view;
    engine::Handle<engine::Image> UIImage;
    engine::Handle<engine::Slider> levelupExpSlider;
    engine::Handle<engine::Slider> currentExpSlider;
    engine::Handle<engine::Text> currentLevelText;
    engine::Handle<engine::Text> nextLevelText;
    engine::Handle<engine::Text> expText;
    engine::Handle<engine::Button> submitBtn;
    engine::Handle<engine::Button> resetBtn;
    engine::Handle<engine::GameObject> levelUpImage;
    // Shown instead of a next level when the fishing level is the table's last.
    engine::Handle<engine::Text> maxLevelText;
    Vantor::Localization::LocalizationData maxLevelLabel;
    engine::Vector3 punchScale{0.5f, 0.5f, 0.5f};

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void Preload() override;
    void Open(CloseCallback cbClose) override;

    void SetEXPText();
    void InitSlider();
    void AddSelectedList(int id, std::int64_t amount);
    void AddExpSlider(std::int64_t addExp);
    void AddAllSelectedList(int id);
    void OnClickResetBtn();
    void OnClickSubmitBtn();
    void LevelUP(int level, std::int64_t exp, std::int64_t maxExp, int increasedLevel);
    void SetCellsOutline(int id, const std::function<void(std::int64_t)>& containAmount);

    // The experience of `count` fish whose soup gives `value` each, the fraction dropped.
    static std::int64_t ExpOf(float value, std::int64_t count);
    // The FishSoupExp value of a fish's first grade; 0 when it has none.
    static float FishSoupExp(int fishId);

    std::int64_t AddedExp() const { return addedEXP; }
    const std::vector<std::pair<int, std::int64_t>>& SelectedFish() const { return selectedFish; }
    bool IsEffectShown() const;

private:
    engine::Routine LevelUPEffect();
    // The experience of the whole selection: each kind's count times its value, the fraction dropped per kind.
    std::int64_t SelectionExp() const;
    bool IsMaxLevel() const;
    void SetSubmitBtn();
    void ClearSelection();

    std::vector<std::pair<int, std::int64_t>> selectedFish;
    std::int64_t addedEXP = 0;
    engine::RoutineHandle _effect;
    engine::Tween _punch;
};
