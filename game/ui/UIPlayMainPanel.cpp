/*
 * Ties the play screen's widgets to the managers that feed them. Awake wires the buttons and the
 * two event subscriptions, Preload then gives each part its starting state, and Open refreshes the
 * come-back reward. After that the area event switches the currency shown and the notification
 * event redraws the badges. Each widget is reached through a handle that may be empty, so a panel
 * built without some part still runs.
 */
#include "game/ui/UIPlayMainPanel.h"

#include "game/scenes/InGameNotificationManager.h"
#include "game/scenes/world/WorldManager.h"
#include "game/ui/PlayUIManager.h"
#include "game/ui/UIMark.h"
#include "services/PublisherSdk.h"

#include "engine/core/GameObject.h"

namespace {

// An empty handle is skipped silently, so a button has to be assigned before Awake runs or its
// taps go nowhere.
void Wire(const engine::Handle<engine::Button>& button, std::function<void()> action) {
    if (engine::Button* b = button.Get())
        b->onClick.Subscribe(std::move(action));
}

// Falls back to the flower shop while there is no world, so Preload has a valid area to hand out.
Managed::AreaCode CurrentArea() {
    const WorldManager* world = WorldManager::Instance();
    return world != nullptr ? world->CurrentArea() : Managed::AreaCode::FlowerShop;
}

} // namespace

void UIPlayMainPanel::Awake() {
    UIPanel::Awake();
    // The hub is looked up at each tap, not captured, so a tap while no hub exists does nothing.
    Wire(mapButton, [] {
        if (PlayUIManager* hub = PlayUIManager::Instance())
            hub->OpenMiniMapPopup({});
    });
    Wire(store, [] {
        if (PlayUIManager* hub = PlayUIManager::Instance())
            hub->OpenStorePanel(Store::Category::Package, {});
    });
    // The mailbox is not offered in this edition: the button asks the publisher's SDK for its update prompt.
    Wire(mailButton, [] { Services::PublisherSdk::Get().ShowUpdatePrompt(); });
    Wire(collection.btn, [] {
        if (PlayUIManager* hub = PlayUIManager::Instance())
            hub->OpenCollectionPanel(UICollectionPanelTypes::Category::Visitor, 0, {});
    });
    Wire(quest.btn, [] {
        if (PlayUIManager* hub = PlayUIManager::Instance())
            hub->OpenQuestPopup({});
    });
    // Both callbacks capture this, so neither subscription may outlive the panel.
    BindWhileEnabled(WorldManager::OnUpdateArea, [this](Managed::AreaCode areaCode) { OnUpdateArea(areaCode); });
    BindWhileEnabled(InGameNotificationManager::OnUpdateInGameNotification, [this] { OnUpdateInGameNotification(); });
}

void UIPlayMainPanel::Preload() {
    UIPanel::Preload();
    // Read once, so the currency display and the move menu start on the same area.
    const Managed::AreaCode area = CurrentArea();
    if (UIUserHUD* hud = user.Get())
        hud->Initialize();
    if (UIPropertyHUD* hud = property.Get())
        hud->Refresh(area);
    if (UITutorialMenu* menu = tutorialMenu.Get())
        menu->Initialize();
    if (UIMainDropdownMenu* menu = dropdownMenu.Get())
        menu->Initialize();
    if (UIMainAreaMoveMenu* menu = areaMoveMenu.Get())
        menu->Initialize(area);
    if (UIMainCallMenu* menu = callMenu.Get())
        menu->Initialize();
    if (UIMainAreaBuyMenu* menu = areaBuyMenu.Get())
        menu->Initialize(goAreaBuyBackground.Get());
    if (UIGuideNotification* notice = guideNotification.Get())
        notice->Hide();
    if (UIDevelopState* state = developState.Get())
        state->Initialize();
    // The notification event reports later changes; this call sets the badges' first state.
    CheckAndUpdateMarks();
}

void UIPlayMainPanel::Open(CloseCallback cbClose) {
    UIPanel::Open(std::move(cbClose));
    if (UIReconnectionReward* reward = reconnectionReward.Get())
        reward->Refresh();
}

void UIPlayMainPanel::OnUpdateArea(Managed::AreaCode areaCode) {
    if (UIPropertyHUD* hud = property.Get())
        hud->SetAreaCurrency(areaCode);
}

void UIPlayMainPanel::CheckAndUpdateMarks() {
    const InGameNotificationManager* marks = InGameNotificationManager::Instance();
    // Without a manager all three marks are passed false.
    SetMark(quest.goMark, marks != nullptr && marks->IsQuestOn());
    SetMark(collection.goMark, marks != nullptr && marks->IsCollectionOn());
    SetMark(mailMark, marks != nullptr && marks->IsMailOn());
}

void UIPlayMainPanel::ClickManualCall() {
    if (UIMainCallMenu* menu = callMenu.Get())
        menu->OnClickManual();
}

void UIPlayMainPanel::FocusCallMenu(bool manualCall) {
    if (UIMainCallMenu* menu = callMenu.Get())
        menu->FocusCallButton(manualCall);
}

IGuideNotification& UIPlayMainPanel::GuideNotification() {
    if (UIGuideNotification* notice = guideNotification.Get())
        return *notice;
    return _noNotice;
}
