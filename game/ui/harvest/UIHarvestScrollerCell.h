#pragma once

#include "game/ui/harvest/UIHarvesterScrollerData.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"

#include <optional>

// One crop the harvester offers: the product's icon and name; a tap chooses it, and the outline follows the
// selection.
class UIHarvestScrollerCell : public engine::Component {
public:
    engine::Handle<engine::GameObject> goUIContainer;
    engine::Handle<engine::Image> icon;
    engine::Handle<engine::Text> cellName;
    engine::Handle<engine::Button> cellBtn;
    engine::Handle<engine::Outline> _outline;

    const std::optional<UIHarvesterScrollerData>& cellData() const { return _cellData; }
    bool Selected() const;

    void Awake() override;
    void SetData(const UIHarvesterScrollerData* data);
    void SetSelected(int id);
    void OnClick();

private:
    std::optional<UIHarvesterScrollerData> _cellData;
};
