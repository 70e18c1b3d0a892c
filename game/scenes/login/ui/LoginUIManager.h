#pragma once

#include "engine/core/Handle.h"
#include "vantor/Framework/BaseUIManager.h"
#include "vantor/UI/UIConfirmPanel.h"

#include <any>
#include <functional>
#include <string>
#include <string_view>

class UIAuthLoginPanel;
class UIMappingPopup;
class UINicknamePanel;

// The interface of the login scene: the stack of its confirmation, notification and mapping popups with the back
// key, and the provider and nickname panels, which the scene main opens and closes directly (they are not stacked,
// so the back key over them asks whether to quit).
class LoginUIManager : public Vantor::Framework::BaseUIManager {
public:
    using CloseCallback = std::function<void(const std::any& results)>;

    static constexpr std::string_view ClassName = "LoginUIManager";

    // Authored.
    engine::Handle<UIAuthLoginPanel> ahtuLogin;
    engine::Handle<UINicknamePanel> nickname;
    engine::Handle<Vantor::UI::UIConfirmPanel> confirm;
    engine::Handle<Vantor::UI::UIConfirmPanel> notification;
    engine::Handle<UIMappingPopup> mapping;

    static LoginUIManager* Instance();

    // A second manager in the scene destroys its own object. The back key is heard while enabled.
    void Awake() override;
    void OnDestroy() override;

    // Stacked: ignored while the panel is open (the callback then never runs) and for an empty text. The callback
    // hears a UIConfirmPanel::Results, or for the mapping popup a UIMappingPopup::MappingType.
    void OpenConfirm(const std::string& text, const std::string& title, const std::string& confirmText,
                     const std::string& cancelText, CloseCallback cbClose);
    void OpenNotification(const std::string& text, const std::string& title, const std::string& ok,
                          CloseCallback cbClose);
    void OpenMapingPopup(CloseCallback cbClose);

    void OpenAuthLogin(std::function<void(const std::string&)> cbAuthLogin);
    void CloseAuthLogin();
    void OpenMakeNickname(CloseCallback cbClose);
    void CloseMakeNickname();

    // Closes the top stacked panel; with none, asks whether to quit and quits on a yes.
    void OnAndroidEscape() override;

private:
    static inline engine::Handle<LoginUIManager> _instance;
};
