/*
 * Opens, closes and preloads the play scene's panels for the rest of the game. An opening entry
 * typically fetches its panel and passes a small opening function to Enter, which turns away an
 * unset or already shown panel, puts the panel on the stack and wraps the caller's close callback
 * so that closing takes it off again. A catalogue tells Enter what to log for an entry. Instance
 * gives access to the one current hub, which Awake claims and OnDestroy gives up. Visit mode
 * decides whether the home or the host's main panel is used.
 */
#include "game/ui/PlayUIManager.h"

#include "game/ui/fishing/UIFishingGamePopup.h"
#include "game/ui/fishing/UIFishingLevelUpPopup.h"
#include "game/ui/fishing/UIFishingPopup.h"
#include "game/ui/fishing/UIFishingResult.h"
#include "game/ui/aquarium/UIAquariumDisplayPopup.h"
#include "game/ui/gamble/UIGamblePanel.h"
#include "game/ui/gamble/UIGambleResultPopup.h"
#include "game/ui/item/UIItemPanel.h"

#include "game/data/AppDataManager.h"
#include "game/scenes/DialogueManager.h"
#include "game/ui/UIPlayMainPanel.h"
#include "game/ui/UIReconnectionRewardPopup.h"
#include "game/ui/account/UIAccountWithdrawPopup.h"
#include "game/ui/collection/UICollectionPanel.h"
#include "game/ui/collection/UICollectionPopup.h"
#include "game/ui/account/UIOpinionPollPopup.h"
#include "game/ui/account/UIRequestReviewPopup.h"
#include "game/ui/option/UIOptionPanel.h"
#include "game/tables/TableContainer.h"
#include "game/ui/popups/UINewspaperPopup.h"
#include "game/ui/popups/UISpriteConfirmPanel.h"
#include "game/ui/popups/UIStaffStoryPopup.h"
#include "game/ui/product/UIAreaProductPanel.h"
#include "game/ui/reward/UIAcquisitionNotification.h"
#include "game/ui/reward/UIAdsRewardPanel.h"
#include "game/ui/reward/UIRandomBoxResult.h"
#include "game/ui/reward/UIRewardPopup.h"
#include "game/ui/reward/UISkipableRewardedAdPopup.h"
#include "game/ui/staff/UIStaffContentsPopup.h"
#include "game/ui/staff/UIStaffPanel.h"
#include "game/ui/store/UIStoreConfirmPopup.h"
#include "game/ui/store/UIStorePanel.h"
#include "game/ui/plaza/UIPlazaShopConfirmPopup.h"
#include "game/ui/plaza/UIPlazaShopPopup.h"
#include "game/ui/delivery/UIDeliveryPopup.h"
#include "game/ui/factory/UIFactoryPopup.h"
#include "game/ui/harvest/UIHarvesterPopup.h"
#include "game/ui/inventory/UIInventoryItemDropPopup.h"
#include "game/ui/inventory/UIInventoryItemPopup.h"
#include "game/ui/inventory/UIInventoryPanel.h"
#include "game/ui/mail/UIMailPopup.h"
#include "game/ui/profile/UIEditUserIconPopup.h"
#include "game/ui/profile/UIEditUserNicknamePopup.h"
#include "game/ui/mail/UIMessagePopup.h"
#include "game/ui/visit/UIPlayHostMainPanel.h"
#include "game/ui/advisitor/UIADMusicianPopup.h"
#include "game/ui/advisitor/UIADPromotionPopup.h"
#include "game/ui/advisitor/UIADSalesmanPopup.h"
#include "game/ui/social/UIFriendRequestPopup.h"
#include "game/ui/social/UISocialPanel.h"

#include "engine/core/GameObject.h"
#include "engine/events/ProcessReset.h"
#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "vantor/Localization/LocalizationData.h"

#include <utility>

using Vantor::UI::UIConfirmPanel;
using Vantor::UI::UIPanel;

namespace {

// True when the text holds nothing but spaces, tabs, carriage returns and line feeds. An empty
// text also counts as blank, since nothing is found in it, so a caller that treats the two
// differently must test for empty first, as OpenNotReadyPopup does.
bool IsBlank(const std::string& text) {
    return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

} // namespace

// Returns null while no hub has awoken or after the current one is gone, so callers must check the
// result.
PlayUIManager* PlayUIManager::Instance() {
    // The initialiser of a local static runs once, so the reset hook is registered at the first
    // call and not again at later ones. The hook drops the instance, which keeps a hub from one
    // run from being found in the next.
    static const int resetId = engine::ProcessReset::Register([] { _instance.Reset(); });
    static_cast<void>(resetId);
    return _instance.Get();
}

// The first hub to awake becomes the instance. A later one, finding another in place, destroys its
// own object and leaves the instance as it was.
void PlayUIManager::Awake() {
    PlayUIManager* current = Instance();
    if (current != nullptr && current != this) {
        // The return matters as much as the destruction: without it the duplicate would go on to
        // claim the instance and run the base class's awakening.
        engine::Object::Destroy(&gameObject());
        return;
    }
    // Set before the base class awakes, so code reached from there already finds this hub through
    // Instance.
    _instance = this;
    SceneUIManager::Awake();
}

// The comparison protects the real hub: when a duplicate rejected in Awake is destroyed, it is not
// the instance, and clearing the handle regardless would make the surviving hub unreachable.
void PlayUIManager::OnDestroy() {
    if (_instance.Get() == this)
        _instance.Reset();
}

// Each row gives the field's name, its current panel or null, and whether Preload should prepare
// it. The list is made anew on every call, so it reflects the fields as they are at that moment.
// Boxes such as confirm and notification carry false and are skipped by Preload. The row order is
// also the order of preloading.
std::vector<PlayUIManager::Field> PlayUIManager::Fields() const {
    return {
        {"main", main.Get(), true},
        {"hostMain", hostMain.Get(), true},
        {"item", item.Get(), true},
        {"option", option.Get(), true},
        {"dialogue", dialogue.Get(), true},
        {"facility", facility.Get(), false},
        {"collectionPanel", collectionPanel.Get(), true},
        {"collectionPopup", collectionPopup.Get(), false},
        {"areaProduct", areaProduct.Get(), false},
        {"staff", staff.Get(), false},
        {"staffContents", staffContents.Get(), true},
        {"staffStory", staffStory.Get(), true},
        {"adsReward", adsReward.Get(), false},
        {"rewardPopup", rewardPopup.Get(), true},
        {"spriteConfirm", spriteConfirm.Get(), false},
        {"confirm", confirm.Get(), false},
        {"simpleNotification", simpleNotification.Get(), false},
        {"notification", notification.Get(), false},
        {"newspaper", newspaper.Get(), false},
        {"harvestPopup", harvestPopup.Get(), true},
        {"inventory", inventory.Get(), true},
        {"factory", factory.Get(), true},
        {"delivery", delivery.Get(), true},
        {"fishingPopup", fishingPopup.Get(), true},
        {"fishingGamePopup", fishingGamePopup.Get(), false},
        {"fishingResult", fishingResult.Get(), true},
        {"aquariumDisplay", aquariumDisplay.Get(), true},
        {"fishingLevelUpPopup", fishingLevelUpPopup.Get(), true},
        {"storePanel", storePanel.Get(), true},
        {"storeConfirm", storeConfirm.Get(), true},
        {"plazaShopPopup", plazaShopPopup.Get(), false},
        {"plazaShopConfirmPopup", plazaShopConfirmPopup.Get(), false},
        {"expPassPopup", expPassPopup.Get(), true},
        {"socialPanel", socialPanel.Get(), true},
        {"editIconPoup", editIconPoup.Get(), true},
        {"editNicknamePopup", editNicknamePopup.Get(), true},
        {"mailPopup", mailPopup.Get(), true},
        {"miniMapPopup", miniMapPopup.Get(), true},
        {"messagePopup", messagePopup.Get(), true},
        {"gamblePanel", gamblePanel.Get(), true},
        {"gamblePopup", gamblePopup.Get(), true},
        {"friendRequestPopup", friendRequestPopup.Get(), true},
        {"dailyBonus", dailyBonus.Get(), true},
        {"questPopup", questPopup.Get(), true},
        {"inventoryItemPopup", inventoryItemPopup.Get(), true},
        {"inventoryItemDropPopup", inventoryItemDropPopup.Get(), true},
        {"opinionPollPopup", opinionPollPopup.Get(), true},
        {"requestReviewPopup", requestReviewPopup.Get(), true},
        {"acquisitionNotification", acquisitionNotification.Get(), true},
        {"adSalesmanPopup", adSalesmanPopup.Get(), true},
        {"adMusicianPopup", adMusicianPopup.Get(), true},
        {"notReadyPopup", notReadyPopup.Get(), true},
        {"adPromotionPopup", adPromotionPopup.Get(), true},
        {"reconnectionRewardPopup", reconnectionRewardPopup.Get(), true},
        {"skipableRewardedAdPopup", skipableRewardedAdPopup.Get(), true},
        {"randomBoxResult", randomBoxResult.Get(), true},
        {"accountWithdrawPopup", accountWithdrawPopup.Get(), true},
        // Not in the table: the tutorial's item panel, which no entry opens, fills its views once the world is
        // loaded.
        {"tutorialItem", tutorialItem.Get(), true},
    };
}

// The common way in for the panels. When the panel is not set or is already shown, the method
// returns early and cbClose is dropped without a call, so an opener that waits for an answer has
// to rule out these cases itself, as OpenRewardPopup does. The opening function is called before
// this method returns and is not kept, which is why callers may let it capture their arguments by
// reference.
void PlayUIManager::Enter(UIPanel* panel, std::string_view entry, bool openLine, std::string_view closeLabel,
                          const std::function<void(CloseCallback)>& open, CloseCallback cbClose) {
    if (panel == nullptr) {
        engine::Log::Error(engine::Format("{0}::{1}: the panel is not set", ClassName, entry));
        return;
    }
    // A shown panel is not opened twice. A second push would leave an extra entry on the stack,
    // and a second Open would replace what the player is looking at. This is silent, since a
    // double tap on a button is enough to cause it.
    if (panel->isActiveAndEnabled())
        return;
    // Pushed before it opens, so that a panel which closes again during its own Open is already on
    // the stack when the wrapped callback removes it.
    AddPanel(panel);
    // Read now because the log line is written after the opening, when the panel may already have
    // opened others or closed. With one panel on the stack before the call, the line reports 2
    // whatever happens in between.
    const int stackCount = NumberOpenPanels();
    // Handles instead of plain pointers, because the wrapped callback can run long after this
    // method, when the hub or the panel may have been destroyed.
    engine::Handle<PlayUIManager> self(this);
    engine::Handle<UIPanel> opened(panel);
    // The callback owns a copy of the label: closeLabel is only a view, and the text behind it
    // need not last until the panel closes.
    open([self, opened, label = std::string(closeLabel), cbClose](const std::any& results) {
        // The panel leaves the stack before the opener hears of the close. An opener that asks for
        // the number of open panels, or opens the next panel, thus finds the closed one gone.
        if (PlayUIManager* hub = self.Get())
            hub->RemovePanel(opened.Get());
        // The panel's results are passed through untouched. The callback may lead to another scene
        // and destroy the hub, hence the second look at the handle afterwards.
        if (cbClose)
            cbClose(results);
        // Counted after the callback, so the panels it opened are in the count.
        if (PlayUIManager* hub = self.Get())
            engine::Log::Info(
                engine::Format("{0}::{1}: Closed. stackCount={2}", ClassName, label, hub->NumberOpenPanels()));
    });
    // Entries with openLine false skip this line, but their closing is still logged. As it follows
    // the opening, a panel that closes within Open has its close line written first.
    if (openLine)
        engine::Log::Info(engine::Format("{0}::{1}: stackCount={2}", ClassName, entry, stackCount));
}

// Shared by the four text boxes. The empty text is dealt with before Enter, so a refused box never
// reaches the stack. The entry's name also serves as the close label, and the open line is always
// asked for, so these calls do not consult the catalogue.
void PlayUIManager::OpenMessageBox(UIConfirmPanel* panel, std::string_view entry, const std::string& text,
                                   const std::string& title, const std::string& confirmText,
                                   const std::string& cancelText, CloseCallback cbClose) {
    if (RefusedEmptyText(entry, text, cbClose))
        return;
    Enter(
        panel, entry, true, entry,
        [panel, &text, &title, &confirmText, &cancelText](CloseCallback wrapped) {
            // The texts are captured by reference and are still alive here, because Enter runs
            // this function before OpenMessageBox returns. Enter has also checked the panel for
            // null by now.
            panel->Open(text, title, confirmText, cancelText, std::move(wrapped));
        },
        std::move(cbClose));
}

// Returns true when the caller must stop. Only a truly empty text is refused: a single space
// passes, which the not-ready entries depend on.
bool PlayUIManager::RefusedEmptyText(std::string_view entry, const std::string& text, const CloseCallback& cbClose) {
    // A box refuses an empty text without ever closing: pushed, it would hold the stack and the opener for good.
    if (!text.empty())
        return false;
    engine::Log::Error(engine::Format("{0}::{1}: no text to show", ClassName, entry));
    // The opener is answered as if the box had been declined, so a flow that waits for the close
    // goes on instead of hanging.
    if (cbClose)
        cbClose(std::any(UIConfirmPanel::Results{false}));
    return true;
}

// Without a data manager the answer is false, so the hub then behaves as at home.
bool PlayUIManager::IsVisitMode() {
    const AppDataManager* data = AppDataManager::Instance();
    return data != nullptr && data->IsVisitMode();
}

void PlayUIManager::Preload() {
    // While visiting the host's main panel takes the main panel's place, and the main panel stays as it is; at home
    // the host's panel is left alone.
    const bool visiting = IsVisitMode();
    // The panel to leave out. The cast gives both branches of the choice one common type, as the
    // two main panels are different classes. If that panel is not set, the value is null and
    // excludes nothing more, since null panels are skipped below anyway.
    const UIPanel* unused = visiting ? static_cast<const UIPanel*>(main.Get()) : hostMain.Get();
    for (const Field& field : Fields())
        if (field.preloaded && field.panel != nullptr && field.panel != unused)
            field.panel->Preload();
}

// Opens the main panel directly and not through Enter. It therefore gets no place on the stack
// from here and no close callback, and it is not counted among the open panels in the log lines.
// An unset panel is logged and nothing is opened; visiting does not fall back to the home panel.
void PlayUIManager::OpenMain() {
    if (IsVisitMode()) {
        if (UIPlayHostMainPanel* panel = hostMain.Get())
            panel->Open(nullptr);
        else
            engine::Log::Error(engine::Format("{0}::{1}: the host main panel is not set", ClassName, "OpenMain"));
        return;
    }
    if (UIPlayMainPanel* panel = main.Get())
        panel->Open(nullptr);
    else
        engine::Log::Error(engine::Format("{0}::{1}: the main panel is not set", ClassName, "OpenMain"));
}

IPlayMainPanel* PlayUIManager::MainPanel() {
    if (UIPlayMainPanel* panel = main.Get())
        return panel;
    return &_noMainPanel;
}

// Opens the overlay for the first phase of a dialogue; later phases go through UpdateDialogue.
// Calling this again while the overlay is shown changes nothing and drops all three callbacks,
// because Enter turns it away.
void PlayUIManager::OpenDialogue(const ::Dialogue::Phase& phase, Callback cbEndPhase, Callback cbToSkipDialog,
                                 CloseCallback cbClose) {
    UIDialogueOverlayPanel* overlay = dialogue.Get();
    Enter(
        overlay, "OpenDialogue", true, "OpenDialogue",
        [overlay, &phase, &cbEndPhase, &cbToSkipDialog](CloseCallback wrapped) {
            // The two phase callbacks are captured by reference and moved from here. That works
            // because Enter calls this function at most once.
            overlay->Open(phase, std::move(cbEndPhase), std::move(cbToSkipDialog), std::move(wrapped));
        },
        std::move(cbClose));
}

// Shows the next phase in an overlay that is already open, leaving the stack and the close
// callback given to OpenDialogue as they are. With the overlay hidden, the phase and both
// callbacks are discarded without a call.
void PlayUIManager::UpdateDialogue(const ::Dialogue::Phase& phase, Callback cbEndPhase, Callback cbToSkipDialog) {
    if (UIDialogueOverlayPanel* overlay = dialogue.Get(); overlay != nullptr && overlay->isActiveAndEnabled())
        overlay->UpdateView(phase, std::move(cbEndPhase), std::move(cbToSkipDialog));
}

// The stack is not touched here: the overlay received the wrapped callback from Enter when it
// opened, and that callback takes it off.
void PlayUIManager::CloseDialogue() {
    if (UIDialogueOverlayPanel* overlay = dialogue.Get(); overlay != nullptr && overlay->isActiveAndEnabled())
        overlay->Close();
}

// A notice with a title and one button. The empty cancel text fills a parameter that the shared
// box opening requires; this box was built without a cancel button.
void PlayUIManager::OpenNotification(const std::string& text, const std::string& title, const std::string& ok,
                                     CloseCallback cbClose) {
    OpenMessageBox(notification.Get(), "OpenNotification", text, title, ok, "", std::move(cbClose));
}

// The plainest box, built with neither title nor cancel button, so the remaining texts are passed
// empty.
void PlayUIManager::OpenSimpleNotification(const std::string& text, CloseCallback cbClose) {
    OpenMessageBox(simpleNotification.Get(), "OpenSimpleNotification", text, "", "", "", std::move(cbClose));
}

// The question box. It is one object, so a second question asked while the first is still shown is
// dropped by Enter, and its cbClose is not called.
void PlayUIManager::OpenConfirm(const std::string& text, const std::string& title, const std::string& confirmText,
                                const std::string& cancelText, CloseCallback cbClose) {
    OpenMessageBox(confirm.Get(), "OpenConfirm", text, title, confirmText, cancelText, std::move(cbClose));
}

// The text has three cases. A text of only white space, such as " ", stands for the standard
// wording and is replaced by the table's entry. A text such as "Soon" is shown as given. An empty
// text is passed on unchanged and then refused in OpenMessageBox, which answers the opener with
// false.
void PlayUIManager::OpenNotReadyPopup(const std::string& text, const std::string& title, const std::string& ok,
                                      CloseCallback cbClose) {
    // The test for empty comes first because IsBlank is also true for an empty text, which would
    // otherwise turn into the standard wording. Should the table yield an empty string, the check
    // in OpenMessageBox catches that as well.
    const std::string shown =
        !text.empty() && IsBlank(text)
            ? Vantor::Localization::LocalizationData(Vantor::Localization::LocalizationTable::UI, "Popup/NotReady/Text")
                  .GetLocalizedString()
            : text;
    OpenMessageBox(notReadyPopup.Get(), "OpenNotReadyPopup", shown, title, ok, "", std::move(cbClose));
}

void PlayUIManager::OpenSpriteConfirm(const std::string& sprite, std::int64_t numberInSprite,
                                      const std::string& spriteName, const std::string& text,
                                      const std::string& confirmText, const std::string& cancelText,
                                      CloseCallback cbClose) {
    // This box does not go through OpenMessageBox, as its Open takes a sprite too, so the check
    // for an empty text has to be made here.
    if (RefusedEmptyText("OpenSpriteConfirm", text, cbClose))
        return;
    UISpriteConfirmPanel* panel = spriteConfirm.Get();
    Enter(
        panel, "OpenSpriteConfirm",
        [&](CloseCallback wrapped) {
            panel->Open(sprite, numberInSprite, spriteName, text, confirmText, cancelText, std::move(wrapped));
        },
        std::move(cbClose));
}

// The icon and the text are captured by reference, which holds because the popup is opened before
// Enter returns.
void PlayUIManager::OpenAcquisitionNotification(const std::string& icon, const std::string& text,
                                                CloseCallback cbClose) {
    UIAcquisitionNotification* panel = acquisitionNotification.Get();
    Enter(
        panel, "OpenAcquisitionNotification",
        [&](CloseCallback wrapped) { panel->Open(icon, text, std::move(wrapped)); }, std::move(cbClose));
}

void PlayUIManager::OpenRewardPopup(const std::vector<Managed::Item>& rewards, CloseCallback cbClose) {
    // An empty list would show an empty popup: the player is told instead, and the opener hears the notice's close.
    if (rewards.empty()) {
        // The log keeps a trace of the empty list, since the player sees an ordinary notice. An
        // empty list can reach this point without being an error of the interface, hence a
        // warning.
        engine::Log::Warning(engine::Format("{0}::{1}: no rewards to show", ClassName, "OpenRewardPopup"));
        // A shown box would drop the notice and the opener with it: the opener is answered at once instead.
        if (const UIConfirmPanel* box = notification.Get(); box != nullptr && box->isActiveAndEnabled()) {
            // The same negative result as for a refused box. Without this answer the opener would
            // wait for a close that does not come, because Enter drops the callback when the box
            // is shown.
            if (cbClose)
                cbClose(std::any(UIConfirmPanel::Results{false}));
            return;
        }
        // From here the notice owns the callback. The opener hears the close of the notification
        // box, with that box's results, and not the close of a reward popup. The empty title and
        // button text leave the choice of those to the box.
        OpenNotification(
            Vantor::Localization::LocalizationData(Vantor::Localization::LocalizationTable::UI, "Popup/Reward/Empty")
                .GetLocalizedString(),
            "", "", std::move(cbClose));
        return;
    }
    UIRewardPopup* panel = rewardPopup.Get();
    Enter(
        panel, "OpenRewardPopup", [&](CloseCallback wrapped) { panel->Open(rewards, std::move(wrapped)); },
        std::move(cbClose));
}

void PlayUIManager::OpenNewspaper(int visitorId, CloseCallback cbClose) {
    UINewspaperPopup* panel = newspaper.Get();
    Enter(
        panel, "OpenNewspaper",
        [panel, visitorId](CloseCallback wrapped) {
            // The visitor is set first because Open takes nothing but the callback; in the other
            // order the popup would open with the data of the previous visitor. Both calls sit
            // inside the opening function, so a newspaper already on show keeps its content.
            panel->SetData(visitorId);
            panel->Open(std::move(wrapped));
        },
        std::move(cbClose));
}

void PlayUIManager::OpenADMusicianPopup(const std::string& musicianName, int callAmount, CloseCallback cbClose) {
    UIADMusicianPopup* panel = adMusicianPopup.Get();
    Enter(
        panel, "OpenADMusicianPopup",
        [&](CloseCallback wrapped) { panel->Open(musicianName, callAmount, std::move(wrapped)); },
        std::move(cbClose));
}

void PlayUIManager::OpenADSalesmanPopup(const std::string& salesmanName, const Managed::Identity& reward,
                                        float rewardScale, std::int64_t maxRewardAmount, CloseCallback cbClose) {
    UIADSalesmanPopup* panel = adSalesmanPopup.Get();
    Enter(
        panel, "OpenADSalesmanPopup",
        [&](CloseCallback wrapped) {
            panel->Open(salesmanName, reward, rewardScale, maxRewardAmount, std::move(wrapped));
        },
        std::move(cbClose));
}

void PlayUIManager::OpenAdsReward(const std::string& title, const Managed::Item& reward, std::int64_t adsRewardAmount,
                                  CloseCallback cbClose) {
    UIAdsRewardPanel* panel = adsReward.Get();
    Enter(
        panel, "OpenAdsReward",
        [&](CloseCallback wrapped) { panel->Open(title, reward, adsRewardAmount, std::move(wrapped)); },
        std::move(cbClose));
}

// Shows one card of the collection. The captured values are small and copied; id, code and isExist
// reach the popup as given, without a check here.
void PlayUIManager::OpenCollectionPopup(int id, Managed::Code code, bool isExist, CloseCallback cbClose) {
    UICollectionPopup* panel = collectionPopup.Get();
    Enter(
        panel, "OpenCollectionPopup",
        [panel, id, code, isExist](CloseCallback wrapped) { panel->Open(id, code, isExist, std::move(wrapped)); },
        std::move(cbClose));
}

// Tells whether the card is on show right now. An unset popup counts as closed.
bool PlayUIManager::IsOpenedCollectionPopup() const {
    const UICollectionPopup* popup = collectionPopup.Get();
    return popup != nullptr && popup->isActiveAndEnabled();
}

// Category and area arrive as plain integers, so callers need not know the panel's types.
void PlayUIManager::OpenItem(int category, int areaCode, int focusID, CloseCallback cbClose) {
    UIItemPanel* panel = item.Get();
    Enter(
        panel, "OpenItem",
        [panel, category, areaCode, focusID](CloseCallback wrapped) {
            // The casts do not check the range, so the caller must pass values the enumerations
            // know. A category of 2, for instance, becomes UIItemPanel::Category::Product, and 3
            // becomes Staff.
            panel->Open(static_cast<UIItemPanel::Category>(category), static_cast<Managed::AreaCode>(areaCode), focusID,
                        std::move(wrapped));
        },
        std::move(cbClose));
}

void PlayUIManager::OpenFacility(int facilityID, CloseCallback cbClose) {
    UIFacilityPanel* panel = facility.Get();
    Enter(
        panel, "OpenFacility",
        [panel, facilityID](CloseCallback wrapped) { panel->Open(facilityID, std::move(wrapped)); },
        std::move(cbClose));
}

void PlayUIManager::OpenAreaProduct(int areaProductID, CloseCallback cbClose) {
    UIAreaProductPanel* panel = areaProduct.Get();
    Enter(
        panel, "OpenAreaProduct",
        [panel, areaProductID](CloseCallback wrapped) { panel->Open(areaProductID, std::move(wrapped)); },
        std::move(cbClose));
}

void PlayUIManager::OpenStaff(int staffID, CloseCallback cbClose) {
    UIStaffPanel* panel = staff.Get();
    Enter(
        panel, "OpenStaff", [panel, staffID](CloseCallback wrapped) { panel->Open(staffID, std::move(wrapped)); },
        std::move(cbClose));
}

// Calls the longer Enter with its log settings written out: no open line, and the entry's name as
// the close label. The catalogue has a row with the same values, so a change to one calls for the
// same change to the other.
void PlayUIManager::OpenDailyBonus(CloseCallback cbClose) {
    UIDailiyBonusPopup* panel = dailyBonus.Get();
    Enter(
        panel, "OpenDailyBonus", false, "OpenDailyBonus",
        [panel](CloseCallback wrapped) { panel->Open(std::move(wrapped)); }, std::move(cbClose));
}

// The log settings are written out here and in OpenQuestPopup as well, with the open line switched
// on; they match the rows of the catalogue.
void PlayUIManager::OpenExpPassPopup(CloseCallback cbClose) {
    UIExpPassPopup* panel = expPassPopup.Get();
    Enter(
        panel, "OpenExpPassPopup", true, "OpenExpPassPopup",
        [panel](CloseCallback wrapped) { panel->Open(std::move(wrapped)); }, std::move(cbClose));
}

void PlayUIManager::OpenQuestPopup(CloseCallback cbClose) {
    UIQuestPopup* panel = questPopup.Get();
    Enter(
        panel, "OpenQuestPopup", true, "OpenQuestPopup",
        [panel](CloseCallback wrapped) { panel->Open(std::move(wrapped)); }, std::move(cbClose));
}

// Returns the quest popup only while it is shown. Null therefore means closed as well as unset,
// and unlike with MainPanel the caller has to check.
UIQuestPopup* PlayUIManager::Quest() const {
    UIQuestPopup* popup = questPopup.Get();
    return popup != nullptr && popup->isActiveAndEnabled() ? popup : nullptr;
}

// The store opens on the given category. If it is already open on another one, the call does not
// switch it, since Enter returns before the opening function runs.
void PlayUIManager::OpenStorePanel(Store::Category category, CloseCallback cbClose) {
    UIStorePanel* panel = storePanel.Get();
    Enter(
        panel, "OpenStorePanel",
        [panel, category](CloseCallback wrapped) { panel->Open(category, std::move(wrapped)); }, std::move(cbClose));
}

void PlayUIManager::OpenDeliveryPopup(CloseCallback cbClose) {
    UIDeliveryPopup* panel = delivery.Get();
    Enter(
        panel, "OpenDeliveryPopup", [panel](CloseCallback wrapped) { panel->Open(std::move(wrapped)); },
        std::move(cbClose));
}

void PlayUIManager::OpenHarvestPopup(int harvesterFacilityID, FacilityLayout::Code code, CloseCallback cbClose) {
    UIHarvesterPopup* panel = harvestPopup.Get();
    Enter(
        panel, "OpenHarvestPopup",
        [panel, harvesterFacilityID, code](CloseCallback wrapped) {
            panel->Open(harvesterFacilityID, code, std::move(wrapped));
        },
        std::move(cbClose));
}

// The category goes to the panel unchanged. Its values are 0, 1, 2 and 9, so they have a gap and
// do not serve as an index into a list.
void PlayUIManager::OpenInventoryPanel(UIInventoryPopup::Category category, CloseCallback cbClose) {
    UIInventoryPanel* panel = inventory.Get();
    Enter(
        panel, "OpenInventoryPanel",
        [panel, category](CloseCallback wrapped) { panel->Open(category, std::move(wrapped)); }, std::move(cbClose));
}

void PlayUIManager::OpenFactoryPanel(ItemMaking::Category category, CloseCallback cbClose) {
    UIFactoryPopup* panel = factory.Get();
    Enter(
        panel, "OpenFactoryPanel",
        [panel, category](CloseCallback wrapped) { panel->Open(category, std::move(wrapped)); }, std::move(cbClose));
}

void PlayUIManager::OpenPlazaShopPopup(PlazaShop::Category category, CloseCallback cbClose) {
    UIPlazaShopPopup* panel = plazaShopPopup.Get();
    Enter(
        panel, "OpenPlazaShopPopup",
        [panel, category](CloseCallback wrapped) { panel->Open(category, std::move(wrapped)); }, std::move(cbClose));
}

// The four entries this edition answers with the not-ready notice for good.
void PlayUIManager::OpenFishingPopup(FishingStaff*, CloseCallback cbClose) {
    // The single space is the signal for the standard wording: it passes the check for an empty
    // text and is replaced by the table's entry in OpenNotReadyPopup. The staff argument is
    // unnamed because the notice has no use for it. The log shows this as OpenNotReadyPopup, and
    // the callback fires when the notice closes.
    OpenNotReadyPopup(" ", "", "", std::move(cbClose));
}

void PlayUIManager::OpenAquariumDisplay(CloseCallback cbClose) {
    // As with the fishing entry, a call made while the notice is already on show does nothing,
    // because the four entries share one box.
    OpenNotReadyPopup(" ", "", "", std::move(cbClose));
}

void PlayUIManager::OpenFishingLevelupPopup(CloseCallback cbClose) {
    OpenNotReadyPopup(" ", "", "", std::move(cbClose));
}

// Only the gamble panel itself is answered with the notice; the popup with the results has its own
// entry, OpenGambleResultPopup, which opens normally.
void PlayUIManager::OpenGamblePanel(CloseCallback cbClose) {
    OpenNotReadyPopup(" ", "", "", std::move(cbClose));
}

void PlayUIManager::OnAndroidEscape() {
    // While a dialogue runs, the key is swallowed: closing the overlay from here would cut the
    // dialogue off in the middle of a phase. The local name hides the hub's field dialogue, which
    // is the overlay and not the manager asked here.
    if (DialogueManager* dialogue = DialogueManager::Instance(); dialogue != nullptr && dialogue->IsOnDialogue())
        return;
    // Otherwise as every scene: close the top panel, or ask whether to quit (the quit writes the dirty storages).
    SceneUIManager::OnAndroidEscape();
}

void PlayUIManager::OpenReconnectionRewardPopup(int round, CloseCallback cbClose) {
    UIReconnectionRewardPopup* panel = reconnectionRewardPopup.Get();
    Enter(
        panel, "OpenReconnectionRewardPopup",
        [panel, round](CloseCallback wrapped) { panel->Open(round, std::move(wrapped)); }, std::move(cbClose));
}

// The ticket's row is passed on by reference, so it must stay valid during this call; what the
// popup needs later is its own concern.
void PlayUIManager::OpenSkipableRewardedAdPopup(const ConsumablesTableUnit& tbTicketUnit, std::int64_t amount,
                                                CloseCallback cbClose) {
    UISkipableRewardedAdPopup* panel = skipableRewardedAdPopup.Get();
    Enter(
        panel, "OpenSkipableRewardedAdPopup",
        [&](CloseCallback wrapped) { panel->Open(tbTicketUnit, amount, std::move(wrapped)); }, std::move(cbClose));
}

void PlayUIManager::OpenRandomBoxResult(const Managed::Item& reward, CloseCallback cbClose) {
    UIRandomBoxResult* panel = randomBoxResult.Get();
    Enter(
        panel, "OpenRandomBoxResult", [&](CloseCallback wrapped) { panel->Open(reward, std::move(wrapped)); },
        std::move(cbClose));
}

void PlayUIManager::OpenAccountWithdrawPopup(CloseCallback cbClose) {
    UIAccountWithdrawPopup* panel = accountWithdrawPopup.Get();
    Enter(
        panel, "OpenAccountWithdrawPopup", [panel](CloseCallback wrapped) { panel->Open(std::move(wrapped)); },
        std::move(cbClose));
}

void PlayUIManager::OpenOpinionPopup(CloseCallback cbClose) {
    UIOpinionPollPopup* panel = opinionPollPopup.Get();
    Enter(
        panel, "OpenOpinionPopup", [panel](CloseCallback wrapped) { panel->Open(std::move(wrapped)); },
        std::move(cbClose));
}

void PlayUIManager::OpenRequestReviewPopup(bool isPositive, CloseCallback cbClose) {
    UIRequestReviewPopup* panel = requestReviewPopup.Get();
    Enter(
        panel, "OpenRequestReviewPopup",
        [panel, isPositive](CloseCallback wrapped) { panel->Open(isPositive, std::move(wrapped)); },
        std::move(cbClose));
}

// The category picks the page and focusid is handed over with it; neither is checked here. The
// catalogue gives this entry no open line, so the log shows only its closing.
void PlayUIManager::OpenCollectionPanel(UICollectionPanelTypes::Category category, int focusid,
                                        CloseCallback cbClose) {
    UICollectionPanel* panel = collectionPanel.Get();
    Enter(
        panel, "OpenCollectionPanel",
        [panel, category, focusid](CloseCallback wrapped) { panel->Open(category, focusid, std::move(wrapped)); },
        std::move(cbClose));
}

void PlayUIManager::OpenADPromotionPopup(CloseCallback cbClose) {
    UIADPromotionPopup* panel = adPromotionPopup.Get();
    Enter(
        panel, "OpenADPromotionPopup", [panel](CloseCallback wrapped) { panel->Open(std::move(wrapped)); },
        std::move(cbClose));
}

void PlayUIManager::OpenStaffContents(int id, UIStaffContentsPopupTypes::contentsType type, CloseCallback cbClose) {
    UIStaffContentsPopup* panel = staffContents.Get();
    Enter(
        panel, "OpenStaffContents",
        [panel, id, type](CloseCallback wrapped) { panel->Open(id, type, std::move(wrapped)); }, std::move(cbClose));
}

void PlayUIManager::OpenStaffStoryPopup(int id, CloseCallback cbClose) {
    UIStaffStoryPopup* panel = staffStory.Get();
    Enter(
        panel, "OpenStaffStoryPopup", [panel, id](CloseCallback wrapped) { panel->Open(id, std::move(wrapped)); },
        std::move(cbClose));
}

// The parameter hides the hub's field of the same name, which is the item panel. The opening
// function takes a copy of the managed item, so here, unlike in the reward entries, nothing refers
// back to the caller's object.
void PlayUIManager::OpenInventoryItemPopup(const Managed::Item& item, CloseCallback cbClose) {
    UIInventoryItemPopup* panel = inventoryItemPopup.Get();
    Enter(
        panel, "OpenInventoryItemPopup",
        [panel, item](CloseCallback wrapped) { panel->Open(item, std::move(wrapped)); }, std::move(cbClose));
}

void PlayUIManager::OpenInventoryItemDropPopup(const Managed::Item& item, CloseCallback cbClose) {
    UIInventoryItemDropPopup* panel = inventoryItemDropPopup.Get();
    Enter(
        panel, "OpenInventoryItemDropPopup",
        [panel, item](CloseCallback wrapped) { panel->Open(item, std::move(wrapped)); }, std::move(cbClose));
}

// Opens the fishing game itself, whereas OpenFishingPopup only answers with a notice. The game
// parameters are copied into the opening function, but the staff is passed on as a plain pointer:
// the hub neither owns it nor checks it for null.
void PlayUIManager::OpenMiniGamePopup(FishingStaff* fishingStaff,
                                      const UIFishingGamePopupTypes::GameParameter& parameter, CloseCallback cbClose) {
    UIFishingGamePopup* panel = fishingGamePopup.Get();
    Enter(
        panel, "OpenMiniGamePopup",
        [panel, fishingStaff, parameter](CloseCallback wrapped) {
            panel->Open(fishingStaff, parameter, std::move(wrapped));
        },
        std::move(cbClose));
}

void PlayUIManager::OpenFishingResult(int fishId, CloseCallback cbClose) {
    UIFishingResult* panel = fishingResult.Get();
    Enter(
        panel, "OpenFishingResult", [panel, fishId](CloseCallback wrapped) { panel->Open(fishId, std::move(wrapped)); },
        std::move(cbClose));
}

void PlayUIManager::OpenStoreConfirmPopup(int storeProductId, CloseCallback cbClose) {
    UIStoreConfirmPopup* panel = storeConfirm.Get();
    Enter(
        panel, "OpenStoreConfirmPopup",
        [panel, storeProductId](CloseCallback wrapped) { panel->Open(storeProductId, std::move(wrapped)); },
        std::move(cbClose));
}

void PlayUIManager::OpenPlazaShopConfirmPopup(int id, PlazaShop::Category category, CloseCallback cbClose) {
    UIPlazaShopConfirmPopup* panel = plazaShopConfirmPopup.Get();
    Enter(
        panel, "OpenPlazaShopConfirmPopup",
        [panel, id, category](CloseCallback wrapped) { panel->Open(id, category, std::move(wrapped)); },
        std::move(cbClose));
}

// The prizes are captured by reference to spare a copy of the list. An empty list is handed on as
// it is; the replacement by a notice belongs to OpenRewardPopup alone.
void PlayUIManager::OpenGambleResultPopup(const std::vector<Managed::Item>& items, CloseCallback cbClose) {
    UIGambleResultPopup* panel = gamblePopup.Get();
    Enter(
        panel, "OpenGambleResultPopup",
        [panel, &items](CloseCallback wrapped) { panel->Open(items, std::move(wrapped)); }, std::move(cbClose));
}

void PlayUIManager::OpenOption(CloseCallback cbClose) {
    UIOptionPanel* panel = option.Get();
    Enter(
        panel, "OpenOption", [panel](CloseCallback wrapped) { panel->Open(std::move(wrapped)); }, std::move(cbClose));
}

void PlayUIManager::OpenSocialPanel(CloseCallback cbClose) {
    UISocialPanel* panel = socialPanel.Get();
    Enter(
        panel, "OpenSocialPanel", [panel](CloseCallback wrapped) { panel->Open(std::move(wrapped)); },
        std::move(cbClose));
}

void PlayUIManager::OpenEditUserNicknamePopup(CloseCallback cbClose) {
    UIEditUserNicknamePopup* panel = editNicknamePopup.Get();
    Enter(
        panel, "OpenEditUserNicknamePopup", [panel](CloseCallback wrapped) { panel->Open(std::move(wrapped)); },
        std::move(cbClose));
}

void PlayUIManager::OpenEditUserIconPopup(CloseCallback cbClose) {
    UIEditUserIconPopup* panel = editIconPoup.Get();
    Enter(
        panel, "OpenEditUserIconPopup", [panel](CloseCallback wrapped) { panel->Open(std::move(wrapped)); },
        std::move(cbClose));
}

void PlayUIManager::OpenFriendRequestPopup(CloseCallback cbClose) {
    UIFriendRequestPopup* panel = friendRequestPopup.Get();
    Enter(
        panel, "OpenFriendRequestPopup", [panel](CloseCallback wrapped) { panel->Open(std::move(wrapped)); },
        std::move(cbClose));
}

void PlayUIManager::OpenMailPopup(CloseCallback cbClose) {
    UIMailPopup* panel = mailPopup.Get();
    Enter(
        panel, "OpenMailPopup", [panel](CloseCallback wrapped) { panel->Open(std::move(wrapped)); },
        std::move(cbClose));
}

// The mini map is handled as a plain UIPanel, since its Open needs nothing but the callback.
void PlayUIManager::OpenMiniMapPopup(CloseCallback cbClose) {
    UIPanel* panel = miniMapPopup.Get();
    Enter(
        panel, "OpenMiniMapPopup", [panel](CloseCallback wrapped) { panel->Open(std::move(wrapped)); },
        std::move(cbClose));
}

// The message's data is copied into the opening function, so it does not depend on the mail list's
// own entry while the popup opens.
void PlayUIManager::OpenMessagePopup(const UIMessageScrollerData& data, CloseCallback cbClose) {
    UIMessagePopup* panel = messagePopup.Get();
    Enter(
        panel, "OpenMessagePopup", [panel, data](CloseCallback wrapped) { panel->Open(data, std::move(wrapped)); },
        std::move(cbClose));
}

// Closes a panel if it is set and shown, and otherwise does nothing, so callers may ask for a
// close without knowing the state. Removal from the stack is left to the callback the panel got
// from Enter; taking it off here as well would remove it twice.
void PlayUIManager::CloseIfShown(UIPanel* panel) {
    if (panel != nullptr && panel->isActiveAndEnabled())
        panel->Close();
}

// Leaves the facility panel and others opened over the item panel alone: just this one panel is
// asked to close.
void PlayUIManager::CloseItem() {
    CloseIfShown(item.Get());
}

void PlayUIManager::CloseMiniMapPopup() {
    CloseIfShown(miniMapPopup.Get());
}

// The short form used by most entries: it looks up the log settings by the entry's name and hands
// everything to the longer form. The name must match a row of the catalogue letter by letter; a
// typing error shows up as an error in the log when the entry is called, not when the code is
// built.
void PlayUIManager::Enter(UIPanel* panel, std::string_view entry, const std::function<void(CloseCallback)>& open,
                          CloseCallback cbClose) {
    const EntryInfo info = Entry(entry);
    Enter(panel, info.name, info.openLine, info.closeLabel, open, std::move(cbClose));
}

// Each row holds the entry's name, whether its opening is logged, and the label its closing is
// logged under. The table is built at the first call and then shared, and its views point at
// string literals, so handing out a reference is enough.
const std::vector<PlayUIManager::EntryInfo>& PlayUIManager::Catalogue() {
    // Label and name can differ. OpenSocialPanel, for example, writes no open line, and its
    // closing is logged under socialPanel; OpenOption writes both lines under its own name. Anyone
    // searching the log for a close has to look for the label in the third column.
    static const std::vector<EntryInfo> catalogue = {
        {"OpenItem", true, "OpenItem"},
        {"OpenDialogue", true, "OpenDialogue"},
        {"OpenFacility", true, "OpenFacility"},
        {"OpenAreaProduct", true, "OpenAreaProduct"},
        {"OpenStaff", true, "OpenStaff"},
        {"OpenAdsReward", true, "OpenAdsReward"},
        {"OpenSpriteConfirm", true, "OpenSpriteConfirm"},
        {"OpenConfirm", true, "OpenConfirm"},
        {"OpenSimpleNotification", true, "OpenSimpleNotification"},
        {"OpenNotification", true, "OpenNotification"},
        {"OpenNotReadyPopup", true, "OpenNotReadyPopup"},
        {"OpenNewspaper", true, "OpenNewspaper"},
        {"OpenReconnectionRewardPopup", true, "OpenReconnectionRewardPopup"},
        {"OpenSkipableRewardedAdPopup", true, "OpenSkipableRewardedAdPopup"},
        {"OpenRandomBoxResult", true, "OpenRandomBoxResult"},
        {"OpenAccountWithdrawPopup", true, "OpenAccountWithdrawPopup"},
        {"OpenRewardPopup", true, "OpenRewardPopup"},
        {"OpenExpPassPopup", true, "OpenExpPassPopup"},
        {"OpenQuestPopup", true, "OpenQuestPopup"},
        {"OpenOpinionPopup", true, "OpenOpinionPopup"},
        {"OpenRequestReviewPopup", true, "OpenRequestReviewPopup"},
        {"OpenAcquisitionNotification", true, "OpenAcquisitionNotification"},
        {"OpenADSalesmanPopup", true, "OpenADSalesmanPopup"},
        {"OpenADMusicianPopup", true, "OpenADMusicianPopup"},
        {"OpenCollectionPanel", false, "OpenCollectionPanel"},
        {"OpenCollectionPopup", false, "OpenCollectionPopup"},
        {"OpenADPromotionPopup", false, "OpenADPromotionPopup"},
        {"OpenStaffContents", false, "OpenStaffContents"},
        {"OpenStaffStoryPopup", false, "OpenStaffStoryPopup"},
        {"OpenInventoryPanel", false, "OpenInventoryPanel"},
        {"OpenInventoryItemPopup", false, "inventoryItemPopup"},
        {"OpenInventoryItemDropPopup", false, "inventoryItemDropPopup"},
        {"OpenHarvestPopup", false, "OpenHarvestPopup"},
        {"OpenFactoryPanel", false, "OpenFactoryPanel"},
        {"OpenDeliveryPopup", false, "OpenDeliveryPopup"},
        {"OpenFishingPopup", false, "OpenFishingPopup"},
        {"OpenMiniGamePopup", false, "OpenMiniGamePopup"},
        {"OpenFishingResult", false, "OpenFishingResult"},
        {"OpenAquariumDisplay", false, "OpenAquariumDisplay"},
        {"OpenFishingLevelupPopup", false, "OpenFishingLevelupPopup"},
        {"OpenStorePanel", false, "OpenStorePanel"},
        {"OpenStoreConfirmPopup", false, "OpenStoreConfirmPopup"},
        {"OpenPlazaShopPopup", false, "OpenPlazaShopPopup"},
        {"OpenPlazaShopConfirmPopup", false, "OpenPlazaShopConfirmPopup"},
        {"OpenGamblePanel", false, "gamblePanel"},
        {"OpenGambleResultPopup", false, "gamblePopup"},
        {"OpenOption", true, "OpenOption"},
        {"OpenSocialPanel", false, "socialPanel"},
        {"OpenEditUserNicknamePopup", false, "editNicknamePopup"},
        {"OpenEditUserIconPopup", false, "editIconPoup"},
        {"OpenFriendRequestPopup", false, "friendRequestPopup"},
        {"OpenMailPopup", false, "mailPopup"},
        {"OpenMiniMapPopup", false, "miniMapPopup"},
        {"OpenMessagePopup", false, "messagePopup"},
        {"OpenDailyBonus", false, "OpenDailyBonus"},
    };
    return catalogue;
}

// Searches the rows from the top and returns a copy of the first match. The list is short and read
// once per opening, so a plain scan is enough.
PlayUIManager::EntryInfo PlayUIManager::Entry(std::string_view name) {
    for (const EntryInfo& info : Catalogue())
        if (info.name == name)
            return info;
    // An unknown name costs a log entry but does not stop the panel from opening.
    engine::Log::Error(engine::Format("{0}::{1}: not an entry of the catalogue", ClassName, name));
    // The fallback logs the opening and uses the name for both labels. Its views point at the
    // caller's text and not at the catalogue, so the result must not outlive that text; Enter
    // copies the label before it stores it in the close callback.
    return EntryInfo{name, true, name};
}
