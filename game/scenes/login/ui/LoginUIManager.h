#pragma once

#include "game/scenes/SceneUIManager.h"

#include "engine/core/Handle.h"
#include "vantor/UI/UIConfirmPanel.h"

#include <functional>
#include <string>
#include <string_view>

class UIAuthLoginPanel;
class UIMappingPopup;
class UINicknamePanel;

// The interface of the login scene: the stack of its confirmation, notification and mapping popups with the back
// key, and the provider and nickname panels, which the scene main opens and closes directly (they are not stacked,
// so the back key over them asks whether to quit).
class LoginUIManager : public SceneUIManager {
public:
    static constexpr std::string_view ClassName = "LoginUIManager";

    // Authored (the confirmation is the base's).
    engine::Handle<UIAuthLoginPanel> ahtuLogin;
    engine::Handle<UINicknamePanel> nickname;
    engine::Handle<Vantor::UI::UIConfirmPanel> notification;
    engine::Handle<UIMappingPopup> mapping;

    static LoginUIManager* Instance();

    // A second manager in the scene destroys its own object.
    void Awake() override;
    void OnDestroy() override;

    // Stacked as the confirmation is. The mapping popup's callback hears a UIMappingPopup::MappingType.
    void OpenNotification(const std::string& text, const std::string& title, const std::string& ok,
                          CloseCallback cbClose);
    void OpenMapingPopup(CloseCallback cbClose);

    void OpenAuthLogin(std::function<void(const std::string&)> cbAuthLogin);
    void CloseAuthLogin();
    void OpenMakeNickname(CloseCallback cbClose);
    void CloseMakeNickname();

protected:
    std::string_view LogName() const override { return ClassName; }

private:
    static inline engine::Handle<LoginUIManager> _instance;
};
