#pragma once

#include "game/scenes/IGuideNotification.h"
#include "game/scenes/IPlayMainPanel.h"
#include "game/scenes/IPlayUIManager.h"

#include "engine/core/Component.h"

#include <any>
#include <string>
#include <string_view>
#include <vector>

// Stands in for the play scene's interface until its panels exist. It keeps the panel stack's rule (an Open of a
// panel that is open already is ignored and its callback never called) and records every open. In a run
// (closeAtEndOfFrame) each open is logged and, at the end of the frame, every panel closes with its neutral result
// (a confirmation answers no, an advert popup reports no advert, a notice closes with none) and a dialogue's shown
// phase ends, so nothing waits on a panel that is not drawn. Tests switch closeAtEndOfFrame off and close each panel
// with the result they choose.
class PlayUIStandIn : public engine::Component,
                      public IPlayUIManager,
                      public IPlayMainPanel,
                      public IGuideNotification {
public:
    static constexpr std::string_view ClassName = "PlayUIStandIn";
    // The panel name of the dialogue overlay, which stays open across its phases until CloseDialogue.
    static constexpr std::string_view DialoguePanel = "Dialogue";

    struct Opened {
        // The Open operation's name without "Open" ("Notification", "Confirm", "DailyBonus", ...).
        std::string panel;
        // Its main text or arguments, as logged.
        std::string detail;
        // What a run closes it with.
        std::any neutral;
        CloseCallback cbClose;
    };

    bool closeAtEndOfFrame = true;

    void LateUpdate() override;

    // Test side.
    const std::vector<Opened>& OpenPanels() const { return _open; }
    // Every accepted open, main panel and guide notices included, as "<panel>: <detail>".
    const std::vector<std::string>& History() const { return _history; }
    bool IsOpen(std::string_view panel) const;
    int PreloadCount() const { return _preloadCount; }
    bool IsMainOpened() const { return _mainOpened; }
    // Closes the top-most open panel of that name, handing `results` to its callback; false when none is open.
    bool Close(std::string_view panel, std::any results);
    // The same with the panel's neutral result.
    bool Close(std::string_view panel);
    // The shown dialogue phase ends or the player skips; false when the overlay shows no phase.
    bool EndDialoguePhase();
    bool SkipDialogue();

    // IPlayUIManager.
    void Preload() override;
    void OpenMain() override;
    IPlayMainPanel* MainPanel() override { return this; }
    void OpenDialogue(const Dialogue::Phase& phase, Callback cbEndPhase, Callback cbToSkipDialog,
                      CloseCallback cbClose) override;
    void UpdateDialogue(const Dialogue::Phase& phase, Callback cbEndPhase, Callback cbToSkipDialog) override;
    void CloseDialogue() override;
    void OpenNotification(const std::string& text, const std::string& title, const std::string& ok,
                          CloseCallback cbClose) override;
    void OpenSimpleNotification(const std::string& text, CloseCallback cbClose) override;
    void OpenConfirm(const std::string& notification, const std::string& title, const std::string& confirm,
                     const std::string& cancel, CloseCallback cbClose) override;
    void OpenSpriteConfirm(const std::string& sprite, std::int64_t numberInSprite, const std::string& spriteName,
                           const std::string& notification, const std::string& confirm, const std::string& cancel,
                           CloseCallback cbClose) override;
    void OpenAcquisitionNotification(const std::string& icon, const std::string& text, CloseCallback cbClose) override;
    void OpenRewardPopup(const std::vector<Managed::Item>& rewards, CloseCallback cbClose) override;
    void OpenNewspaper(int visitorId, CloseCallback cbClose) override;
    void OpenADMusicianPopup(const std::string& musicianName, int callAmount, CloseCallback cbClose) override;
    void OpenADSalesmanPopup(const std::string& salesmanName, const Managed::Identity& reward, float rewardScale,
                             std::int64_t maxRewardAmount, CloseCallback cbClose) override;
    void OpenAdsReward(const std::string& title, const Managed::Item& reward, std::int64_t adsRewardAmount,
                       CloseCallback cbClose) override;
    void OpenCollectionPopup(int id, Managed::Code code, bool isExist, CloseCallback cbClose) override;
    bool IsOpenedCollectionPopup() const override;
    void OpenItem(int category, int areaCode, int focusID, CloseCallback cbClose) override;
    void OpenFacility(int facilityID, CloseCallback cbClose) override;
    void OpenAreaProduct(int areaProductID, CloseCallback cbClose) override;
    void OpenStaff(int staffID, CloseCallback cbClose) override;
    void OpenDailyBonus(CloseCallback cbClose) override;
    void OpenExpPassPopup(CloseCallback cbClose) override;
    void OpenStorePanel(Store::Category category, CloseCallback cbClose) override;
    void OpenDeliveryPopup(CloseCallback cbClose) override;
    void OpenHarvestPopup(int harvesterFacilityID, FacilityLayout::Code code, CloseCallback cbClose) override;
    void OpenInventoryPanel(UIInventoryPopup::Category category, CloseCallback cbClose) override;
    void OpenFactoryPanel(ItemMaking::Category category, CloseCallback cbClose) override;
    void OpenPlazaShopPopup(PlazaShop::Category category, CloseCallback cbClose) override;
    void OpenFishingPopup(FishingStaff* fishingStaff, CloseCallback cbClose) override;
    void OpenGamblePanel(CloseCallback cbClose) override;

    // IPlayMainPanel.
    void FocusCallMenu(bool manualCall) override;
    IGuideNotification& GuideNotification() override { return *this; }

    // IGuideNotification.
    void ShowApeearanceNotification(Managed::AreaCode areaCode, const std::string& targetName) override;
    void ShowFullIdleRewardNotification(Managed::AreaCode areaCode) override;
    void ShowNoProductNotification(const std::string& visitorName, const std::string& productName) override;
    void ShowTrashNotification() override;

private:
    // Pushes the panel unless one of that name is open; false when ignored.
    bool Push(std::string panel, std::string detail, std::any neutral, CloseCallback cbClose);
    void Record(std::string_view entry, const std::string& detail);
    void ShowPhase(const char* operation, Callback cbEndPhase, Callback cbToSkipDialog);

    std::vector<Opened> _open;
    std::vector<std::string> _history;
    int _preloadCount = 0;
    bool _mainOpened = false;
    // The dialogue phase on show, whose end has not been reported yet.
    bool _phaseShown = false;
    Callback _cbEndPhase;
    Callback _cbToSkipDialog;
};
