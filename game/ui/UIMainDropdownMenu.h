#pragma once

#include "game/ui/UISwitchMenu.h"

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"

#include <string_view>

// The main panel's fold-out menu of secondary panels: the pass, friends, daily bonus, inventory, options, the
// developer panel (developer builds only) and the two links to the publisher's platform, each with its badge, and
// one badge on the menu's own button when any is on.
class UIMainDropdownMenu : public UISwitchMenu {
public:
    static constexpr std::string_view ClassName = "UIMainDropdownMenu";

    struct Menu {
        engine::Handle<engine::Button> btn;
        engine::Handle<engine::GameObject> goMark;
    };

    // Authored.
    engine::Handle<engine::GameObject> goNotificationMark;
    Menu pass;
    Menu social;
    Menu dailyBonus;
    Menu inventory;
    Menu option;
    Menu dev;
    engine::Handle<engine::Button> orbelBtn1;
    engine::Handle<engine::Button> orbelBtn2;

    void Awake() override;

    void Initialize();
    void CheckAndUpdateMarks();
    bool CheckAndUpdatePassNotificationMark();
    bool CheckAndUpdateSocialNotificationMark();
    bool CheckAndUpdateDailyBonusNotificationMark();
    bool CheckAndUpdateInventoryNotificationMark();

    void OnClickPass();
    void OnClickSocial();
    void OnClickDailyBonus();
    void OnClickInventory();
    void OnClickOption();
    void OnClickControlDevPanel();
    void OrbelOpenUrl1();
    void OrbelOpenUrl2();
};
