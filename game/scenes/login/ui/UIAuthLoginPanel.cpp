/*
 * Passes the player's provider choice to the callback kept at opening, at once for a provider
 * button and after a confirmed warning for the guest button.
 */
#include "game/scenes/login/ui/UIAuthLoginPanel.h"

#include "game/scenes/login/ui/LoginUIManager.h"

#include "engine/ui/RectTransform.h"
#include "vantor/UI/UIConfirmPanel.h"

#include <any>
#include <utility>

namespace {

// The buttons' places, top first, in reference units from the panel's centre.
constexpr float kFirstButtonY = 120.0f;
// A button height of 140 plus a gap of 30.
constexpr float kButtonStep = 170.0f;

} // namespace

void UIAuthLoginPanel::Open(AuthLoginCallback cbAuthLogin) {
    // The base opens with an empty close callback, because the choice travels through _cbAuthLogin
    // instead.
    UIPanel::Open(CloseCallback{});
    _cbAuthLogin = std::move(cbAuthLogin);
    ArrangeButtons();
}

void UIAuthLoginPanel::ArrangeButtons() {
    const engine::Handle<engine::Button> order[] = {btnGoogle, btnApple, btnGuest};
    float y = kFirstButtonY;
    for (const engine::Handle<engine::Button>& handle : order) {
        engine::Button* button = handle.Get();
        // A missing button takes up no place: without the second one, the guest button moves up
        // from -220 to -50.
        if (button == nullptr)
            continue;
        engine::RectTransform& rect = engine::RectTransform::Ensure(button->gameObject());
        rect.SetAnchoredPosition({rect.anchoredPosition().x, y});
        y -= kButtonStep;
    }
}

void UIAuthLoginPanel::OnClickProvider(const std::string& provider) {
    if (_cbAuthLogin)
        _cbAuthLogin(provider);
}

void UIAuthLoginPanel::OnClickGuest(const std::string& provider) {
    LoginUIManager* ui = LoginUIManager::Instance();
    if (ui == nullptr)
        return;
    // The answer comes later, when the panel may be gone, so the callback checks a handle.
    engine::Handle<UIAuthLoginPanel> self(this);
    ui->OpenConfirm(localGuestNotification.GetLocalizedString(true), "", "", "",
                    [self, provider](const std::any& results) {
                        // The pointer form of any_cast yields null for another type instead of
                        // throwing, so an unexpected result counts as no confirmation.
                        const auto* answer = std::any_cast<Vantor::UI::UIConfirmPanel::Results>(&results);
                        UIAuthLoginPanel* panel = self.Get();
                        if (panel != nullptr && answer != nullptr && answer->isConfirm && panel->_cbAuthLogin)
                            panel->_cbAuthLogin(provider);
                    });
}
