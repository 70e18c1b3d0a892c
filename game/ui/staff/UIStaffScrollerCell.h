#pragma once

#include "game/ui/staff/UIStaffScrollerData.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"

#include <optional>
#include <string>
#include <string_view>

class UIManagedItem;

// One staff member in the staff grid: name, icon, the outline while hired, the hiring price while not, the lock while
// its unlock conditions fail and the badge of unseen dresses or stories. A tap opens the staff panel, or says why the
// member is locked.
class UIStaffScrollerCell : public engine::Component {
public:
    static constexpr std::string_view ClassName = "UIStaffScrollerCell";

    engine::Handle<engine::GameObject> goUIContainer;
    engine::Handle<engine::Button> btn;
    engine::Handle<engine::Text> txtName;
    engine::Handle<engine::Image> icon;
    engine::Handle<engine::Outline> existMark;
    engine::Handle<UIManagedItem> uiPrice;
    engine::Handle<engine::GameObject> goNotificationMark;
    engine::Handle<engine::GameObject> goLock;
    engine::Handle<engine::Text> txtLockReason;

    int DataIndex() const { return _dataIndex; }
    bool IsLock() const { return !_lockdownReason.empty(); }
    const std::string& LockdownReason() const { return _lockdownReason; }
    const std::optional<UIStaffScrollerData>& Data() const { return _data; }

    void Awake() override;
    void SetData(int dataIndex, const UIStaffScrollerData* data);
    void UpdateUIs();
    void OnClick();

private:
    void OnUpdateStaff(int id);

    std::optional<UIStaffScrollerData> _data;
    std::string _lockdownReason;
    int _dataIndex = -1;
};
