/*
 * Lets the player call visitors to the flower shop, by advert, by repeated taps or by a
 * promotional ticket. Each path first asks VisitorManager whether the whole group fits and shows
 * the overflow notice when it does not. Manual taps build up in a counter shown on the gauge, and
 * a full round sends the call and starts over. When not even one visitor fits after a round, the
 * manual button is switched off and a routine switches it back on once there is room.
 */
#include "game/ui/UIMainCallMenu.h"

#include "game/data/AppDataManager.h"
#include "game/scenes/VisitorManager.h"
#include "game/tables/LocalizationDataTable.h"
#include "game/tables/PromotionalTicketTableUnit.h"
#include "game/ui/PlayUIManager.h"

#include "engine/core/GameObject.h"
#include "engine/routine/Waits.h"
#include "engine/tween/TransformTweens.h"
#include "vantor/UI/UIConfirmPanel.h"

#include <any>
#include <memory>

namespace {

// Falls back to default-built settings while the app data or its settings are absent. The fallback
// is static, so the returned reference stays valid after the call.
const PlaySettings::VisitorCallData& CallSettings() {
    static const PlaySettings::VisitorCallData defaults;
    const AppDataManager* data = AppDataManager::Instance();
    const AppSettingContainer* settings = data != nullptr ? data->Settings() : nullptr;
    return settings != nullptr ? settings->Play().visitorCall : defaults;
}

// Without a VisitorManager nothing can be called, so callers treat that case like a full line.
bool CanCall(int number) {
    const VisitorManager* visitors = VisitorManager::Instance();
    return visitors != nullptr && visitors->IsCanCallNumberOfVisitors(Managed::AreaCode::FlowerShop, number);
}

} // namespace

void UIMainCallMenu::Awake() {
    if (engine::Button* button = btnAd.Get())
        button->onClick.Subscribe([this] { OnClickAd(); });
    if (engine::Button* button = btnManual.Get())
        button->onClick.Subscribe([this] { OnClickManual(); });
}

void UIMainCallMenu::Initialize() {
    if (Vantor::UI::UIGuage* gauge = guage.Get())
        gauge->SetGuage(static_cast<float>(CallSettings().manualClickCount), 0.0f, "", false);
    SetManualSprite(sprNoCount);
}

void UIMainCallMenu::SetManualSprite(const std::string& sprite) {
    if (engine::Image* image = imgManual.Get())
        image->SetSprite(sprite);
}

void UIMainCallMenu::OpenOverflowNotification() {
    if (PlayUIManager* hub = PlayUIManager::Instance())
        hub->OpenNotification(localOverflowVisitors.GetLocalizedString(), "", "", {});
}

void UIMainCallMenu::OnClickAd() {
    // Room for the whole advert group is tested before the offer opens, so the player is not
    // offered a call that would not fit.
    if (!CanCall(CallSettings().numAdsCall)) {
        OpenOverflowNotification();
        return;
    }
    if (PlayUIManager* hub = PlayUIManager::Instance())
        hub->OpenADPromotionPopup({});
}

// A held ticket takes priority: the click opens a confirmation and returns before the tap counter,
// leaving a half-finished round as it was. With no ticket row or none owned, the click counts as a
// tap. With a manualClickCount of 10, taps 1 to 9 fill the gauge and show the counting picture,
// and tap 10 makes the call.
void UIMainCallMenu::OnClickManual() {
    AppDataManager* data = AppDataManager::Instance();
    if (data == nullptr)
        return;
    const auto [row, owned] = data->GetConsumablesData(Managed::ConsumablesCode::PromotionalTicket);
    if (row != nullptr && owned > 0) {
        PlayUIManager* hub = PlayUIManager::Instance();
        if (hub == nullptr || data->Tables() == nullptr)
            return;
        // The row arrives as its general type; a row that is not a ticket row yields a count of 0.
        const auto ticket = std::dynamic_pointer_cast<PromotionalTicketTableUnit>(row);
        const int numVisitorCalls = ticket != nullptr ? ticket->numVisitorCalls : 0;
        const Managed::Code code = row->code;
        const int id = row->id;
        // The answer comes later, when this menu may be gone, so the callback holds a handle and
        // checks it instead of capturing a bare pointer. The count, code and id are copied for the
        // same reason.
        engine::Handle<UIMainCallMenu> self(this);
        hub->OpenSpriteConfirm(
            row->icon, owned, "", data->Tables()->LocalData().AskItemUse(row->localName.GetLocalizedString(), owned),
            "", "", [self, numVisitorCalls, code, id](const std::any& results) {
                // The pointer form of any_cast gives null for another result type instead of
                // throwing, so an unexpected result counts as not confirmed.
                const auto* confirm = std::any_cast<Vantor::UI::UIConfirmPanel::Results>(&results);
                if (UIMainCallMenu* menu = self.Get(); menu != nullptr && confirm != nullptr && confirm->isConfirm)
                    menu->UseTicket(numVisitorCalls, code, id);
            });
        return;
    }

    const PlaySettings::VisitorCallData& settings = CallSettings();
    ++_clickCount;
    if (Vantor::UI::UIGuage* gauge = guage.Get())
        gauge->SetGuage(static_cast<float>(settings.manualClickCount), static_cast<float>(_clickCount), "", false);
    if (_clickCount < settings.manualClickCount) {
        SetManualSprite(sprCounted);
        return;
    }
    // The round ends either way: when the group does not fit, the notice is shown and the taps are
    // still used up.
    if (CanCall(settings.numManualCall)) {
        if (VisitorManager* visitors = VisitorManager::Instance())
            visitors->ArrangeNewVisitors(Visitor::CallType::Manual, Managed::AreaCode::FlowerShop,
                                         settings.numManualCall);
    } else {
        OpenOverflowNotification();
    }
    // Runs after the call was arranged, so that the visitors just added are counted when testing
    // for room.
    CheckManualButton();
    _clickCount = 0;
    SetManualSprite(sprNoCount);
}

void UIMainCallMenu::UseTicket(int numVisitorCalls, Managed::Code code, int id) {
    // Tested again, since the line may have filled while the confirmation was open, and before the
    // ticket is consumed, so a full line costs no ticket.
    if (!CanCall(numVisitorCalls)) {
        OpenOverflowNotification();
        return;
    }
    AppDataManager* data = AppDataManager::Instance();
    // Exactly one ticket is spent however many visitors it calls, and a failed spend calls no one.
    if (data == nullptr || !data->ConsumeManagedItem(code, id, 1, Managed::ConsumeWhere::CallVisitor))
        return;
    if (VisitorManager* visitors = VisitorManager::Instance())
        visitors->ArrangeNewVisitors(Visitor::CallType::Manual, Managed::AreaCode::FlowerShop, numVisitorCalls);
}

void UIMainCallMenu::CheckManualButton() {
    if (CanCall(1))
        return;
    if (engine::Button* button = btnManual.Get())
        button->SetInteractable(false);
    // Stops an earlier wait first, so at most one routine is left to re-enable the button.
    StopRoutine(_waitForRoom);
    _waitForRoom = StartRoutine(WaitForRoom());
}

engine::Routine UIMainCallMenu::WaitForRoom() {
    // Room is tested before the first wait, so the loop is skipped if space has already opened.
    // Otherwise the button may come back up to about a second after a place frees.
    while (!CanCall(1)) {
        engine::WaitForSeconds second{1.0};
        co_await second;
    }
    if (engine::Button* button = btnManual.Get())
        button->SetInteractable(true);
}

// Restarts the focus animation from its beginning on each call, even if it is still playing.
// Without an animator for the chosen button, neither the animation nor the punch runs.
void UIMainCallMenu::FocusCallButton(bool menualCall) {
    engine::Animator* animator = menualCall ? animFocusManual.Get() : animFocusAd.Get();
    if (animator == nullptr)
        return;
    animator->Play(ANIMATION_FOCUS_PLAY, -1, 0.0f);
    // The state itself draws nothing on a widget: the button's punch is what the player sees.
    engine::Tween& punch = _focusPunch[menualCall ? 1 : 0];
    // Ends the earlier punch on this button before making the next, so two tweens never scale the
    // same transform. Each button has its own slot, so focusing one leaves the other's punch
    // running.
    punch.Kill(true);
    punch = engine::TransformTweens::PunchScale(animator->transform(), {0.25f, 0.25f, 0.0f}, 1.0f, 6);
}
