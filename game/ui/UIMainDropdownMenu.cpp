/*
 * Opens the secondary panels from a fold-out menu and keeps their badges current. Button clicks go
 * to PlayUIManager, except the developer panel, which is toggled here, and the two links, whose
 * addresses come from the system settings. Badge state is read from InGameNotificationManager on
 * Initialize and again at each of its updates; each part sets its own badge and returns its state,
 * and the results are combined into the badge for the whole menu.
 */
#include "game/ui/UIMainDropdownMenu.h"

#include "game/data/AppDataManager.h"
#include "game/scenes/InGameNotificationManager.h"
#include "game/tables/shared/UIInventoryPopup.h"
#include "game/ui/PlayUIManager.h"
#include "game/ui/UIMark.h"

#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "engine/web/UrlOpener.h"

namespace {

// An unassigned button is skipped, so a layout may leave out entries without breaking the others.
// The action is taken by value and moved into the subscription.
void Wire(const engine::Handle<engine::Button>& button, std::function<void()> action) {
    if (engine::Button* b = button.Get())
        b->onClick.Subscribe(std::move(action));
}

// Returns null while the app data or its settings are absent; both callers below check for that.
const SystemSettings* System() {
    const AppDataManager* data = AppDataManager::Instance();
    const AppSettingContainer* settings = data != nullptr ? data->Settings() : nullptr;
    return settings != nullptr ? &settings->System() : nullptr;
}

// Missing settings count as not a developer build, so the developer button stays hidden by
// default.
bool DevelopOnly() {
    const SystemSettings* system = System();
    return system != nullptr && system->DevelopOnly();
}

// Only the addresses of the settings open, never one made from what a player or the server wrote.
void OpenSettingsLink(std::string_view operation, const std::string SystemSettings::*field) {
    // The field arrives as a pointer to member, so both links share this lookup. Missing settings
    // and an empty field both end as an empty address, which is logged and not opened.
    const SystemSettings* system = System();
    const std::string url = system != nullptr ? system->*field : std::string();
    if (url.empty()) {
        engine::Log::Warning(engine::Format("{0}::{1}: no address is set", UIMainDropdownMenu::ClassName, operation));
        return;
    }
    engine::UrlOpener::Open(url);
}

const InGameNotificationManager* Marks() {
    return InGameNotificationManager::Instance();
}

} // namespace

void UIMainDropdownMenu::Awake() {
    // The base class does its own setup here; this override would otherwise replace it.
    UISwitchMenu::Awake();
    Wire(pass.btn, [this] { OnClickPass(); });
    Wire(social.btn, [this] { OnClickSocial(); });
    Wire(dailyBonus.btn, [this] { OnClickDailyBonus(); });
    Wire(inventory.btn, [this] { OnClickInventory(); });
    Wire(option.btn, [this] { OnClickOption(); });
    Wire(dev.btn, [this] { OnClickControlDevPanel(); });
    Wire(orbelBtn1, [this] { OrbelOpenUrl1(); });
    Wire(orbelBtn2, [this] { OrbelOpenUrl2(); });
    // Badges follow the notification event, so nothing has to poll for changes.
    BindWhileEnabled(InGameNotificationManager::OnUpdateInGameNotification, [this] { CheckAndUpdateMarks(); });
}

void UIMainDropdownMenu::Initialize() {
    SetMark(goNotificationMark, false);
    CheckAndUpdateMarks();
    // The whole button object is hidden outside developer builds, not just made unclickable.
    if (engine::Button* button = dev.btn.Get())
        button->gameObject().SetActive(DevelopOnly());
}

void UIMainDropdownMenu::CheckAndUpdateMarks() {
    // Every part runs, so each badge is set even when an earlier one is on.
    const bool passOn = CheckAndUpdatePassNotificationMark();
    const bool socialOn = CheckAndUpdateSocialNotificationMark();
    const bool dailyBonusOn = CheckAndUpdateDailyBonusNotificationMark();
    const bool inventoryOn = CheckAndUpdateInventoryNotificationMark();
    // The menu badge is on when at least one part is on: with just the inventory flagged, the
    // inventory badge and this one show. The results are held in variables because calling the
    // parts inside the || chain would stop at the first true one and leave later badges stale.
    SetMark(goNotificationMark, passOn || socialOn || dailyBonusOn || inventoryOn);
}

// A missing notification manager counts as off, so the badge is cleared instead of keeping its
// last state. The three methods that follow work the same way.
bool UIMainDropdownMenu::CheckAndUpdatePassNotificationMark() {
    const bool on = Marks() != nullptr && Marks()->IsPassOn();
    SetMark(pass.goMark, on);
    return on;
}

bool UIMainDropdownMenu::CheckAndUpdateSocialNotificationMark() {
    const bool on = Marks() != nullptr && Marks()->IsSocialOn();
    SetMark(social.goMark, on);
    return on;
}

bool UIMainDropdownMenu::CheckAndUpdateDailyBonusNotificationMark() {
    const bool on = Marks() != nullptr && Marks()->IsDailyBonusOn();
    SetMark(dailyBonus.goMark, on);
    return on;
}

bool UIMainDropdownMenu::CheckAndUpdateInventoryNotificationMark() {
    const bool on = Marks() != nullptr && Marks()->IsInventoryItemOn();
    SetMark(inventory.goMark, on);
    return on;
}

void UIMainDropdownMenu::OnClickPass() {
    if (PlayUIManager* hub = PlayUIManager::Instance())
        hub->OpenExpPassPopup({});
}

void UIMainDropdownMenu::OnClickSocial() {
    if (PlayUIManager* hub = PlayUIManager::Instance())
        hub->OpenSocialPanel({});
}

void UIMainDropdownMenu::OnClickDailyBonus() {
    if (PlayUIManager* hub = PlayUIManager::Instance())
        hub->OpenDailyBonus({});
}

void UIMainDropdownMenu::OnClickInventory() {
    // Category::None is passed because this menu has no particular category to ask for.
    if (PlayUIManager* hub = PlayUIManager::Instance())
        hub->OpenInventoryPanel(UIInventoryPopup::Category::None, {});
}

void UIMainDropdownMenu::OnClickOption() {
    if (PlayUIManager* hub = PlayUIManager::Instance())
        hub->OpenOption({});
}

void UIMainDropdownMenu::OnClickControlDevPanel() {
    // The developer panel is shown and hidden directly, never stacked; builds without one have nothing to show.
    PlayUIManager* hub = PlayUIManager::Instance();
    engine::GameObject* panel = hub != nullptr ? hub->DevelopPanel() : nullptr;
    if (panel == nullptr) {
        engine::Log::Warning(engine::Format("{0}::{1}: no developer panel", ClassName, "OnClickControlDevPanel"));
        return;
    }
    // Flips the panel's own active flag, so the toggle stays right even if something else showed
    // or hid the panel in between.
    panel->SetActive(!panel->activeSelf());
}

// The operation name is passed along just for the log line written when no address is set.
void UIMainDropdownMenu::OrbelOpenUrl1() {
    OpenSettingsLink("OrbelOpenUrl1", &SystemSettings::orbelLinkURL1);
}

void UIMainDropdownMenu::OrbelOpenUrl2() {
    OpenSettingsLink("OrbelOpenUrl2", &SystemSettings::orbelLinkURL2);
}
