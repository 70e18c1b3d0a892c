#pragma once

#include "game/ui/fishing/UIFishingLevelUpScrollerData.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"
#include "vantor/UI/UIButtonEvent.h"

#include <cstdint>

// One fish the player owns: its icon and the amount not yet selected, outlined while some are selected. A tap
// selects one; holding the cell selects every one of its kind.
class UIFishingLevelUpScrollerCell : public engine::Component {
public:
    static constexpr double LongPressSeconds = 0.7;

    engine::Handle<engine::GameObject> goUIContainer;
    engine::Handle<Vantor::UI::UIButtonEvent> cellBtn;
    engine::Handle<engine::Image> _icon;
    engine::Handle<engine::Text> _name;
    engine::Handle<engine::Text> _amount;
    engine::Handle<engine::Outline> _outline;

    void Awake() override;

    void SetData(const UIFishingLevelUpScrollerData* data);
    void OnClickCell();
    void SetOutline(bool state);
    void OnPressedCell();
    void OnReleasedCell();
    void LongClick();

    int Id() const { return id; }
    std::int64_t Amount() const { return amount; }
    std::int64_t RemainAmount() const { return remainAmount; }
    bool IsOutlined() const;
    bool HasData() const { return id != 0; }

private:
    void ShowAmount(std::int64_t shown);

    int id = 0;
    std::int64_t amount = 0;
    std::int64_t remainAmount = 0;
    engine::RoutineHandle _longPress;
};
