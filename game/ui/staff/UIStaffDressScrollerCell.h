#pragma once

#include "game/ui/staff/UIStaffDressScrollerData.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"
#include "vantor/Localization/LocalizationData.h"

#include <optional>

// One owned dress of a hired staff member: its name and icon, the mark and label of the dress in use and the badge
// of a dress not looked at yet. A tap puts it on, or takes it off when it is in use.
class UIStaffDressScrollerCell : public engine::Component {
public:
    engine::Handle<engine::GameObject> goUIContainer;
    engine::Handle<engine::Button> btn;
    engine::Handle<engine::Text> txtName;
    engine::Handle<engine::Image> icon;
    engine::Handle<engine::Outline> useMark;
    Vantor::Localization::LocalizationData equipText;
    engine::Handle<engine::Text> useText;
    engine::Handle<engine::GameObject> goNotificationMark;

    int DataIndex() const { return _dataIndex; }
    const std::optional<UIStaffDressScrollerData>& Data() const { return _data; }
    // How many times the cell has redrawn with data since it was made.
    int RedrawCount() const { return _redrawCount; }

    void Awake() override;
    void SetData(int dataIndex, const UIStaffDressScrollerData* data);
    void ReloadCellUI();
    void OnClick();

private:
    std::optional<UIStaffDressScrollerData> _data;
    int _dataIndex = -1;
    int _redrawCount = 0;
};
