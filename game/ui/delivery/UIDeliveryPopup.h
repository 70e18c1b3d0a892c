#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/ui/Text.h"
#include "vantor/Localization/LocalizationData.h"
#include "vantor/UI/UIPanel.h"

#include <string>
#include <string_view>
#include <vector>

class UIDeliveryScrollerController;

// The delivery board: the open bouquet orders, a note when there is none, and the countdown to the daily renewal of
// the orders, redrawn every second while the popup is shown.
class UIDeliveryPopup : public Vantor::UI::UIPanel {
public:
    static constexpr std::string_view ClassName = "UIDeliveryPopup";

    engine::Handle<UIDeliveryScrollerController> view;
    engine::Handle<engine::Text> noAmoText;
    engine::Handle<engine::Text> remainTimeText;
    Vantor::Localization::LocalizationData localDeliveriableTime;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Preload() override;
    using UIPanel::Open;
    void Open(CloseCallback cbClose) override;

    void SetPopupUI();
    // The countdown line for what is left until the renewal.
    void ShowRemainTime();

    static std::vector<std::string_view> TextKeys();
    // The popup under `canvas`, hidden.
    static UIDeliveryPopup* Build(engine::GameObject* canvas);

private:
    engine::Routine UpdateRemainTime();

    engine::RoutineHandle _updateRemainTime;
};
