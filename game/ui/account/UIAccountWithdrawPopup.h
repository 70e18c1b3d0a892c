#pragma once

#include "engine/core/Handle.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/routine/Task.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "vantor/Localization/LocalizationData.h"
#include "vantor/UI/UIPanel.h"

#include <functional>
#include <string_view>
#include <vector>

// The account-withdrawal dialog, walked through in steps: a notice pointing to the support service, a step where
// the player types the confirmation word, and a farewell whose button leaves for the login scene. Nothing sends a
// withdrawal request yet, so the typed word leads nowhere and the farewell is not reached. No result.
class UIAccountWithdrawPopup : public Vantor::UI::UIPanel {
public:
    static constexpr std::string_view ClassName = "UIAccountWithdrawPopup";

    // The value is the index of the step's action in the list of steps.
    enum class Flow { None = 0, ServiceCenterNotification = 1, InputText = 2, Bye = 3 };

    // Authored.
    engine::Handle<engine::Text> txtNotification;
    engine::Handle<engine::InputField> inputWithdraw;
    engine::Handle<engine::Button> btnServiceCenter;
    engine::Handle<engine::Button> btnCancel;
    engine::Handle<engine::Button> btnStartWithdraw;
    engine::Handle<engine::Button> btnWithdraw;
    engine::Handle<engine::Button> btnEndWithdraw;
    // The word the player types to confirm, in the selected language.
    Vantor::Localization::LocalizationData withdrawWord;
    Vantor::Localization::LocalizationData localService;
    // {0} the confirmation word.
    Vantor::Localization::LocalizationData localInputText;
    Vantor::Localization::LocalizationData localBye;
    Vantor::Localization::LocalizationData localWithdrawFailed;

    void Awake() override;
    // Opens at the support notice (one frame later), whatever step it was closed at.
    void Open(CloseCallback cbClose) override;
    using UIPanel::Open;

    // Fills the list of steps the first time only.
    void Initialize();
    // Changes to `flow` one frame later.
    void SetFlow(Flow flow);
    // The step after the current one; nothing after the last.
    void NextFlow();

    void None();
    void ServiceCenterNotification();
    void InputText();
    void Bye();

    void OnClickServiceCenter();
    void OnClickStartWithdraw();
    void OnClickWithdraw();
    void OnClickEndWithdraw();

    Flow CurrentFlow() const { return _currentFlow; }
    size_t FlowCount() const { return _flows.size(); }
    // Whether the typed text is the confirmation word (surrounding spaces ignored).
    bool IsWordTyped() const;

private:
    engine::Routine ChangeNextFrame(Flow flow);
    void Show(bool input, bool cancel, bool serviceCenter, bool startWithdraw, bool withdraw, bool endWithdraw);

    bool _isInitialized = false;
    std::vector<std::function<void()>> _flows;
    Flow _currentFlow = Flow::None;
    engine::RoutineHandle _change;
};
