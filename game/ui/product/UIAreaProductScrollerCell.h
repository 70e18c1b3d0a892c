#pragma once

#include "game/ui/product/UIAreaProductScrollerData.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"

#include <optional>
#include <string>

class UIManagedItem;

// One product of the shown area: name, icon, the outline once learned, the price of learning while not, the lock
// while its unlock conditions fail and the frame of the tutorial's focus. A tap opens the product panel, or says why
// the product is locked.
class UIAreaProductScrollerCell : public engine::Component {
public:
    engine::Handle<engine::GameObject> goUIContainer;
    engine::Handle<engine::Button> btn;
    engine::Handle<engine::Text> txtName;
    engine::Handle<engine::Image> icon;
    engine::Handle<engine::Outline> existMark;
    engine::Handle<UIManagedItem> uiPrice;
    engine::Handle<engine::GameObject> goLock;
    engine::Handle<engine::Text> txtLockReason;
    engine::Handle<engine::GameObject> goFocus;

    int DataIndex() const { return _dataIndex; }
    bool IsLock() const { return !_lockdownReason.empty(); }
    const std::string& LockdownReason() const { return _lockdownReason; }
    const std::optional<UIAreaProductScrollerData>& Data() const { return _data; }

    void Awake() override;
    void SetData(int dataIndex, const UIAreaProductScrollerData* data);
    void UpdateUIs();
    void UpdateFocus(int areaProductID);
    void OnClick();

private:
    std::optional<UIAreaProductScrollerData> _data;
    std::string _lockdownReason;
    int _dataIndex = -1;
};
