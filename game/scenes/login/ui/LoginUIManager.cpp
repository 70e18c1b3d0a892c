#include "game/scenes/login/ui/LoginUIManager.h"

#include "game/data/AppDataManager.h"
#include "game/scenes/login/ui/UIAuthLoginPanel.h"
#include "game/scenes/login/ui/UIMappingPopup.h"
#include "game/scenes/login/ui/UINicknamePanel.h"
#include "game/tables/TableContainer.h"

#include "engine/core/GameObject.h"
#include "engine/events/ProcessReset.h"
#include "vantor/Input/InputController.h"
#include "vantor/Utility/UtilFunctions.h"

#include <utility>

using Vantor::UI::UIConfirmPanel;

LoginUIManager* LoginUIManager::Instance() {
    static const int resetId = engine::ProcessReset::Register([] { _instance.Reset(); });
    static_cast<void>(resetId);
    return _instance.Get();
}

void LoginUIManager::Awake() {
    LoginUIManager* current = Instance();
    if (current != nullptr && current != this) {
        engine::Object::Destroy(&gameObject());
        return;
    }
    _instance = this;
    BindWhileEnabled(InputController::OnAndroidEscape, [this] { OnAndroidEscape(); });
}

void LoginUIManager::OnDestroy() {
    if (_instance.Get() == this)
        _instance.Reset();
}

void LoginUIManager::OpenConfirm(const std::string& text, const std::string& title, const std::string& confirmText,
                                 const std::string& cancelText, CloseCallback cbClose) {
    UIConfirmPanel* panel = confirm.Get();
    if (panel == nullptr || text.empty())
        return;
    OpenStacked(
        panel, ClassName, "OpenConfirm",
        [panel, &text, &title, &confirmText, &cancelText](StackedCloseCallback cb) {
            panel->Open(text, title, confirmText, cancelText, std::move(cb));
        },
        std::move(cbClose));
}

void LoginUIManager::OpenNotification(const std::string& text, const std::string& title, const std::string& ok,
                                      CloseCallback cbClose) {
    UIConfirmPanel* panel = notification.Get();
    if (panel == nullptr || text.empty())
        return;
    OpenStacked(
        panel, ClassName, "OpenNotification",
        [panel, &text, &title, &ok](StackedCloseCallback cb) { panel->Open(text, title, ok, "", std::move(cb)); },
        std::move(cbClose));
}

void LoginUIManager::OpenMapingPopup(CloseCallback cbClose) {
    UIMappingPopup* panel = mapping.Get();
    if (panel == nullptr)
        return;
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

void LoginUIManager::OnAndroidEscape() {
    if (CloseLastOpenedPanel())
        return;
    AppDataManager* data = AppDataManager::Instance();
    if (data == nullptr || data->Tables() == nullptr)
        return;
    OpenConfirm(data->Tables()->LocalData().AppShutdown(), "", "", "", [](const std::any& results) {
        const auto* answer = std::any_cast<UIConfirmPanel::Results>(&results);
        if (answer != nullptr && answer->isConfirm)
            Vantor::Utility::UtilFunctions::Quit();
    });
}
