#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "vantor/Managed/AreaCode.h"

// One area's button on the mini map: it marks the area the camera shows, and a tap puts the camera there at once
// and closes the map. Its name and picture come from the area's row when it shows.
class UIMiniMapPoint : public engine::Component {
public:
    // Authored.
    Managed::AreaCode areaCode = Managed::AreaCode::None;
    engine::Handle<engine::GameObject> imgCurrent;
    engine::Handle<engine::Button> btn;
    engine::Handle<engine::Text> txtName;
    engine::Handle<engine::Image> imgIcon;

    void Awake() override;
    void OnEnable() override;
    void OnClick();
};
