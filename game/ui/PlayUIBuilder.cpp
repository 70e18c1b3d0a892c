#include "game/ui/PlayUIBuilder.h"

#include "game/ui/PlayUIManager.h"
#include "game/ui/UIStyle.h"
#include "game/ui/dailybonus/UIDailyBonusPopupBuilder.h"
#include "game/ui/exppass/UIExpPassPopupBuilder.h"
#include "game/ui/quest/UIQuestPopupBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/SpawnBatch.h"
#include "vantor/Localization/LocalizationData.h"
#include "vantor/UI/UIConfirmPanelBuilder.h"
#include "vantor/UI/WidgetFactory.h"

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

} // namespace

PlayUIManager* PlayUIBuilder::Build() {
    engine::GameObject* canvas = Vantor::UI::WidgetFactory::CreateScreenCanvas("PlayCanvas", CanvasSortingOrder);
    // Built first, so the popups they open over themselves (reward choice, rewards, message boxes) draw above them.
    auto* expPassPopup = UIExpPassPopupBuilder::Build(canvas);
    auto* dailyBonus = UIDailyBonusPopupBuilder::Build(canvas);
    auto* questPopup = UIQuestPopupBuilder::Build(canvas);
    auto* confirm = BuildBox(canvas, "Confirm", true, true);
    auto* notification = BuildBox(canvas, "Notification", true, false);
    auto* simpleNotification = BuildBox(canvas, "SimpleNotification", false, false);
    UIConfirmPanelBuilder::Options notReadyOptions = UIStyle::Shipped().ConfirmOptions();
    notReadyOptions.name = "NotReadyPopup";
    notReadyOptions.withCancel = false;
    notReadyOptions.defaultTitle = LocalizationData(LocalizationTable::UI, "Popup/NotReady/Title");
    auto* notReady = UIConfirmPanelBuilder::Build(canvas, notReadyOptions);

    PlayUIManager* hub = nullptr;
    {
        // The fields are set before the hub awakes.
        engine::SpawnBatch batch;
        hub = engine::GameObject::Create("PlayUIManager")->AddComponent<PlayUIManager>();
        hub->confirm = confirm;
        hub->notification = notification;
        hub->simpleNotification = simpleNotification;
        hub->notReadyPopup = notReady;
        hub->expPassPopup = expPassPopup;
        hub->dailyBonus = dailyBonus;
        hub->questPopup = questPopup;
    }
    return hub;
}

std::vector<std::string_view> PlayUIBuilder::TextKeys() {
    std::vector<std::string_view> keys = {
        "Popup/Title",         "Popup/OK",           "Popup/Cancel", "Popup/NotReady/Title",
        "Popup/NotReady/Text", "Popup/Reward/Empty", "Popup/Close"};
    for (const auto& family :
         {UIExpPassPopupBuilder::TextKeys(), UIDailyBonusPopupBuilder::TextKeys(), UIQuestPopupBuilder::TextKeys()})
        keys.insert(keys.end(), family.begin(), family.end());
    return keys;
}
