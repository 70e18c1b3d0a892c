#pragma once

#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "vantor/Localization/LocalizationData.h"
#include "vantor/UI/UIPanel.h"

#include <functional>
#include <string>

// The provider choice of the login scene: the first and second provider buttons and the guest button, which asks
// for a confirmation first. The chosen provider's name goes to the callback given at opening.
class UIAuthLoginPanel : public Vantor::UI::UIPanel {
public:
    using AuthLoginCallback = std::function<void(const std::string& provider)>;

    // Authored: the first provider's button, the second's and the guest button, shown in that order.
    engine::Handle<engine::Button> btnGoogle;
    engine::Handle<engine::Button> btnApple;
    engine::Handle<engine::Button> btnGuest;
    // The guest warning; {0} is a line break.
    Vantor::Localization::LocalizationData localGuestNotification{Vantor::Localization::LocalizationTable::UI,
                                                                  "Login/GuestNotification"};

    using UIPanel::Open;
    // Opens without a close callback and keeps cbAuthLogin (replacing the one of an earlier opening).
    void Open(AuthLoginCallback cbAuthLogin);
    void OnClickProvider(const std::string& provider);
    void OnClickGuest(const std::string& provider);

private:
    void ArrangeButtons();

    AuthLoginCallback _cbAuthLogin;
};
