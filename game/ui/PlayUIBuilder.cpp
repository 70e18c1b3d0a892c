#include "game/ui/PlayUIBuilder.h"

#include "game/ui/PlayUIManager.h"
#include "game/ui/UIPlayMainPanel.h"
#include "game/ui/UIPlayMainPanelBuilder.h"
#include "game/ui/UIReconnectionRewardPopup.h"
#include "game/ui/UIStyle.h"
#include "game/ui/popups/UINewspaperPopup.h"
#include "game/ui/popups/UIPopupsBuilder.h"
#include "game/ui/popups/UISpriteConfirmPanel.h"
#include "game/ui/popups/UIStaffStoryPopup.h"
#include "game/ui/account/UIAccountPopupsBuilder.h"
#include "game/ui/account/UIAccountWithdrawPopup.h"
#include "game/ui/account/UIOpinionPollPopup.h"
#include "game/ui/account/UIRequestReviewPopup.h"
#include "game/ui/option/UIOptionPanel.h"
#include "game/ui/option/UIOptionPanelBuilder.h"
#include "game/ui/reward/UIAcquisitionNotification.h"
#include "game/ui/reward/UIAdsRewardPanel.h"
#include "game/ui/reward/UIRandomBoxResult.h"
#include "game/ui/reward/UIRewardPopup.h"
#include "game/ui/reward/UIRewardPopupsBuilder.h"
#include "game/ui/reward/UISkipableRewardedAdPopup.h"
#include "game/ui/item/UIFacilityPanelBuilder.h"
#include "game/ui/item/UIItemPanelBuilder.h"
#include "game/ui/product/UIAreaProductPanel.h"
#include "game/ui/staff/UIStaffContentsPopup.h"
#include "game/ui/staff/UIStaffPanel.h"
#include "game/ui/dialogue/UIDialogueOverlayBuilder.h"
#include "game/ui/tutorial/TutorialUIItemPanel.h"
#include "game/ui/tutorial/TutorialUIItemPanelBuilder.h"
#include "game/ui/dailybonus/UIDailyBonusPopupBuilder.h"
#include "game/ui/exppass/UIExpPassPopupBuilder.h"
#include "game/ui/quest/UIQuestPopupBuilder.h"
#include "game/ui/store/UIStoreConfirmPopup.h"
#include "game/ui/store/UIStorePanel.h"
#include "game/ui/store/UIStorePanelBuilder.h"
#include "game/ui/plaza/UIPlazaShopConfirmPopup.h"
#include "game/ui/plaza/UIPlazaShopPopup.h"
#include "game/ui/plaza/UIPlazaShopPopupBuilder.h"
#include "game/ui/ProducePanelsBuilder.h"
#include "game/ui/mail/UIMailPopup.h"
#include "game/ui/mail/UIMailPopupBuilder.h"
#include "game/ui/profile/UIEditUserIconPopup.h"
#include "game/ui/profile/UIEditUserNicknamePopup.h"
#include "game/ui/profile/UIProfilePopupsBuilder.h"
#include "game/ui/mail/UIMessagePopup.h"
#include "game/ui/fishing/UIFishingGameBuilder.h"
#include "game/ui/fishing/UIFishingGamePopup.h"
#include "game/ui/fishing/UIFishingResult.h"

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

Vantor::UI::UIConfirmPanel* BuildBox(engine::GameObject* canvas, const char* name, bool withTitle, bool withCancel) {
    UIConfirmPanelBuilder::Options options = UIStyle::Shipped().ConfirmOptions();
    options.name = name;
    options.withTitle = withTitle;
    options.withCancel = withCancel;
    return UIConfirmPanelBuilder::Build(canvas, options);
}

template <typename Keys>
void Append(std::vector<std::string_view>& keys, const Keys& family) {
    keys.insert(keys.end(), std::begin(family), std::end(family));
}

} // namespace

PlayUIManager* PlayUIBuilder::Build() {
    engine::GameObject* canvas = Vantor::UI::WidgetFactory::CreateScreenCanvas("PlayCanvas", CanvasSortingOrder);
    // The main panel lies under everything else, the dialogue overlay included.
    const UIPlayMainPanelBuilder::Built mainPanels = UIPlayMainPanelBuilder::Build(canvas);
    // First, so that every panel and message box a dialogue leads to is drawn over it.
    auto* dialogue = UIDialogueOverlayBuilder::Build(canvas);
    // Over the overlay, which the tutorial's content opens it from; no hub entry opens it.
    TutorialUIItemPanelBuilder::Build(canvas)->Preload();
    auto* itemPanel = UIItemPanelBuilder::Build(canvas);
    auto* facilityPanel = UIFacilityPanelBuilder::Build(canvas);
    // Later siblings draw on top: the purchase panels go under the message boxes they open.
    auto* areaProduct = UIAreaProductPanel::Build(canvas);
    auto* staff = UIStaffPanel::Build(canvas);
    auto* staffContents = UIStaffContentsPopup::Build(canvas);
    // Built first, so the popups they open over themselves (reward choice, rewards, message boxes) draw above them.
    auto* expPassPopup = UIExpPassPopupBuilder::Build(canvas);
    auto* dailyBonus = UIDailyBonusPopupBuilder::Build(canvas);
    auto* questPopup = UIQuestPopupBuilder::Build(canvas);
    auto* storePanel = UIStorePanelBuilder::Build(canvas);
    auto* storeConfirm = UIStorePanelBuilder::BuildConfirm(canvas);
    auto* plazaShopPopup = UIPlazaShopPopupBuilder::Build(canvas);
    auto* plazaShopConfirmPopup = UIPlazaShopPopupBuilder::BuildConfirm(canvas);
    const ProducePanelsBuilder::Panels produce = ProducePanelsBuilder::Build(canvas);
    const UIMailPopupBuilder::Built mailPopups = UIMailPopupBuilder::Build(canvas);
    auto* fishingGamePopup = UIFishingGameBuilder::Build(canvas);
    auto* fishingResult = UIFishingGameBuilder::BuildResult(canvas);
    // Under the message boxes and rewards they open; the options before the withdrawal popup, which opens over them.
    auto* option = UIOptionPanelBuilder::Build(canvas);
    auto* accountWithdrawPopup = UIAccountPopupsBuilder::BuildAccountWithdraw(canvas);
    auto* opinionPollPopup = UIAccountPopupsBuilder::BuildOpinionPoll(canvas);
    auto* requestReviewPopup = UIAccountPopupsBuilder::BuildRequestReview(canvas);
    // Over the social panel, whose profile line opens them; under the message boxes they open.
    const UIProfilePopupsBuilder::Built profilePopups = UIProfilePopupsBuilder::Build(canvas);
    auto* confirm = BuildBox(canvas, "Confirm", true, true);
    auto* notification = BuildBox(canvas, "Notification", true, false);
    auto* simpleNotification = BuildBox(canvas, "SimpleNotification", false, false);
    UIConfirmPanelBuilder::Options notReadyOptions = UIStyle::Shipped().ConfirmOptions();
    notReadyOptions.name = "NotReadyPopup";
    notReadyOptions.withCancel = false;
    notReadyOptions.defaultTitle = LocalizationData(LocalizationTable::UI, "Popup/NotReady/Title");
    auto* notReady = UIConfirmPanelBuilder::Build(canvas, notReadyOptions);
    auto* spriteConfirm = UIPopupsBuilder::BuildSpriteConfirm(canvas);
    auto* newspaper = UIPopupsBuilder::BuildNewspaper(canvas);
    auto* staffStory = UIPopupsBuilder::BuildStaffStory(canvas);
    auto* rewardPopup = UIRewardPopupsBuilder::BuildRewardPopup(canvas);
    auto* acquisitionNotification = UIRewardPopupsBuilder::BuildAcquisitionNotification(canvas);
    auto* randomBoxResult = UIRewardPopupsBuilder::BuildRandomBoxResult(canvas);
    auto* adsReward = UIRewardPopupsBuilder::BuildAdsReward(canvas);
    auto* skipableRewardedAdPopup = UIRewardPopupsBuilder::BuildSkipableRewardedAd(canvas);

    PlayUIManager* hub = nullptr;
    {
        // The fields are set before the hub awakes.
        engine::SpawnBatch batch;
        hub = engine::GameObject::Create("PlayUIManager")->AddComponent<PlayUIManager>();
        hub->main = mainPanels.main;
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
        hub->expPassPopup = expPassPopup;
        hub->dailyBonus = dailyBonus;
        hub->questPopup = questPopup;
        hub->storePanel = storePanel;
        hub->storeConfirm = storeConfirm;
        hub->plazaShopPopup = plazaShopPopup;
        hub->plazaShopConfirmPopup = plazaShopConfirmPopup;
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
    }
    return hub;
}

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
    Append(keys, UIProfilePopupsBuilder::TextKeys());
    return keys;
}
