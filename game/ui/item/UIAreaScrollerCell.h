#pragma once

#include "game/ui/item/UIAreaScrollerData.h"

#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RecyclingCellView.h"
#include "engine/ui/Text.h"
#include "vantor/UI/UISwitchColor.h"

#include <functional>

// One area of the strip: its icon and name in the selected or unselected colours; a tap reports the cell.
class UIAreaScrollerCell : public engine::RecyclingCellView {
public:
    using ClickCallback = std::function<void(int dataIndex, int cellIndex)>;

    // Authored.
    engine::Handle<engine::Image> icon;
    engine::Handle<engine::Text> txtName;
    engine::Handle<Vantor::UI::UISwitchColor> uISwitchColor;
    engine::Handle<engine::Button> button;

    void Awake() override;
    void OnDestroy() override;

    void SetData(const UIAreaScrollerData& data, ClickCallback cbClick);

private:
    // The button is set after the cell is made, so the cell listens once it has one.
    void Listen();

    ClickCallback _cbClick;
    bool _listening = false;
    engine::EventToken _clickToken = 0;
};
