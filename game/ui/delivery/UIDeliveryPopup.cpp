/*
 * Runs the delivery board around its order list: the note for an empty board and the countdown to
 * the renewal. Two things keep it current while it is shown: the cells' static event reruns
 * SetPopupUI, and a routine started in OnEnable calls ShowRemainTime every second. The orders
 * themselves are drawn by the scroller controller, which Preload loads and Open sets up. Build
 * creates the whole widget tree once and returns it hidden.
 */
#include "game/ui/delivery/UIDeliveryPopup.h"

#include "game/data/AppDataManager.h"
#include "game/data/StorageContainer.h"
#include "game/scenes/DialogueManager.h"
#include "game/tables/TableContainer.h"
#include "game/ui/UIGridList.h"
#include "game/ui/UIPanelKit.h"
#include "game/ui/UIStyle.h"
#include "game/ui/delivery/UIDeliveryScrollerCell.h"
#include "game/ui/delivery/UIDeliveryScrollerController.h"

#include "engine/core/SpawnBatch.h"
#include "engine/log/Format.h"
#include "engine/routine/Waits.h"
#include "vantor/UI/WidgetFactory.h"

using Vantor::Localization::LocalizationData;
using Vantor::Localization::LocalizationTable;
using Vantor::UI::WidgetFactory;

void UIDeliveryPopup::Awake() {
    UIPanel::Awake();
    // A cell that takes a reward may close the last open order, and the note has to appear then
    // without reopening the popup.
    BindWhileEnabled(UIDeliveryScrollerCell::OnUpdateDeliveryCells, [this] { SetPopupUI(); });
}

void UIDeliveryPopup::OnEnable() {
    UIPanel::OnEnable();
    // Stopping first keeps a single countdown loop, even if an earlier one was left running.
    StopRoutine(_updateRemainTime);
    _updateRemainTime = StartRoutine(UpdateRemainTime());
}

void UIDeliveryPopup::OnDisable() {
    // The loop has no end of its own, so this is what ends it when the popup is hidden.
    StopRoutine(_updateRemainTime);
    UIPanel::OnDisable();
}

void UIDeliveryPopup::Preload() {
    UIPanel::Preload();
    if (UIDeliveryScrollerController* controller = view.Get())
        controller->LoadData();
}

void UIDeliveryPopup::Open(CloseCallback cbClose) {
    // The list is set up before the base class opens the panel, and the note and the dialogue
    // follow once it is open.
    if (UIDeliveryScrollerController* controller = view.Get())
        controller->SetScroller();
    UIPanel::Open(std::move(cbClose));
    SetPopupUI();
    if (DialogueManager* dialogue = DialogueManager::Instance())
        dialogue->TryDialogue(Dialogue::Code::OpenDeliveryUI);
}

// One order that is not Rewarded is enough to hide the note: Rewarded plus OnDelivery counts as
// open. With no data or no order list, nothing is open and the note shows.
void UIDeliveryPopup::SetPopupUI() {
    AppDataManager* data = AppDataManager::Instance();
    bool open = false;
    if (data != nullptr)
        if (const auto* orders = data->Storages()->DeliveryOrder().GetOrders(DeliveryOrder::Category::Bouquet))
            for (const auto& order : *orders)
                open = open || order.state != DeliveryOrder::State::Rewarded;
    if (engine::Text* text = noAmoText.Get())
        text->gameObject().SetActive(!open);
}

void UIDeliveryPopup::ShowRemainTime() {
    AppDataManager* data = AppDataManager::Instance();
    engine::Text* text = remainTimeText.Get();
    if (data == nullptr || text == nullptr)
        return;
    const engine::TimeSpan remaining = data->Storages()->DeliveryOrder().GetRenewalRemainingTime();
    const LocalizationDataTable& words = data->Tables()->LocalData();
    // With 5 hours and 7 minutes left, the second line shows 5 and 7, each followed by its
    // localized unit. Seconds are not shown.
    text->SetText(localDeliveriableTime.GetLocalizedString() + " \n" +
                  engine::Format(" {0}{1} ", remaining.Hours(), words.Hour()) +
                  engine::Format(" {0}{1}", remaining.Minutes(), words.Minute()));
}

engine::Routine UIDeliveryPopup::UpdateRemainTime() {
    engine::WaitForSeconds wait{1.0f};
    while (true) {
        // Drawn before the first wait, so the line is right at once and not a second after
        // opening.
        ShowRemainTime();
        co_await wait;
    }
}

// Covers the cells too: the first three keys are used by the popup, the other seven by
// UIDeliveryScrollerCell.
std::vector<std::string_view> UIDeliveryPopup::TextKeys() {
    return {"Delivery/Title",       "Delivery/Empty",      "Delivery/RenewalTime", "Delivery/Time",
            "Delivery/Deliver",     "Delivery/OnDelivery", "Delivery/TakeReward",  "Delivery/NoStaff",
            "Delivery/NoMoreOrder", "Delivery/Renew"};
}

UIDeliveryPopup* UIDeliveryPopup::Build(engine::GameObject* canvas) {
    const UIStyle& style = UIStyle::Shipped();
    UIDeliveryPopup* popup = nullptr;
    {
        engine::SpawnBatch batch;
        const UIPanelKit::Window window = UIPanelKit::CreateWindow(
            canvas, "DeliveryPopup", {1000.0f, 1800.0f}, LocalizationData(LocalizationTable::UI, "Delivery/Title"));
        popup = window.root->AddComponent<UIDeliveryPopup>();
        UIPanelKit::AttachClose(window, *popup);
        // Body: 880 wide, its top 800 above its centre.
        engine::GameObject* timeObject =
            WidgetFactory::CreateCentred("RemainTime", window.body, {880.0f, 140.0f}, {0.0f, 720.0f});
        popup->remainTimeText = WidgetFactory::AddText(*timeObject, style.textSizes.body,
                                                       engine::TextAnchor::MiddleCenter, style.colors.ink);
        // The list spans 630 down to -810 and the countdown 790 down to 650, which leaves 20
        // between them.
        engine::GameObject* page = WidgetFactory::CreateCentred("List", window.body, {880.0f, 1440.0f}, {0.0f, -90.0f});
        auto* controller = page->AddComponent<UIDeliveryScrollerController>();
        controller->scroller = UIGridList::Create(page, "Scroller", 20.0f, 0);
        // The row width equals the width of the page, so a change to one needs the other.
        controller->rowHeight = 280.0f;
        controller->rowWidth = 880.0f;
        popup->view = controller;
        engine::GameObject* empty = WidgetFactory::CreateCentred("Empty", window.body, {880.0f, 200.0f}, {0.0f, 0.0f});
        popup->noAmoText = WidgetFactory::AddText(*empty, style.textSizes.body, engine::TextAnchor::MiddleCenter,
                                                  style.colors.mutedInk);
        // Resolved once while building; SetPopupUI only shows or hides it. The countdown's text is
        // stored as localization data instead, because it is put together again on each redraw.
        popup->noAmoText->SetText(LocalizationData(LocalizationTable::UI, "Delivery/Empty").GetLocalizedString());
        popup->localDeliveriableTime = LocalizationData(LocalizationTable::UI, "Delivery/RenewalTime");
    }
    popup->gameObject().SetActive(false);
    return popup;
}
