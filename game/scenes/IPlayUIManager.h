#pragma once

#include "game/scenes/IPlayMainPanel.h"
#include "game/tables/ItemMakingTableCodes.h"
#include "game/tables/defines/FacilityLayout.h"
#include "game/tables/shared/UIInventoryPopup.h"

#include "vantor/Domain/Dialogue.h"
#include "vantor/Domain/PlazaShop.h"
#include "vantor/Domain/Store.h"
#include "vantor/Managed/Code.h"
#include "vantor/Managed/Identity.h"
#include "vantor/Managed/Item.h"

#include <any>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class FishingStaff;

// The play scene's interface as the world reaches it: the one entry to every panel and popup of the scene. The
// interface's panel manager implements it; until the panels exist a stand-in does (PlayUIStandIn). It is found as the
// one component of the loaded scenes that implements it.
//
// Every Open operation does nothing while its panel is open already (its close callback is then never called);
// otherwise the panel is pushed on the panel stack and its result is handed to the close callback when it closes.
// Results are the panel's record (UIConfirmPanel::Results, UIADMusicianPopupTypes::Results, ...) or an empty any.
// Icons and sprites are asset keys.
class IPlayUIManager {
public:
    using CloseCallback = std::function<void(const std::any& results)>;
    using Callback = std::function<void()>;

    virtual ~IPlayUIManager() = default;

    // The scene's one implementation, or none.
    static IPlayUIManager* Instance();

    // Prepares the main panel (the visiting one while visiting) and every other panel of the scene.
    virtual void Preload() = 0;
    // Opens the main panel, or the visiting main panel while visiting; it is not put on the panel stack.
    virtual void OpenMain() = 0;
    // The main panel, for its call-menu focus and guide notices; none before it exists.
    virtual IPlayMainPanel* MainPanel() = 0;

    // The dialogue overlay: cbEndPhase when the shown phase is finished, cbToSkipDialog when the player skips.
    virtual void OpenDialogue(const Dialogue::Phase& phase, Callback cbEndPhase, Callback cbToSkipDialog,
                              CloseCallback cbClose) = 0;
    // Shows the phase in the open overlay; nothing when it is closed.
    virtual void UpdateDialogue(const Dialogue::Phase& phase, Callback cbEndPhase, Callback cbToSkipDialog) = 0;
    // Closes the overlay when it is open.
    virtual void CloseDialogue() = 0;

    // Message boxes: the general one without cancel, the text-only one, the yes/no box (UIConfirmPanel::Results)
    // and the yes/no box with a sprite. Empty title and button texts give the defaults.
    virtual void OpenNotification(const std::string& text, const std::string& title, const std::string& ok,
                                  CloseCallback cbClose) = 0;
    virtual void OpenSimpleNotification(const std::string& text, CloseCallback cbClose) = 0;
    virtual void OpenConfirm(const std::string& notification, const std::string& title, const std::string& confirm,
                             const std::string& cancel, CloseCallback cbClose) = 0;
    virtual void OpenSpriteConfirm(const std::string& sprite, std::int64_t numberInSprite,
                                   const std::string& spriteName, const std::string& notification,
                                   const std::string& confirm, const std::string& cancel, CloseCallback cbClose) = 0;
    virtual void OpenAcquisitionNotification(const std::string& icon, const std::string& text,
                                             CloseCallback cbClose) = 0;
    virtual void OpenRewardPopup(const std::vector<Managed::Item>& rewards, CloseCallback cbClose) = 0;
    virtual void OpenNewspaper(int visitorId, CloseCallback cbClose) = 0;

    // The advert visitors' popups (UIADMusicianPopupTypes::Results, UIADSalesmanPopupTypes::Results) and the
    // advert reward panel (UIAdsRewardPanelTypes::Results).
    virtual void OpenADMusicianPopup(const std::string& musicianName, int callAmount, CloseCallback cbClose) = 0;
    virtual void OpenADSalesmanPopup(const std::string& salesmanName, const Managed::Identity& reward,
                                     float rewardScale, std::int64_t maxRewardAmount, CloseCallback cbClose) = 0;
    virtual void OpenAdsReward(const std::string& title, const Managed::Item& reward, std::int64_t adsRewardAmount,
                               CloseCallback cbClose) = 0;

    // The collection card of a thing; nothing while the collection popup is open.
    virtual void OpenCollectionPopup(int id, Managed::Code code, bool isExist, CloseCallback cbClose) = 0;
    virtual bool IsOpenedCollectionPopup() const = 0;

    // Management panels.
    virtual void OpenItem(int category, int areaCode, int focusID, CloseCallback cbClose) = 0;
    virtual void OpenFacility(int facilityID, CloseCallback cbClose) = 0;
    virtual void OpenAreaProduct(int areaProductID, CloseCallback cbClose) = 0;
    virtual void OpenStaff(int staffID, CloseCallback cbClose) = 0;
    virtual void OpenDailyBonus(CloseCallback cbClose) = 0;
    virtual void OpenExpPassPopup(CloseCallback cbClose) = 0;
    virtual void OpenStorePanel(Store::Category category, CloseCallback cbClose) = 0;
    virtual void OpenDeliveryPopup(CloseCallback cbClose) = 0;
    virtual void OpenHarvestPopup(int harvesterFacilityID, FacilityLayout::Code code, CloseCallback cbClose) = 0;
    virtual void OpenInventoryPanel(UIInventoryPopup::Category category, CloseCallback cbClose) = 0;
    virtual void OpenFactoryPanel(ItemMaking::Category category, CloseCallback cbClose) = 0;
    virtual void OpenPlazaShopPopup(PlazaShop::Category category, CloseCallback cbClose) = 0;
    // In this edition both show the not-ready notice; the fishing one keeps no reference to the staff member.
    virtual void OpenFishingPopup(FishingStaff* fishingStaff, CloseCallback cbClose) = 0;
    virtual void OpenGamblePanel(CloseCallback cbClose) = 0;
};
