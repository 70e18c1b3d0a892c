#pragma once

#include "game/ui/UISwitchMenu.h"

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"

#include <string_view>

// The aquarium's fold-out menu on the main panel: the display, the fishing inventory, the fishing level-up and the
// bait factory. It stands only while the aquarium is the current area; each button folds it in after opening its
// panel.
class UIAquariumMenu : public UISwitchMenu {
public:
    static constexpr std::string_view ClassName = "UIAquariumMenu";

    // Authored. `goMenu` is what stands on the panel (the menu's button and its fold-out).
    engine::Handle<engine::Button> btnDisplay;
    engine::Handle<engine::Button> btnInventory;
    engine::Handle<engine::Button> btnLevelUp;
    engine::Handle<engine::Button> btnFactory;
    engine::Handle<engine::GameObject> goMenu;

    void Awake() override;
    void OnEnable() override;

    void OnClickDisplay();
    void OnClickInventory();
    void OnClickLevelUp();
    void OnClickFactory();

    bool IsStanding() const;

private:
    void OnUpdateArea();
};
