/*
 * Gives the login scene one access point to its panels. Confirmations, notifications and the
 * mapping popup go through the base's stack, while the provider and nickname panels are opened and
 * closed directly. A panel whose handle is empty makes its call do nothing, and the callback
 * passed in is then not called.
 */
#include "game/scenes/login/ui/LoginUIManager.h"

#include "game/scenes/login/ui/UIAuthLoginPanel.h"
#include "game/scenes/login/ui/UIMappingPopup.h"
#include "game/scenes/login/ui/UINicknamePanel.h"

#include "engine/core/GameObject.h"
#include "engine/events/ProcessReset.h"

#include <utility>

LoginUIManager* LoginUIManager::Instance() {
    static const int resetId = engine::ProcessReset::Register([] { _instance.Reset(); });
    static_cast<void>(resetId);
    return _instance.Get();
}

void LoginUIManager::Awake() {
    LoginUIManager* current = Instance();
    // The duplicate returns before the base's Awake, so the base is set up for the first manager
    // alone.
    if (current != nullptr && current != this) {
        engine::Object::Destroy(&gameObject());
        return;
    }
    _instance = this;
    SceneUIManager::Awake();
}

void LoginUIManager::OnDestroy() {
    // A destroyed duplicate leaves the first manager's handle in place.
    if (_instance.Get() == this)
        _instance.Reset();
}

void LoginUIManager::OpenNotification(const std::string& text, const std::string& title, const std::string& ok,
                                      CloseCallback cbClose) {
    OpenBox(notification.Get(), "OpenNotification", text, title, ok, "", std::move(cbClose));
}

void LoginUIManager::OpenMapingPopup(CloseCallback cbClose) {
    UIMappingPopup* panel = mapping.Get();
    if (panel == nullptr)
        return;
    // Two callbacks are at work: the stack hands its own to the popup's Open, and the caller's
    // cbClose goes to the stack.
    OpenStacked(
        panel, ClassName, "OpenMapingPopup", [panel](StackedCloseCallback cb) { panel->Open(std::move(cb)); },
        std::move(cbClose));
}

void LoginUIManager::OpenAuthLogin(std::function<void(const std::string&)> cbAuthLogin) {
    if (UIAuthLoginPanel* panel = ahtuLogin.Get())
        panel->Open(std::move(cbAuthLogin));
}

void LoginUIManager::CloseAuthLogin() {
    if (UIAuthLoginPanel* panel = ahtuLogin.Get())
        panel->Close();
}

void LoginUIManager::OpenMakeNickname(CloseCallback cbClose) {
    if (UINicknamePanel* panel = nickname.Get())
        panel->Open(std::move(cbClose));
}

void LoginUIManager::CloseMakeNickname() {
    if (UINicknamePanel* panel = nickname.Get())
        panel->Close();
}
