#pragma once

#include "game/ui/staff/UIStaffStoryScrollerData.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

#include <optional>

// One story of a hired staff member: its icon, locked until the player owns the story, and the badge of a story not
// looked at yet. A tap on an owned story tells it.
class UIStaffStoryScrollerCell : public engine::Component {
public:
    engine::Handle<engine::GameObject> goUIContainer;
    engine::Handle<engine::Button> btn;
    engine::Handle<engine::Image> icon;
    engine::Handle<engine::GameObject> LockImage;
    engine::Handle<engine::GameObject> goNotificationMark;

    int DataIndex() const { return _dataIndex; }
    const std::optional<UIStaffStoryScrollerData>& Data() const { return _data; }

    void Awake() override;
    void SetData(int dataIndex, const UIStaffStoryScrollerData* data);
    void UpdateUIs();
    void OnClick();

private:
    std::optional<UIStaffStoryScrollerData> _data;
    int _dataIndex = -1;
};
