/*
 * Lets the player choose how many of one item to throw away and takes that many out of storage.
 * Open sets the item, the maximum held and a starting amount of 1; the buttons wired in Awake then
 * change the amount, and the drop button passes it to the storage that matches the item's code,
 * saves and closes. The item, the maximum and the amount are shared by these steps, so Open has to
 * come before any click.
 */
#include "game/ui/inventory/UIInventoryItemDropPopup.h"

#include "game/data/AppDataManager.h"
#include "game/data/StorageContainer.h"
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

void UIInventoryItemDropPopup::Awake() {
    UIPanel::Awake();
    // The click handlers keep a handle instead of a raw pointer, so a click that arrives after the
    // popup is gone does nothing.
    engine::Handle<UIInventoryItemDropPopup> self(this);
    // The action is a plain function pointer, so the lambdas passed below must capture nothing;
    // they get the popup as their argument.
    const auto bind = [&self](engine::Button* button, void (*action)(UIInventoryItemDropPopup&)) {
        if (button != nullptr)
            button->onClick.Subscribe([self, action] {
                if (self)
                    action(*self.Get());
            });
    };
    bind(subBtn.Get(), [](UIInventoryItemDropPopup& popup) { popup.AddCurrentAmount(-1); });
    bind(addBtn.Get(), [](UIInventoryItemDropPopup& popup) { popup.AddCurrentAmount(1); });
    bind(maxBtn.Get(), [](UIInventoryItemDropPopup& popup) { popup.CurrentAmountToMax(); });
    bind(dropBtn.Get(), [](UIInventoryItemDropPopup& popup) { popup.OnClickDropBtn(); });
}

void UIInventoryItemDropPopup::Open(const Managed::Item& item, CloseCallback cbClose) {
    UIPanel::Open(std::move(cbClose));
    _shown = item;
    if (UIManagedItem* widget = _item.Get())
        widget->SetItem(item);
    AppDataManager* data = AppDataManager::Instance();
    // Cleared first, so an item that cannot be counted does not inherit the maximum of the item
    // shown before.
    _maxAmount = 0;
    // The two kinds live in separate storages, and the code picks the one to ask. Any other code,
    // or no data manager, is logged and leaves the maximum at 0, with which plus is refused.
    if (data != nullptr && item.code == Managed::Code::AreaProduct)
        _maxAmount = data->Storages()->AreaProduct().GetItemAmount(item.id);
    else if (data != nullptr && item.code == Managed::Code::Consumables)
        _maxAmount = data->Storages()->Consumables().GetAmount(item.id);
    else
        engine::Log::Error("wrong Item type");
    // Each opening starts again from 1, whatever was chosen last time.
    _currentAmount = 1;
    ShowAmount();
}

// The label does not follow the amount by itself, so each method that changes _currentAmount calls
// this afterwards.
void UIInventoryItemDropPopup::ShowAmount() {
    if (engine::Text* text = currentAmountText.Get())
        text->SetText(engine::Format("{0}", _currentAmount));
}

// The limits are tested before the step, which keeps the amount between 1 and the maximum only for
// steps of one. With a maximum of 5, plus at 4 gives 5 and the next plus is refused; minus at 2
// gives 1 and the next minus is refused. A step of 3 at 4 would pass the test and give 7.
void UIInventoryItemDropPopup::AddCurrentAmount(int amount) {
    if (amount < 0 && _currentAmount < 2)
        return;
    if (amount > 0 && _currentAmount >= _maxAmount)
        return;
    _currentAmount += amount;
    ShowAmount();
}

void UIInventoryItemDropPopup::CurrentAmountToMax() {
    _currentAmount = _maxAmount;
    ShowAmount();
}

// Takes the amount from the same storage that Open counted it in, so a kind added to one of the
// two methods has to be added to the other as well.
void UIInventoryItemDropPopup::OnClickDropBtn() {
    AppDataManager* data = AppDataManager::Instance();
    if (data == nullptr) {
        Close();
        return;
    }
    if (_shown.code == Managed::Code::AreaProduct)
        data->Storages()->AreaProduct().DecreaseAmount(_shown.id, _currentAmount,
                                                       Managed::ConsumeWhere::ThrowOutAtInventory);
    else if (_shown.code == Managed::Code::Consumables)
        data->Storages()->Consumables().Decrease(_shown.id, _currentAmount, Managed::ConsumeWhere::ThrowOutAtInventory);
    else {
        // Nothing was taken for an unknown kind, so the popup closes without saving.
        engine::Log::Error("wrong Item type");
        Close();
        return;
    }
    // The save comes after the decrease, so the reduced amount is what gets stored.
    data->Save(false);
    Close();
}

UIInventoryItemDropPopup* UIInventoryItemDropPopup::Build(engine::GameObject* canvas) {
    const UIStyle& style = UIStyle::Shipped();
    UIInventoryItemDropPopup* popup = nullptr;
    {
        // The batch lasts for this block, which ends once the widget handles are set. Awake binds
        // only the buttons whose handles are filled when it runs, so the handles have to be
        // assigned before that.
        engine::SpawnBatch batch;
        const UIPanelKit::Window window =
            UIPanelKit::CreateWindow(canvas, "InventoryItemDropPopup", {860.0f, 1000.0f},
                                     LocalizationData(LocalizationTable::UI, "Inventory/Drop/Title"));
        popup = window.root->AddComponent<UIInventoryItemDropPopup>();
        UIPanelKit::AttachClose(window, *popup);
        // Body: 740 x 800 around its centre.
        popup->_item = UIPanelKit::CreateItem(window.body, "Item", {320.0f, 300.0f}, {0.0f, 230.0f},
                                              UIPanelKit::ItemLayout::Stacked, true);
        // The amount row fits the 740 wide body, which reaches from -370 to 370: minus covers -315
        // to -185, the amount -170 to 50, plus 65 to 195 and max 215 to 365. Widening one of them
        // means moving its neighbours.
        popup->subBtn = UIPanelKit::CreateButton(window.body, "Minus", {130.0f, 120.0f}, {-250.0f, -30.0f},
                                                 LocalizationData(LocalizationTable::UI, "Inventory/Drop/Minus"),
                                                 UIPanelKit::ButtonKind::Second);
        engine::GameObject* amount =
            WidgetFactory::CreateCentred("Amount", window.body, {220.0f, 120.0f}, {-60.0f, -30.0f});
        WidgetFactory::AddImage(*amount, style.colors.card);
        engine::GameObject* amountLabel = WidgetFactory::CreateCentred("Text", amount, {220.0f, 120.0f});
        popup->currentAmountText = WidgetFactory::AddText(*amountLabel, style.textSizes.number,
                                                          engine::TextAnchor::MiddleCenter, style.colors.ink);
        popup->addBtn = UIPanelKit::CreateButton(window.body, "Plus", {130.0f, 120.0f}, {130.0f, -30.0f},
                                                 LocalizationData(LocalizationTable::UI, "Inventory/Drop/Plus"),
                                                 UIPanelKit::ButtonKind::Second);
        popup->maxBtn = UIPanelKit::CreateButton(window.body, "Max", {150.0f, 120.0f}, {290.0f, -30.0f},
                                                 LocalizationData(LocalizationTable::UI, "Inventory/Drop/Max"),
                                                 UIPanelKit::ButtonKind::Second);
        popup->dropBtn = UIPanelKit::CreateButton(window.body, "Drop", {400.0f, 120.0f}, {0.0f, -290.0f},
                                                  LocalizationData(LocalizationTable::UI, "Inventory/Drop/Confirm"),
                                                  UIPanelKit::ButtonKind::Danger);
    }
    popup->gameObject().SetActive(false);
    return popup;
}
