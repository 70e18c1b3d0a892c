#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "vantor/Time/IWaitingIndicator.h"

#include <memory>

class UILoadingPanel;

// The one owner, for the whole run, of the waiting indicator shown around server requests and of the loading panel
// shown while the play scene loads. A later copy (the next scene brings one too) removes itself. The indicator is a
// switch, not a counter: the first CloseWaiting hides it however many OpenWaiting calls came before.
class CommonUIManager : public engine::Component, public Vantor::TimeUtility::IWaitingIndicator {
public:
    // Authored. The indicator may be absent.
    engine::Handle<engine::GameObject> goWaiting;
    engine::Handle<UILoadingPanel> loading;

    CommonUIManager() = default;

    static CommonUIManager* Instance();
    // An indicator for the game clock that reaches whichever manager is the instance when it is used, so it never
    // outlives the object it shows (and does nothing while there is none).
    static std::shared_ptr<Vantor::TimeUtility::IWaitingIndicator> WaitingIndicator();

    // Becomes the instance (kept across scene loads) and the game clock's waiting indicator, or removes itself when
    // an instance exists.
    void Awake() override;

    void OpenWaiting() override;
    void CloseWaiting() override;
    void OpenLoading();
    void CloseLoading();

    bool IsWaiting() const;

private:
    static void RegisterReset();

    static inline engine::Handle<CommonUIManager> _instance;
};
