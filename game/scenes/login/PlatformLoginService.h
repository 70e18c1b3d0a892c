#pragma once

#include "game/scenes/login/LoginSceneMain.h"

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/routine/Task.h"
#include "services/PlatformLogin.h"

#include <string>
#include <string_view>

// The platform login as the login scene meets it: it takes over when the scene enters InitializeGamebase, signs in
// with the account kept on the device without asking (TryAuthLogin), or shows the provider panel (AuthLogin) and
// signs in through the chosen local provider (AuthLoggingIn), or links the signed-in guest to a provider
// (LinkProvider). A success gives the data manager the user id and the guest flag and enters EndAuth; a failure
// hands its code and message to the scene, which ends in FailedInitialize. Each sign-in answers one frame after it
// is asked for, so the waiting indicator shows meanwhile.
class PlatformLoginService : public engine::Component {
public:
    static constexpr std::string_view ClassName = "PlatformLoginService";

    static PlatformLoginService* Instance();

    void Awake() override;
    void OnDestroy() override;

    // The device's account, for the credential the server login sends.
    Services::PlatformLogin& Account() { return _account; }

private:
    void OnSceneState(LoginSceneMain::State state);
    void OnSelectProvider(const std::string& provider);
    engine::Routine SignIn(LoginSceneMain::State state, std::string provider);
    void Finish(const Services::PlatformLogin::Result& result);

    static inline engine::Handle<PlatformLoginService> _instance;
    Services::PlatformLogin _account;
};
