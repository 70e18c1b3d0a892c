#pragma once

#include "game/ui/inventory/UIInventoryScrollerData.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <cstdint>
#include <optional>

// One thing held: its icon, name and amount, and the mark while it is new. A tap opens the item popup and clears the
// mark; a consumable's amount follows the storage while the cell is shown.
class UIInventoryScrollerCell : public engine::Component {
public:
    engine::Handle<engine::GameObject> goUIContainer;
    engine::Handle<engine::Text> nameText;
    engine::Handle<engine::Text> amountText;
    engine::Handle<engine::Image> Icon;
    engine::Handle<engine::GameObject> goNotificationMark;
    engine::Handle<engine::Button> cellBtn;

    bool IsActiveCell() const { return _cellData.has_value(); }
    const std::optional<UIInventoryScrollerData>& CellData() const { return _cellData; }

    void Awake() override;
    void SetData(const UIInventoryScrollerData* data);
    void SetAmountText(std::int64_t amount);
    void UpdateNotificationMark();
    void OnClick();

private:
    std::optional<UIInventoryScrollerData> _cellData;
};
