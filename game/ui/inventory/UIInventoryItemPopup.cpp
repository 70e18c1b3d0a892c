/*
 * Shows one inventory item and lets the player throw it away or, if it is a random box, open it.
 * Open and Refresh set the shown item, whose kind decides between the close and the use button.
 * Dropping hands the item to the drop popup and closes this one. Using draws a reward, spends a
 * box, gives the reward, saves and shows the result; when the result reports back, this popup is
 * refreshed with the boxes left or closed.
 */
#include "game/ui/inventory/UIInventoryItemPopup.h"

#include "game/data/AppDataManager.h"
#include "game/data/StorageContainer.h"
#include "game/tables/RandomBoxTableUnit.h"
#include "game/tables/TableContainer.h"
#include "game/ui/PlayUIManager.h"
#include "game/ui/UIManagedItem.h"
#include "game/ui/UIPanelKit.h"
#include "game/ui/UIStyle.h"

#include "engine/core/SpawnBatch.h"
#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "vantor/UI/WidgetFactory.h"

using Vantor::Localization::LocalizationData;
using Vantor::Localization::LocalizationTable;
using Vantor::UI::WidgetFactory;

namespace {

// Gives the random box row of an item, or null for anything else; callers use null as the answer
// "not a box". The item's code is checked before the lookup because the id is searched in the
// consumables table, where the id of another kind of item could hit an unrelated row.
std::shared_ptr<RandomBoxTableUnit> BoxRow(const Managed::Item& item) {
    AppDataManager* data = AppDataManager::Instance();
    if (data == nullptr || item.code != Managed::Code::Consumables)
        return nullptr;
    const auto row = data->Tables()->Consumables().GetUnit(item.id);
    if (!row || row->consumablesCode != Managed::ConsumablesCode::RandomBox)
        return nullptr;
    return std::dynamic_pointer_cast<RandomBoxTableUnit>(row);
}

} // namespace

void UIInventoryItemPopup::Awake() {
    UIPanel::Awake();
    // The handlers check this handle before each call, so a click after the popup is gone has no
    // effect.
    engine::Handle<UIInventoryItemPopup> self(this);
    if (engine::Button* button = dropBtn.Get())
        button->onClick.Subscribe([self] {
            if (self)
                self->OnClickDrop();
        });
    if (engine::Button* button = btnClose.Get())
        button->onClick.Subscribe([self] {
            if (self)
                self->Close();
        });
    if (engine::Button* button = btnUse.Get())
        button->onClick.Subscribe([self] {
            if (self)
                self->OnClickUse();
        });
}

void UIInventoryItemPopup::Open(const Managed::Item& item, CloseCallback cbClose) {
    UIPanel::Open(std::move(cbClose));
    Refresh(item);
}

// A box with an amount of 0 does not count, so the use button is not offered for one that is used
// up.
bool UIInventoryItemPopup::IsRandomBox() const {
    return _item.amount > 0 && BoxRow(_item) != nullptr;
}

// Runs at opening and again after a box was opened, so whatever depends on the shown item is set
// here and not in Open.
void UIInventoryItemPopup::Refresh(const Managed::Item& item) {
    _item = item;
    if (UIManagedItem* widget = uiItem.Get())
        widget->SetItem(item);
    AppDataManager* data = AppDataManager::Instance();
    const ManagedTableUnit* row = data != nullptr ? data->GetManagedTableUnit(item.code, item.id) : nullptr;
    // Without a table row the text is emptied; otherwise the description of the previous item
    // would stay on screen.
    if (engine::Text* text = descriptionText.Get())
        text->SetText(row != nullptr ? row->localDescription.GetLocalizedString() : std::string());
    // Exactly one of the two buttons is active: use for a box, close for the rest. They occupy the
    // same place, so showing both would stack them.
    const bool box = IsRandomBox();
    if (engine::Button* button = btnClose.Get())
        button->gameObject().SetActive(!box);
    if (engine::Button* button = btnUse.Get())
        button->gameObject().SetActive(box);
}

void UIInventoryItemPopup::OnClickDrop() {
    // The drop popup gets the item first, then this one closes, so no outdated amount is left on
    // screen after a drop. No close callback is passed, as nothing here waits for the outcome.
    if (PlayUIManager* hub = PlayUIManager::Instance())
        hub->OpenInventoryItemDropPopup(_item, nullptr);
    Close();
}

void UIInventoryItemPopup::OnClickUse() {
    AppDataManager* data = AppDataManager::Instance();
    PlayUIManager* hub = PlayUIManager::Instance();
    // The row is looked up again instead of relying on the button's visibility, since this method
    // is public and also needs the row's contents.
    const auto box = BoxRow(_item);
    if (data == nullptr || hub == nullptr || !box)
        return;
    // The draw comes before the box is spent, so a draw without a result costs the player nothing.
    const auto [index, drawn] = box->randomBox.Drop();
    if (drawn == nullptr) {
        // A box with nothing to draw stays unopened.
        engine::Log::Error(engine::Format("{0}::{1}: random box {2} has no drop", ClassName, "OnClickUse", box->id));
        hub->OpenNotification(LocalizationData(LocalizationTable::UI, "Inventory/Item/EmptyBox").GetLocalizedString(),
                              "", "", nullptr);
        return;
    }
    // Copied out of the drawn pointer, so the calls below work on a value of their own.
    const Managed::Item reward = *drawn;
    // A box that cannot be spent gives no reward, so this has to stay ahead of the collecting.
    if (!data->ConsumeManagedItem(Managed::Code::Consumables, box->id, 1, Managed::ConsumeWhere::RandomBox))
        return;
    data->CollectManagedItem(reward, Managed::CollectHow::RandomBox);
    // One save after both changes stores the spent box and its reward together.
    data->Save(false);
    // Copied for the callback, so the count it asks for belongs to the box that was opened,
    // whatever the popup shows by then.
    const Managed::Item opened = _item;
    hub->OpenRandomBoxResult(reward, [self = engine::Handle<UIInventoryItemPopup>(this), opened](const std::any&) {
        UIInventoryItemPopup* popup = self.Get();
        AppDataManager* appData = AppDataManager::Instance();
        if (popup == nullptr || appData == nullptr)
            return;
        // The amount is read afresh rather than reduced by one, which also counts a reward that is
        // the same box. From 3 boxes one use normally leaves 2 and the popup shows 2; from the
        // last one it leaves 0 and the popup closes.
        const std::int64_t left = appData->Storages()->Consumables().GetAmount(opened.id);
        if (left <= 0)
            popup->Close();
        else
            popup->Refresh(Managed::Item(opened.code, opened.id, left));
    });
}

UIInventoryItemPopup* UIInventoryItemPopup::Build(engine::GameObject* canvas) {
    const UIStyle& style = UIStyle::Shipped();
    UIInventoryItemPopup* popup = nullptr;
    {
        // The block keeps the batch open until the button handles are filled, because Awake skips
        // a button whose handle is still empty.
        engine::SpawnBatch batch;
        const UIPanelKit::Window window =
            UIPanelKit::CreateWindow(canvas, "InventoryItemPopup", {860.0f, 1000.0f},
                                     LocalizationData(LocalizationTable::UI, "Inventory/Item/Title"));
        popup = window.root->AddComponent<UIInventoryItemPopup>();
        UIPanelKit::AttachClose(window, *popup);
        // Body: 740 x 800 around its centre.
        popup->uiItem = UIPanelKit::CreateItem(window.body, "Item", {320.0f, 300.0f}, {0.0f, 230.0f},
                                               UIPanelKit::ItemLayout::Stacked, true);
        engine::GameObject* description =
            WidgetFactory::CreateCentred("Description", window.body, {700.0f, 220.0f}, {0.0f, -40.0f});
        popup->descriptionText = WidgetFactory::AddText(*description, style.textSizes.small,
                                                        engine::TextAnchor::MiddleCenter, style.colors.ink);
        // Descriptions vary in length while their area is fixed at 700 x 220, so long ones shrink
        // from the small style size down to 28 at the least.
        popup->descriptionText->SetResizeTextForBestFit(true);
        popup->descriptionText->SetResizeTextMaxSize(style.textSizes.small);
        popup->descriptionText->SetResizeTextMinSize(28);
        popup->dropBtn = UIPanelKit::CreateButton(window.body, "Drop", {300.0f, 120.0f}, {-170.0f, -290.0f},
                                                  LocalizationData(LocalizationTable::UI, "Inventory/Item/Drop"),
                                                  UIPanelKit::ButtonKind::Danger);
        popup->btnClose = UIPanelKit::CreateButton(window.body, "Close", {300.0f, 120.0f}, {170.0f, -290.0f},
                                                   LocalizationData(LocalizationTable::UI, "Inventory/Item/Close"),
                                                   UIPanelKit::ButtonKind::Second);
        // Same size and position as the close button; Refresh switches between the two.
        popup->btnUse = UIPanelKit::CreateButton(window.body, "Use", {300.0f, 120.0f}, {170.0f, -290.0f},
                                                 LocalizationData(LocalizationTable::UI, "Inventory/Item/Use"),
                                                 UIPanelKit::ButtonKind::Main);
    }
    popup->gameObject().SetActive(false);
    return popup;
}
