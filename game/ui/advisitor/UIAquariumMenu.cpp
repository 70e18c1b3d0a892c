/*
 * Shows the aquarium's menu only in the aquarium and sends its four buttons to the matching
 * panels. Awake binds the clicks and the area event, and OnUpdateArea compares the current area
 * with the menu's state, both on that event and whenever the component is enabled. Each click
 * opens its panel through the hub, then works the dropdown.
 */
#include "game/ui/advisitor/UIAquariumMenu.h"

#include "game/scenes/world/WorldManager.h"
#include "game/ui/PlayUIManager.h"

void UIAquariumMenu::Awake() {
    UISwitchMenu::Awake();
    auto bind = [this](const engine::Handle<engine::Button>& button, void (UIAquariumMenu::*click)()) {
        if (engine::Button* b = button.Get())
            b->onClick.Subscribe([this, click] { (this->*click)(); });
    };
    bind(btnDisplay, &UIAquariumMenu::OnClickDisplay);
    bind(btnInventory, &UIAquariumMenu::OnClickInventory);
    bind(btnLevelUp, &UIAquariumMenu::OnClickLevelUp);
    bind(btnFactory, &UIAquariumMenu::OnClickFactory);
    BindWhileEnabled(WorldManager::OnUpdateArea, [this](Managed::AreaCode) { OnUpdateArea(); });
}

void UIAquariumMenu::OnEnable() {
    // The area may have changed while the main panel was hidden.
    OnUpdateArea();
}

void UIAquariumMenu::OnUpdateArea() {
    const WorldManager* world = WorldManager::Instance();
    // Without a world the player counts as outside, so the menu is hidden.
    const bool inAquarium = world != nullptr && world->CurrentArea() == Managed::AreaCode::Aquarium;
    engine::GameObject* menu = goMenu.Get();
    // Nothing to do when the menu's own flag already matches the area, so repeated events are
    // harmless.
    if (menu == nullptr || menu->activeSelf() == inAquarium)
        return;
    // Leaving the aquarium folds the menu in, so it comes back folded.
    if (!inAquarium && IsSwitchOn())
        HideMenu(false);
    menu->SetActive(inAquarium);
}

bool UIAquariumMenu::IsStanding() const {
    const engine::GameObject* menu = goMenu.Get();
    // Asks the whole hierarchy: a menu switched on under a hidden main panel does not count as
    // standing.
    return menu != nullptr && menu->activeInHierarchy();
}

void UIAquariumMenu::OnClickDisplay() {
    if (PlayUIManager* hub = PlayUIManager::Instance())
        hub->OpenAquariumDisplay({});
    // Outside the check, so the dropdown is worked even when no hub exists.
    OnClickDropdown();
}

void UIAquariumMenu::OnClickInventory() {
    if (PlayUIManager* hub = PlayUIManager::Instance())
        hub->OpenInventoryPanel(UIInventoryPopup::Category::Fishing, {});
    OnClickDropdown();
}

void UIAquariumMenu::OnClickLevelUp() {
    if (PlayUIManager* hub = PlayUIManager::Instance())
        hub->OpenFishingLevelupPopup({});
    OnClickDropdown();
}

void UIAquariumMenu::OnClickFactory() {
    if (PlayUIManager* hub = PlayUIManager::Instance())
        hub->OpenFactoryPanel(ItemMaking::Category::FishingBait, {});
    OnClickDropdown();
}
