#pragma once

#include "game/ui/fishing/UIFishingScrollerData.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/events/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"

#include <optional>

struct ConsumablesTableUnit;

// One fishing item the player owns: its icon, name and amount, outlined while it fills a slot. A tap chooses it, or
// gives it back when it is chosen already.
class UIFishingScrollerCell : public engine::Component {
public:
    using UpdateFishingItem = engine::Event<const UIFishingScrollerData&, bool>;
    // (bait, line, stone) as the slots hold them.
    using SetOutlineEvent =
        engine::Event<const ConsumablesTableUnit*, const ConsumablesTableUnit*, const ConsumablesTableUnit*>;

    // Raised by a tap: the item and whether it is to be chosen.
    static inline UpdateFishingItem UpdateFishingItemEvent;
    // Raised to redraw every outline from the slots.
    static inline SetOutlineEvent SetOutlineAction;

    engine::Handle<engine::GameObject> goUIContainer;
    engine::Handle<engine::Button> cellBtn;
    engine::Handle<engine::Image> _icon;
    engine::Handle<engine::Text> _name;
    engine::Handle<engine::Text> _amount;
    engine::Handle<engine::Outline> _outline;

    void Awake() override;
    void OnEnable() override;

    void SetData(const UIFishingScrollerData* data);
    void OnClickCell();
    void SetOutLine(const UIFishingScrollerData& data, bool isOn);
    void SetOutline(const ConsumablesTableUnit* bait, const ConsumablesTableUnit* line,
                    const ConsumablesTableUnit* stone);

    bool IsOutlined() const;
    const std::optional<UIFishingScrollerData>& Data() const { return _data; }

private:
    void SetOutlineOn(bool on);

    std::optional<UIFishingScrollerData> _data;
};
