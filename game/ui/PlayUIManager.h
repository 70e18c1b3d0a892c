#pragma once

#include "game/scenes/IGuideNotification.h"
#include "game/scenes/IPlayMainPanel.h"
#include "game/scenes/IPlayUIManager.h"
#include "game/scenes/SceneUIManager.h"
#include "game/ui/UICollectionPanelTypes.h"
#include "game/ui/UIFishingGamePopupTypes.h"
#include "game/ui/UIMessageScrollerData.h"
#include "game/ui/UIStaffContentsPopupTypes.h"
#include "game/ui/item/UIFacilityPanel.h"
#include "game/ui/item/UIItemPanel.h"
#include "game/ui/tutorial/TutorialUIItemPanel.h"

#include "game/ui/dailybonus/UIDailiyBonusPopup.h"
#include "game/ui/develop/UIDevelopPanel.h"
#include "game/ui/dialogue/UIDialogueOverlayPanel.h"
#include "game/ui/exppass/UIExpPassPopup.h"
#include "game/ui/quest/UIQuestPopup.h"

#include "engine/core/Handle.h"
#include "vantor/UI/UIConfirmPanel.h"
#include "vantor/UI/UIPanel.h"

#include <any>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct ConsumablesTableUnit;
class UINewspaperPopup;
class UISpriteConfirmPanel;
class UIStaffStoryPopup;
class UIRewardPopup;
class UIAcquisitionNotification;
class UIRandomBoxResult;
class UIAdsRewardPanel;
class UISkipableRewardedAdPopup;
class UIAreaProductPanel;
class UIStaffContentsPopup;
class UIStaffPanel;
class UIDeliveryPopup;
class UIFactoryPopup;
class UIHarvesterPopup;
class UIInventoryPanel;
class UIInventoryItemPopup;
class UIInventoryItemDropPopup;
class UIPlayMainPanel;
class UIReconnectionRewardPopup;
class UIStorePanel;
class UIStoreConfirmPopup;
class UIPlazaShopPopup;
class UIPlazaShopConfirmPopup;
class UIEditUserIconPopup;
class UIEditUserNicknamePopup;
class UIMailPopup;
class UIMessagePopup;
class UIAccountWithdrawPopup;
class UIOpinionPollPopup;
class UIRequestReviewPopup;
class UIOptionPanel;
class UIFishingGamePopup;
class UIFishingResult;
class UIPlayHostMainPanel;
class UICollectionPanel;
class UICollectionPopup;
class UIAquariumDisplayPopup;
class UIGamblePanel;
class UIGambleResultPopup;
class UIADSalesmanPopup;
class UIADMusicianPopup;
class UIADPromotionPopup;
class UISocialPanel;
class UIFriendRequestPopup;
class UIFishingPopup;
class UIFishingLevelUpPopup;

// The play scene's one entry to its panels and popups. Every entry pushes its panel on the stack and hands the
// panel's result to the opener's callback when the panel starts to close; an entry for a panel that is shown
// (opening, open or closing) is dropped and its callback never runs. The back key closes the top panel, or with none
// asks whether to quit; it does nothing while a dialogue plays.
//
// The fishing preparation, aquarium display, fishing level-up and gamble entries open the not-ready notice with the
// opener's callback, which then hears that notice's UIConfirmPanel::Results.
class PlayUIManager : public SceneUIManager, public IPlayUIManager {
public:
    using CloseCallback = IPlayUIManager::CloseCallback;
    using Callback = IPlayUIManager::Callback;

    static constexpr std::string_view ClassName = "PlayUIManager";

    // Authored (the confirmation is the base's).
    engine::Handle<UIPlayMainPanel> main;
    engine::Handle<UIPlayHostMainPanel> hostMain;
    engine::Handle<Vantor::UI::UIPanel> miniMapPopup;
    engine::Handle<UIReconnectionRewardPopup> reconnectionRewardPopup;
    engine::Handle<Vantor::UI::UIConfirmPanel> notification;
    engine::Handle<Vantor::UI::UIConfirmPanel> simpleNotification;
    engine::Handle<Vantor::UI::UIConfirmPanel> notReadyPopup;
    engine::Handle<UISpriteConfirmPanel> spriteConfirm;
    engine::Handle<UINewspaperPopup> newspaper;
    engine::Handle<UIStaffStoryPopup> staffStory;
    engine::Handle<UIRewardPopup> rewardPopup;
    engine::Handle<UIAcquisitionNotification> acquisitionNotification;
    engine::Handle<UIRandomBoxResult> randomBoxResult;
    engine::Handle<UIAdsRewardPanel> adsReward;
    engine::Handle<UISkipableRewardedAdPopup> skipableRewardedAdPopup;
    engine::Handle<UIItemPanel> item;
    // Opened by the tutorial's content alone; the hub only preloads it with the others.
    engine::Handle<TutorialUIItemPanel> tutorialItem;
    engine::Handle<UIFacilityPanel> facility;
    engine::Handle<UIAreaProductPanel> areaProduct;
    engine::Handle<UIStaffPanel> staff;
    engine::Handle<UIStaffContentsPopup> staffContents;
    engine::Handle<UIDialogueOverlayPanel> dialogue;
    engine::Handle<UIExpPassPopup> expPassPopup;
    engine::Handle<UIDailiyBonusPopup> dailyBonus;
    engine::Handle<UIAccountWithdrawPopup> accountWithdrawPopup;
    engine::Handle<UIOpinionPollPopup> opinionPollPopup;
    engine::Handle<UIRequestReviewPopup> requestReviewPopup;
    engine::Handle<UIOptionPanel> option;
    engine::Handle<UIQuestPopup> questPopup;
    engine::Handle<UIStorePanel> storePanel;
    engine::Handle<UIStoreConfirmPopup> storeConfirm;
    engine::Handle<UIPlazaShopPopup> plazaShopPopup;
    engine::Handle<UIPlazaShopConfirmPopup> plazaShopConfirmPopup;
    engine::Handle<UIDeliveryPopup> delivery;
    engine::Handle<UIFactoryPopup> factory;
    engine::Handle<UIHarvesterPopup> harvestPopup;
    engine::Handle<UIInventoryPanel> inventory;
    engine::Handle<UIInventoryItemPopup> inventoryItemPopup;
    engine::Handle<UIInventoryItemDropPopup> inventoryItemDropPopup;
    engine::Handle<UIEditUserIconPopup> editIconPoup;
    engine::Handle<UIEditUserNicknamePopup> editNicknamePopup;
    engine::Handle<UIMailPopup> mailPopup;
    engine::Handle<UIMessagePopup> messagePopup;
    engine::Handle<UIFishingGamePopup> fishingGamePopup;
    engine::Handle<UIFishingResult> fishingResult;
    engine::Handle<UICollectionPanel> collectionPanel;
    engine::Handle<UICollectionPopup> collectionPopup;
    engine::Handle<UIAquariumDisplayPopup> aquariumDisplay;
    engine::Handle<UIGamblePanel> gamblePanel;
    engine::Handle<UIGambleResultPopup> gamblePopup;
    engine::Handle<UIADSalesmanPopup> adSalesmanPopup;
    engine::Handle<UIADMusicianPopup> adMusicianPopup;
    engine::Handle<UIADPromotionPopup> adPromotionPopup;
    engine::Handle<UISocialPanel> socialPanel;
    engine::Handle<UIFriendRequestPopup> friendRequestPopup;
    engine::Handle<UIFishingPopup> fishingPopup;
    engine::Handle<UIFishingLevelUpPopup> fishingLevelUpPopup;
#ifdef PETALTOWN_DEV_TOOLS
    // Never stacked and never opened by an entry (see DevelopPanel()).
    engine::Handle<UIDevelopPanel> develop;
#endif

    static PlayUIManager* Instance();
    // The dialogue overlay, which the dialogue views reach through the hub.
    UIDialogueOverlayPanel* Dialogue() const {
        return dialogue.Get();
    }

    // A second hub in the scene destroys its own object.
    void Awake() override;
    void OnDestroy() override;

    // Every panel field with its name, in preload order, set or not (the sweep test reads it).
    struct Field {
        std::string_view name;
        Vantor::UI::UIPanel* panel = nullptr;
        bool preloaded = false;
    };
    std::vector<Field> Fields() const;

    // IPlayUIManager.
    void Preload() override;
    void OpenMain() override;
    // The main panel, also while visiting, where it stays hidden.
    IPlayMainPanel* MainPanel() override;
    void OpenDialogue(const ::Dialogue::Phase& phase, Callback cbEndPhase, Callback cbToSkipDialog,
                      CloseCallback cbClose) override;
    void UpdateDialogue(const ::Dialogue::Phase& phase, Callback cbEndPhase, Callback cbToSkipDialog) override;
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

    void OpenQuestPopup(CloseCallback cbClose);
    // The quest popup while it is shown, else none.
    UIQuestPopup* Quest() const;

    // The notice for what this edition does not offer yet; a blank text shows the notice's own message.
    void OpenNotReadyPopup(const std::string& text, const std::string& title, const std::string& ok,
                           CloseCallback cbClose);
    void OpenAquariumDisplay(CloseCallback cbClose);
    void OpenFishingLevelupPopup(CloseCallback cbClose);

    // The entries that only the interface opens, each with its panel's arguments. Results as each panel's own
    // Results record; the reconnection reward, the skippable advert, the review request and the store confirmation
    // answer one.
    void OpenReconnectionRewardPopup(int round, CloseCallback cbClose);
    void OpenSkipableRewardedAdPopup(const ConsumablesTableUnit& tbTicketUnit, std::int64_t amount,
                                     CloseCallback cbClose);
    void OpenRandomBoxResult(const Managed::Item& reward, CloseCallback cbClose);
    void OpenAccountWithdrawPopup(CloseCallback cbClose);
    void OpenOpinionPopup(CloseCallback cbClose);
    void OpenRequestReviewPopup(bool isPositive, CloseCallback cbClose);
    void OpenCollectionPanel(UICollectionPanelTypes::Category category, int focusid, CloseCallback cbClose);
    void OpenADPromotionPopup(CloseCallback cbClose);
    void OpenStaffContents(int id, UIStaffContentsPopupTypes::contentsType type, CloseCallback cbClose);
    void OpenStaffStoryPopup(int id, CloseCallback cbClose);
    void OpenInventoryItemPopup(const Managed::Item& item, CloseCallback cbClose);
    void OpenInventoryItemDropPopup(const Managed::Item& item, CloseCallback cbClose);
    void OpenMiniGamePopup(FishingStaff* fishingStaff, const UIFishingGamePopupTypes::GameParameter& parameter,
                           CloseCallback cbClose);
    void OpenFishingResult(int fishId, CloseCallback cbClose);
    void OpenStoreConfirmPopup(int storeProductId, CloseCallback cbClose);
    void OpenPlazaShopConfirmPopup(int id, PlazaShop::Category category, CloseCallback cbClose);
    void OpenGambleResultPopup(const std::vector<Managed::Item>& items, CloseCallback cbClose);
    void OpenOption(CloseCallback cbClose);
    void OpenSocialPanel(CloseCallback cbClose);
    void OpenEditUserNicknamePopup(CloseCallback cbClose);
    void OpenEditUserIconPopup(CloseCallback cbClose);
    void OpenFriendRequestPopup(CloseCallback cbClose);
    void OpenMailPopup(CloseCallback cbClose);
    void OpenMiniMapPopup(CloseCallback cbClose);
    void OpenMessagePopup(const UIMessageScrollerData& data, CloseCallback cbClose);

    // The main panel, hidden while visiting (Dialogue() and Quest() give the overlay and the shown quest popup).
    IPlayMainPanel* Main() {
        return MainPanel();
    }
    // Close the item panel or the mini map when shown; nothing otherwise. Neither goes through the stack's rules.
    void CloseItem();
    void CloseMiniMapPopup();
    // The developer panel, shown and hidden directly by the main menu; none in a build without developer tools.
#ifdef PETALTOWN_DEV_TOOLS
    engine::GameObject* DevelopPanel() const {
        return develop.Get() != nullptr ? &develop.Get()->gameObject() : nullptr;
    }
#else
    engine::GameObject* DevelopPanel() const {
        return nullptr;
    }
#endif

    // One row per entry: its name, whether opening writes "PlayUIManager::<name>: stackCount=N", and the label of
    // its close line "PlayUIManager::<label>: Closed. stackCount=N".
    struct EntryInfo {
        std::string_view name;
        bool openLine = true;
        std::string_view closeLabel;
    };
    static const std::vector<EntryInfo>& Catalogue();
    // The row of an entry; a name not in the catalogue is a programming error (logged, and a row that writes its
    // name on both lines is answered).
    static EntryInfo Entry(std::string_view name);

    void OnAndroidEscape() override;

protected:
    std::string_view LogName() const override {
        return ClassName;
    }

private:
    // The main panel until it exists: its guide notices and call-menu focus do nothing.
    class NoMainPanel : public IPlayMainPanel, public IGuideNotification {
    public:
        void FocusCallMenu(bool) override {}
        IGuideNotification& GuideNotification() override { return *this; }
        void ShowApeearanceNotification(Managed::AreaCode, const std::string&) override {}
        void ShowFullIdleRewardNotification(Managed::AreaCode) override {}
        void ShowNoProductNotification(const std::string&, const std::string&) override {}
        void ShowTrashNotification() override {}
    };

    // The entry every panel shares: dropped while the panel is shown; otherwise pushed, opened through `open` with
    // the close wrapper, and the open line written when `openLine`. The wrapper takes the panel off the stack, runs
    // cbClose and writes the close line with `closeLabel`.
    void Enter(Vantor::UI::UIPanel* panel, std::string_view entry, bool openLine, std::string_view closeLabel,
               const std::function<void(CloseCallback)>& open, CloseCallback cbClose);
    // The same with the entry's lines as the catalogue gives them.
    void Enter(Vantor::UI::UIPanel* panel, std::string_view entry, const std::function<void(CloseCallback)>& open,
               CloseCallback cbClose);
    // Closes the panel when it is shown, outside the stack's entries.
    static void CloseIfShown(Vantor::UI::UIPanel* panel);
    void OpenMessageBox(Vantor::UI::UIConfirmPanel* panel, std::string_view entry, const std::string& text,
                        const std::string& title, const std::string& confirm, const std::string& cancel,
                        CloseCallback cbClose);
    // An empty text is logged and answered with a refusal at once (true); the box is then not opened.
    static bool RefusedEmptyText(std::string_view entry, const std::string& text, const CloseCallback& cbClose);

    static bool IsVisitMode();

    NoMainPanel _noMainPanel;
    static inline engine::Handle<PlayUIManager> _instance;
};
