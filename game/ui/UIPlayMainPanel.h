#pragma once

#include "game/scenes/IGuideNotification.h"
#include "game/scenes/IPlayMainPanel.h"
#include "game/ui/UIDevelopState.h"
#include "game/ui/UIGuideNotification.h"
#include "game/ui/UIMainAreaBuyMenu.h"
#include "game/ui/UIMainAreaMoveMenu.h"
#include "game/ui/UIMainCallMenu.h"
#include "game/ui/UIMainDropdownMenu.h"
#include "game/ui/UIMainItemMenu.h"
#include "game/ui/UIPropertyHUD.h"
#include "game/ui/UIReconnectionReward.h"
#include "game/ui/UITutorialMenu.h"
#include "game/ui/UIUserHUD.h"

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "vantor/UI/UIPanel.h"

// The screen that stays under every other panel while the player plays in their own world: the top bar's player
// and currency parts, the map, store, mail, collection and quest buttons with their badges, and the menus and
// notices over the world. It is opened once when play begins and never stacked.
class UIPlayMainPanel : public Vantor::UI::UIPanel, public IPlayMainPanel {
public:
    // Authored.
    engine::Handle<UIUserHUD> user;
    engine::Handle<UIPropertyHUD> property;
    engine::Handle<engine::Button> mapButton;
    engine::Handle<engine::Button> store;
    engine::Handle<engine::Button> mailButton;
    // Shown while gifts or unread messages wait, as the mail poll last counted them.
    engine::Handle<engine::GameObject> mailMark;
    UIMainDropdownMenu::Menu collection;
    UIMainDropdownMenu::Menu quest;
    engine::Handle<UIReconnectionReward> reconnectionReward;
    engine::Handle<UITutorialMenu> tutorialMenu;
    engine::Handle<UIMainDropdownMenu> dropdownMenu;
    engine::Handle<UIMainItemMenu> itemMenu;
    engine::Handle<UIMainAreaMoveMenu> areaMoveMenu;
    engine::Handle<UIMainCallMenu> callMenu;
    engine::Handle<engine::GameObject> goAreaBuyBackground;
    engine::Handle<UIMainAreaBuyMenu> areaBuyMenu;
    engine::Handle<UIGuideNotification> guideNotification;
    engine::Handle<UIDevelopState> developState;

    void Awake() override;

    void Preload() override;
    void Open(CloseCallback cbClose) override;

    void OnUpdateArea(Managed::AreaCode areaCode);
    void OnUpdateInGameNotification() { CheckAndUpdateMarks(); }
    void CheckAndUpdateMarks();
    void ClickManualCall();

    // IPlayMainPanel.
    void FocusCallMenu(bool manualCall) override;
    IGuideNotification& GuideNotification() override;

private:
    // Stands in when the notice widget is missing, so the world's notices go nowhere instead of failing.
    class NoNotice : public IGuideNotification {
    public:
        void ShowApeearanceNotification(Managed::AreaCode, const std::string&) override {}
        void ShowFullIdleRewardNotification(Managed::AreaCode) override {}
        void ShowNoProductNotification(const std::string&, const std::string&) override {}
        void ShowTrashNotification() override {}
    };

    NoNotice _noNotice;
};
