#pragma once

#include "game/ui/factory/UIFactoryScrollerData.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"

#include <optional>

// One recipe of the factory grid: the product's icon and name; a tap selects it, and the outline follows the
// selection.
class UIFactoryScrollerCell : public engine::Component {
public:
    engine::Handle<engine::GameObject> goUIContainer;
    engine::Handle<engine::Image> icon;
    engine::Handle<engine::Text> cellName;
    engine::Handle<engine::Button> cellBtn;
    engine::Handle<engine::Outline> _outline;

    const std::optional<UIFactoryScrollerData>& cellData() const { return _cellData; }
    bool Selected() const;

    void Awake() override;
    void SetData(const UIFactoryScrollerData* data);
    void SetSelected(ItemMaking::Category category, int id);
    void OnClick();

private:
    std::optional<UIFactoryScrollerData> _cellData;
};
