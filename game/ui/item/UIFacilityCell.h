#pragma once

#include "game/tables/FacilityTableUnit.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/events/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"
#include "vantor/Localization/LocalizationData.h"
#include "vantor/Managed/AreaCode.h"

#include <memory>
#include <string>
#include <string_view>

class UIManagedItem;

// One facility of a slot in the facility list: owned (outline), in use or kept, its price while not owned, a lock
// with the reasons while its unlock conditions fail. A tap opens the facility panel, or the reasons when locked.
// Pooled: the list takes cells from the pool and gives them back as its entries scroll.
class UIFacilityCell : public engine::Component {
public:
    static constexpr std::string_view PoolName = "UIFacilityCell";

    // Authored.
    engine::Handle<engine::Image> icon;
    engine::Handle<engine::Outline> existMark;
    engine::Handle<engine::GameObject> settedMark;
    engine::Handle<engine::Text> txtState;
    engine::Handle<UIManagedItem> uiPrice;
    engine::Handle<engine::GameObject> goLock;
    engine::Handle<engine::Text> txtLock;
    engine::Handle<engine::GameObject> goFocus;
    engine::Handle<engine::Button> button;
    Vantor::Localization::LocalizationData localInUse;
    Vantor::Localization::LocalizationData localKeeping;
    Vantor::Localization::LocalizationData localLocked;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void SetItem(std::shared_ptr<FacilityTableUnit> row);
    void Reload();
    void UpdateFocus(int facilityID);
    engine::Transform& GetTransform() { return transform(); }
    bool IsLock() const { return !_lockdownReason.empty(); }
    const std::string& LockdownReason() const { return _lockdownReason; }
    const FacilityTableUnit* TableUnit() const { return _tbUnit.get(); }
    void OnClick();

private:
    void Listen();

    Managed::AreaCode _areaCode = Managed::AreaCode::None;
    std::shared_ptr<FacilityTableUnit> _tbUnit;
    std::string _lockdownReason;
    bool _listening = false;
    bool _subscribed = false;
    engine::EventToken _clickToken = 0;
    engine::EventToken _openAreaToken = 0;
    engine::EventToken _layoutToken = 0;
    engine::EventToken _focusToken = 0;
};
