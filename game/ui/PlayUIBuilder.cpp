/*
 * Assembles the play scene's interface in two stages. First one screen canvas is created and the
 * panel builders run over it one after another; the order of those calls is the drawing order,
 * since a later sibling is drawn over an earlier one. Then the hub component is created inside a
 * spawn batch and handed the pointers to the panels, so that it holds them when it awakes. A
 * separate function gathers the text keys of the panel families into one flat list and needs no
 * built panel for it.
 */
#include "game/ui/PlayUIBuilder.h"

#include "game/ui/PlayUIManager.h"
#include "game/ui/ProducePanelsBuilder.h"
#include "game/ui/UIPlayMainPanel.h"
#include "game/ui/UIPlayMainPanelBuilder.h"
#include "game/ui/UIReconnectionRewardPopup.h"
#include "game/ui/UIStyle.h"
#include "game/ui/account/UIAccountPopupsBuilder.h"
#include "game/ui/account/UIAccountWithdrawPopup.h"
#include "game/ui/account/UIOpinionPollPopup.h"
#include "game/ui/account/UIRequestReviewPopup.h"
#include "game/ui/advisitor/UIADMusicianPopup.h"
#include "game/ui/advisitor/UIADPromotionPopup.h"
#include "game/ui/advisitor/UIADSalesmanPopup.h"
#include "game/ui/advisitor/UIAdVisitorPopupsBuilder.h"
#include "game/ui/aquarium/UIAquariumDisplayPopup.h"
#include "game/ui/collection/UICollectionPanel.h"
#include "game/ui/collection/UICollectionPopup.h"
#include "game/ui/dailybonus/UIDailyBonusPopupBuilder.h"
#include "game/ui/develop/UIDevelopPanel.h"
#include "game/ui/develop/UIDevelopPanelBuilder.h"
#include "game/ui/dialogue/UIDialogueOverlayBuilder.h"
#include "game/ui/exppass/UIExpPassPopupBuilder.h"
#include "game/ui/fishing/UIFishingGameBuilder.h"
#include "game/ui/fishing/UIFishingGamePopup.h"
#include "game/ui/fishing/UIFishingLevelUpPopup.h"
#include "game/ui/fishing/UIFishingPopup.h"
#include "game/ui/fishing/UIFishingPopupBuilder.h"
#include "game/ui/fishing/UIFishingResult.h"
#include "game/ui/gamble/UIGamblePanel.h"
#include "game/ui/gamble/UIGamblePanelBuilder.h"
#include "game/ui/gamble/UIGambleResultPopup.h"
#include "game/ui/item/UIFacilityPanelBuilder.h"
#include "game/ui/item/UIItemPanelBuilder.h"
#include "game/ui/mail/UIMailPopup.h"
#include "game/ui/mail/UIMailPopupBuilder.h"
#include "game/ui/mail/UIMessagePopup.h"
#include "game/ui/option/UIOptionPanel.h"
#include "game/ui/option/UIOptionPanelBuilder.h"
#include "game/ui/plaza/UIPlazaShopConfirmPopup.h"
#include "game/ui/plaza/UIPlazaShopPopup.h"
#include "game/ui/plaza/UIPlazaShopPopupBuilder.h"
#include "game/ui/popups/UINewspaperPopup.h"
#include "game/ui/popups/UIPopupsBuilder.h"
#include "game/ui/popups/UISpriteConfirmPanel.h"
#include "game/ui/popups/UIStaffStoryPopup.h"
#include "game/ui/product/UIAreaProductPanel.h"
#include "game/ui/profile/UIEditUserIconPopup.h"
#include "game/ui/profile/UIEditUserNicknamePopup.h"
#include "game/ui/profile/UIProfilePopupsBuilder.h"
#include "game/ui/quest/UIQuestPopupBuilder.h"
#include "game/ui/reward/UIAcquisitionNotification.h"
#include "game/ui/reward/UIAdsRewardPanel.h"
#include "game/ui/reward/UIRandomBoxResult.h"
#include "game/ui/reward/UIRewardPopup.h"
#include "game/ui/reward/UIRewardPopupsBuilder.h"
#include "game/ui/reward/UISkipableRewardedAdPopup.h"
#include "game/ui/social/UIFriendRequestPopup.h"
#include "game/ui/social/UISocialPanel.h"
#include "game/ui/social/UISocialPanelBuilder.h"
#include "game/ui/staff/UIStaffContentsPopup.h"
#include "game/ui/staff/UIStaffPanel.h"
#include "game/ui/store/UIStoreConfirmPopup.h"
#include "game/ui/store/UIStorePanel.h"
#include "game/ui/store/UIStorePanelBuilder.h"
#include "game/ui/tutorial/TutorialUIItemPanel.h"
#include "game/ui/tutorial/TutorialUIItemPanelBuilder.h"
#include "game/ui/visit/UIPlayHostMainPanel.h"
#include "game/ui/visit/UIPlayHostMainPanelBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/SpawnBatch.h"
#include "vantor/Localization/LocalizationData.h"
#include "vantor/UI/UIConfirmPanelBuilder.h"
#include "vantor/UI/WidgetFactory.h"

#include <iterator>
#include <string_view>
#include <vector>

namespace {

using Vantor::Localization::LocalizationData;
using Vantor::Localization::LocalizationTable;
using Vantor::UI::UIConfirmPanelBuilder;

// Makes one message box from the shared style: the options start as the style's own, and just the
// name and the two flags are replaced, so a change of style reaches these boxes without a change
// here. The not-ready box does not come through here, because it also needs a default title.
Vantor::UI::UIConfirmPanel* BuildBox(engine::GameObject* canvas, const char* name, bool withTitle, bool withCancel) {
    UIConfirmPanelBuilder::Options options = UIStyle::Shipped().ConfirmOptions();
    options.name = name;
    options.withTitle = withTitle;
    options.withCancel = withCancel;
    return UIConfirmPanelBuilder::Build(canvas, options);
}

// Copies a family's keys to the end of the list. std::begin and std::end let a family be a plain
// array as well as a container. What is copied are views, not characters, so a family may hand
// over a temporary container, but the characters its views point at must outlive the finished
// list, as string literals do.
template <typename Keys> void Append(std::vector<std::string_view>& keys, const Keys& family) {
    keys.insert(keys.end(), std::begin(family), std::end(family));
}

} // namespace

// The locals carry the panels from the first stage to the second. A new panel needs its call
// placed after those it must cover and before those that must cover it, an assignment to its hub
// field below, and a row in PlayUIManager::Fields if it is to be preloaded. Moving a call changes
// what hides what, even though the code still builds.
PlayUIManager* PlayUIBuilder::Build() {
    // The sorting order ranks this canvas as a whole against other canvases; between the panels
    // inside it the sibling order decides.
    engine::GameObject* canvas = Vantor::UI::WidgetFactory::CreateScreenCanvas("PlayCanvas", CanvasSortingOrder);
    // The main panels lie under everything else, the dialogue overlay included; the visit's one under the mini map
    // and the message boxes it opens.
    auto* hostMain = UIPlayHostMainPanelBuilder::Build(canvas);
    // One call yields three panels: the main one, the mini map and the reconnection reward. The
    // struct is kept because the aquarium menu below needs the main panel as its parent and the
    // hub takes all three.
    const UIPlayMainPanelBuilder::Built mainPanels = UIPlayMainPanelBuilder::Build(canvas);
    // Under the dialogue overlay, so that the introduction it plays when it opens is drawn over it.
    auto* socialPanel = UISocialPanelBuilder::Build(canvas);
    // First, so that every panel and message box a dialogue leads to is drawn over it.
    auto* dialogue = UIDialogueOverlayBuilder::Build(canvas);
    // Over the overlay, which the tutorial's content opens it from; no hub entry opens it.
    auto* tutorialItem = TutorialUIItemPanelBuilder::Build(canvas);
    // The item panel comes before the facility panel, so the facility panel is drawn over it when
    // both are shown. Both lie over the tutorial's item panel and the dialogue.
    auto* itemPanel = UIItemPanelBuilder::Build(canvas);
    auto* facilityPanel = UIFacilityPanelBuilder::Build(canvas);
    // Later siblings draw on top: the purchase panels go under the message boxes they open.
    auto* areaProduct = UIAreaProductPanel::Build(canvas);
    // The staff panel first, then the contents popup, which is therefore drawn over it.
    auto* staff = UIStaffPanel::Build(canvas);
    auto* staffContents = UIStaffContentsPopup::Build(canvas);
    // Built first, so the popups they open over themselves (reward choice, rewards, message boxes) draw above them.
    auto* expPassPopup = UIExpPassPopupBuilder::Build(canvas);
    auto* dailyBonus = UIDailyBonusPopupBuilder::Build(canvas);
    auto* questPopup = UIQuestPopupBuilder::Build(canvas);
    // The store and the plaza shop follow one pattern: the panel, then its confirmation, so that
    // the confirmation covers the list it was opened from. Swapping the two calls of a pair would
    // hide the confirmation behind its panel.
    auto* storePanel = UIStorePanelBuilder::Build(canvas);
    auto* storeConfirm = UIStorePanelBuilder::BuildConfirm(canvas);
    auto* plazaShopPopup = UIPlazaShopPopupBuilder::Build(canvas);
    auto* plazaShopConfirmPopup = UIPlazaShopPopupBuilder::BuildConfirm(canvas);
    // This family comes back as one struct, which is handed on whole to
    // ProducePanelsBuilder::Assign once the hub exists. Its place among the siblings is fixed
    // here, not at the assignment.
    const ProducePanelsBuilder::Panels produce = ProducePanelsBuilder::Build(canvas);
    // Holds both the mail popup and the message popup; the hub receives them as two separate
    // fields.
    const UIMailPopupBuilder::Built mailPopups = UIMailPopupBuilder::Build(canvas);
    // The preparation under the game it opens; the level-up beside them, under the message boxes.
    auto* fishingPopup = UIFishingPopupBuilder::Build(canvas);
    auto* fishingLevelUpPopup = UIFishingPopupBuilder::BuildLevelUp(canvas);
    auto* fishingGamePopup = UIFishingGameBuilder::Build(canvas);
    auto* fishingResult = UIFishingGameBuilder::BuildResult(canvas);
    // The collection book, then its card over it; both under the rewards and notices the card opens.
    auto* collectionPanel = UICollectionPanel::Build(canvas);
    auto* collectionPopup = UICollectionPopup::Build(canvas);
    auto* aquariumDisplay = UIAquariumDisplayPopup::Build(canvas);
    // The prizes' reveal over the gamble panel, which stays open under it.
    auto* gamblePanel = UIGamblePanelBuilder::Build(canvas);
    auto* gamblePopup = UIGamblePanelBuilder::BuildResult(canvas);
    // The requests popup opens over the social panel; both go under the message boxes and rewards.
    auto* friendRequestPopup = UISocialPanelBuilder::BuildRequestPopup(canvas);
    // Under the message boxes and rewards they open; the options before the withdrawal popup, which opens over them.
    auto* option = UIOptionPanelBuilder::Build(canvas);
    auto* accountWithdrawPopup = UIAccountPopupsBuilder::BuildAccountWithdraw(canvas);
    auto* opinionPollPopup = UIAccountPopupsBuilder::BuildOpinionPoll(canvas);
    auto* requestReviewPopup = UIAccountPopupsBuilder::BuildRequestReview(canvas);
    // Under the notices and the reward popup they open; the aquarium menu stands on the main panel.
    auto* adSalesmanPopup = UIAdVisitorPopupsBuilder::BuildSalesman(canvas);
    auto* adMusicianPopup = UIAdVisitorPopupsBuilder::BuildMusician(canvas);
    auto* adPromotionPopup = UIAdVisitorPopupsBuilder::BuildPromotion(canvas);
    // The parent here is the main panel's object instead of the canvas, so the menu is drawn
    // together with the main panel, beneath the popups of this canvas. The main panel is
    // dereferenced, so it must have been built by now. Nothing is kept for the hub.
    UIAdVisitorPopupsBuilder::BuildAquariumMenu(&mainPanels.main->gameObject());
#ifdef PETALTOWN_DEV_TOOLS
    // Under the message boxes, so its notice draws over it.
    auto* develop = UIDevelopPanelBuilder::Build(canvas);
#endif
    // Over the social panel, whose profile line opens them; under the message boxes they open.
    const UIProfilePopupsBuilder::Built profilePopups = UIProfilePopupsBuilder::Build(canvas);
    // Three boxes from one builder, told apart by their flags: Confirm has a title and a cancel
    // button, Notification a title alone, SimpleNotification neither. They are separate objects
    // because the hub drops a request for a box that is already shown; with one shared box, a
    // question asked while a notice is up would be lost.
    auto* confirm = BuildBox(canvas, "Confirm", true, true);
    auto* notification = BuildBox(canvas, "Notification", true, false);
    auto* simpleNotification = BuildBox(canvas, "SimpleNotification", false, false);
    // The style's options are taken afresh, so the flags given to the boxes above do not carry
    // over. The title setting stays as the style has it; the cancel button is switched off, and
    // the default title is given as a table key instead of finished text.
    UIConfirmPanelBuilder::Options notReadyOptions = UIStyle::Shipped().ConfirmOptions();
    notReadyOptions.name = "NotReadyPopup";
    notReadyOptions.withCancel = false;
    notReadyOptions.defaultTitle = LocalizationData(LocalizationTable::UI, "Popup/NotReady/Title");
    auto* notReady = UIConfirmPanelBuilder::Build(canvas, notReadyOptions);
    auto* spriteConfirm = UIPopupsBuilder::BuildSpriteConfirm(canvas);
    auto* newspaper = UIPopupsBuilder::BuildNewspaper(canvas);
    auto* staffStory = UIPopupsBuilder::BuildStaffStory(canvas);
    // The reward family is built last and so is drawn over all the panels and message boxes above.
    // Within the family the same rule holds: the skipable ad popup, built at the very end, lies on
    // top of the reward popup.
    auto* rewardPopup = UIRewardPopupsBuilder::BuildRewardPopup(canvas);
    auto* acquisitionNotification = UIRewardPopupsBuilder::BuildAcquisitionNotification(canvas);
    auto* randomBoxResult = UIRewardPopupsBuilder::BuildRandomBoxResult(canvas);
    auto* adsReward = UIRewardPopupsBuilder::BuildAdsReward(canvas);
    auto* skipableRewardedAdPopup = UIRewardPopupsBuilder::BuildSkipableRewardedAd(canvas);

    // Declared outside the block because the batch must end before the hub is returned: the caller
    // then gets a hub that is past its spawning and not one still waiting in the batch.
    PlayUIManager* hub = nullptr;
    {
        // The fields are set before the hub awakes.
        engine::SpawnBatch batch;
        // The hub sits on an object of its own and not under the canvas. Every assignment up to
        // the closing brace has to stay inside the batch's scope; one placed after it would come
        // too late for code that reads the field while the hub awakes.
        hub = engine::GameObject::Create("PlayUIManager")->AddComponent<PlayUIManager>();
        hub->main = mainPanels.main;
        hub->hostMain = hostMain;
        hub->miniMapPopup = mainPanels.miniMapPopup;
        hub->reconnectionRewardPopup = mainPanels.reconnectionRewardPopup;
        hub->item = itemPanel;
        hub->facility = facilityPanel;
        hub->confirm = confirm;
        hub->notification = notification;
        hub->simpleNotification = simpleNotification;
        hub->notReadyPopup = notReady;
        hub->spriteConfirm = spriteConfirm;
        hub->newspaper = newspaper;
        hub->staffStory = staffStory;
        hub->rewardPopup = rewardPopup;
        hub->acquisitionNotification = acquisitionNotification;
        hub->randomBoxResult = randomBoxResult;
        hub->adsReward = adsReward;
        hub->skipableRewardedAdPopup = skipableRewardedAdPopup;
        hub->areaProduct = areaProduct;
        hub->staff = staff;
        hub->staffContents = staffContents;
        hub->dialogue = dialogue;
        hub->tutorialItem = tutorialItem;
        hub->expPassPopup = expPassPopup;
        hub->dailyBonus = dailyBonus;
        hub->questPopup = questPopup;
        hub->storePanel = storePanel;
        hub->storeConfirm = storeConfirm;
        hub->plazaShopPopup = plazaShopPopup;
        hub->plazaShopConfirmPopup = plazaShopConfirmPopup;
        // Fills the hub from the struct kept earlier. The harvest, inventory, factory and delivery
        // fields have no line of their own in this block, so a change to that family belongs in
        // ProducePanelsBuilder.
        ProducePanelsBuilder::Assign(*hub, produce);
        hub->mailPopup = mailPopups.mail;
        hub->editIconPoup = profilePopups.icon;
        hub->editNicknamePopup = profilePopups.nickname;
        hub->messagePopup = mailPopups.message;
        hub->accountWithdrawPopup = accountWithdrawPopup;
        hub->opinionPollPopup = opinionPollPopup;
        hub->requestReviewPopup = requestReviewPopup;
        hub->option = option;
        hub->fishingGamePopup = fishingGamePopup;
        hub->fishingResult = fishingResult;
        hub->collectionPanel = collectionPanel;
        hub->collectionPopup = collectionPopup;
        hub->aquariumDisplay = aquariumDisplay;
        hub->gamblePanel = gamblePanel;
        hub->gamblePopup = gamblePopup;
        hub->adSalesmanPopup = adSalesmanPopup;
        hub->adMusicianPopup = adMusicianPopup;
        hub->adPromotionPopup = adPromotionPopup;
        hub->socialPanel = socialPanel;
        hub->friendRequestPopup = friendRequestPopup;
        hub->fishingPopup = fishingPopup;
        hub->fishingLevelUpPopup = fishingLevelUpPopup;
#ifdef PETALTOWN_DEV_TOOLS
        hub->develop = develop;
#endif
    }
    return hub;
}

// Starts with the keys shared by the message boxes and popups, then adds the families in turn. The
// result is neither sorted nor freed of duplicates, so a key named by two families appears twice.
// A panel whose keys are not reachable from one of these calls is absent from the list.
std::vector<std::string_view> PlayUIBuilder::TextKeys() {
    std::vector<std::string_view> keys = {
        "Popup/Title",         "Popup/OK",           "Popup/Cancel", "Popup/NotReady/Title",
        "Popup/NotReady/Text", "Popup/Reward/Empty", "Popup/Close"};
    // One line per panel family.
    Append(keys, UIPopupsBuilder::TextKeys());
    Append(keys, UIItemPanelBuilder::TextKeys());
    Append(keys, UIAreaProductPanel::TextKeys());
    Append(keys, UIStaffPanel::TextKeys());
    Append(keys, UIDialogueOverlayBuilder::TextKeys());
    Append(keys, TutorialUIItemPanelBuilder::TextKeys());
    Append(keys, UIExpPassPopupBuilder::TextKeys());
    Append(keys, UIDailyBonusPopupBuilder::TextKeys());
    Append(keys, UIMailPopupBuilder::TextKeys());
    Append(keys, UIQuestPopupBuilder::TextKeys());
    Append(keys, ProducePanelsBuilder::TextKeys());
    Append(keys, UIRewardPopupsBuilder::TextKeys());
    Append(keys, UIPlayMainPanelBuilder::TextKeys());
    Append(keys, UIStorePanelBuilder::TextKeys());
    Append(keys, UIAccountPopupsBuilder::TextKeys());
    Append(keys, UIOptionPanelBuilder::TextKeys());
    Append(keys, UIFishingGameBuilder::TextKeys());
    Append(keys, UIPlayHostMainPanelBuilder::TextKeys());
    Append(keys, UICollectionPanel::TextKeys());
    Append(keys, UIAquariumDisplayPopup::TextKeys());
    Append(keys, UIGamblePanelBuilder::TextKeys());
    Append(keys, UIAdVisitorPopupsBuilder::TextKeys());
    Append(keys, UISocialPanelBuilder::TextKeys());
    Append(keys, UIFishingPopupBuilder::TextKeys());
    // This line stands outside the PETALTOWN_DEV_TOOLS condition, unlike the building of the panel
    // itself. The list of keys is therefore the same in builds with and without the tools, and
    // UIDevelopPanelBuilder::TextKeys must exist in both.
    Append(keys, UIDevelopPanelBuilder::TextKeys());
    Append(keys, UIProfilePopupsBuilder::TextKeys());
    return keys;
}
