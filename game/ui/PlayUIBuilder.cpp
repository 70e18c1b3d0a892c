#include "game/ui/PlayUIBuilder.h"

#include "game/ui/PlayUIManager.h"
#include "game/ui/UIStyle.h"
#include "game/ui/dialogue/UIDialogueOverlayBuilder.h"
#include "game/ui/tutorial/TutorialUIItemPanel.h"
#include "game/ui/tutorial/TutorialUIItemPanelBuilder.h"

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
    // First, so that every panel and message box a dialogue leads to is drawn over it.
    auto* dialogue = UIDialogueOverlayBuilder::Build(canvas);
    // Over the overlay, which the tutorial's content opens it from; no hub entry opens it.
    TutorialUIItemPanelBuilder::Build(canvas)->Preload();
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
        hub->dialogue = dialogue;
    }
    return hub;
}

std::vector<std::string_view> PlayUIBuilder::TextKeys() {
    std::vector<std::string_view> keys = {
        "Popup/Title",         "Popup/OK",           "Popup/Cancel", "Popup/NotReady/Title",
        "Popup/NotReady/Text", "Popup/Reward/Empty", "Popup/Close"};
    for (std::string_view key : UIDialogueOverlayBuilder::TextKeys())
        keys.push_back(key);
    for (std::string_view key : TutorialUIItemPanelBuilder::TextKeys())
        keys.push_back(key);
    return keys;
}
