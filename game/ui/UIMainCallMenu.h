#pragma once

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/routine/Task.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "vantor/Localization/LocalizationData.h"
#include "vantor/Managed/Code.h"
#include "vantor/UI/UIGuage.h"

#include <string>
#include <string_view>

// The visitor call buttons of the flower shop, the one area that takes called visitors. The advert button calls a
// crowd through the advert offer; the manual button calls one visitor every `manualClickCount` taps, or spends a
// promotional ticket when the player holds one. Neither calls beyond the waiting line's room.
class UIMainCallMenu : public engine::Component {
public:
    static constexpr std::string_view ClassName = "UIMainCallMenu";
    static constexpr std::string_view ANIMATION_FOCUS_PLAY = "Play";

    // Authored.
    engine::Handle<engine::Button> btnAd;
    engine::Handle<engine::Button> btnManual;
    engine::Handle<Vantor::UI::UIGuage> guage;
    // The manual button's image and its two pictures: before the first tap of a round, and while counting.
    engine::Handle<engine::Image> imgManual;
    std::string sprNoCount;
    std::string sprCounted;
    Vantor::Localization::LocalizationData localOverflowVisitors;
    engine::Handle<engine::Animator> animFocusAd;
    engine::Handle<engine::Animator> animFocusManual;

    void Awake() override;

    void Initialize();
    void OnClickAd();
    void OnClickManual();
    void FocusCallButton(bool menualCall);
    // Disables the manual button while no visitor fits, testing again once a second.
    void CheckManualButton();

    int ClickCount() const { return _clickCount; }
    bool IsWaitingForRoom() const { return _waitForRoom.IsRunning(); }

private:
    void OpenOverflowNotification();
    void UseTicket(int numVisitorCalls, Managed::Code code, int id);
    void SetManualSprite(const std::string& sprite);
    engine::Routine WaitForRoom();

    int _clickCount = 0;
    engine::RoutineHandle _waitForRoom;
    // The running punch of the advert (0) and the manual (1) button.
    engine::Tween _focusPunch[2];
};
