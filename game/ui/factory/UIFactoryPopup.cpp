/*
 * Runs the factory popup from recipe choice to finished product. A tapped grid cell raises
 * SetInfoUIAction, SetInfoUI stores the category and id and draws the recipe, and the make button
 * calls OnClickBuy, which looks the recipe up again from those stored values. OnClickBuy repeats
 * the amount checks before spending and gives back what it took if a material is refused. Build
 * creates the widgets and wires the handles the other methods use; Preload has to load the recipes
 * before Open can filter them.
 */
#include "game/ui/factory/UIFactoryPopup.h"

#include "game/data/AppDataManager.h"
#include "game/data/StorageContainer.h"
#include "game/objects/facility/FacilityObject.h"
#include "game/scenes/CumulativeParameters.h"
#include "game/scenes/DialogueManager.h"
#include "game/scenes/world/WorldManager.h"
#include "game/tables/TableContainer.h"
#include "game/ui/PlayUIManager.h"
#include "game/ui/UIGridList.h"
#include "game/ui/UIManagedItem.h"
#include "game/ui/UIPanelKit.h"
#include "game/ui/UIPriceButton.h"
#include "game/ui/UIStyle.h"
#include "game/ui/factory/UIFactoryScrollerController.h"

#include "engine/core/SpawnBatch.h"
#include "engine/log/Log.h"
#include "vantor/UI/WidgetFactory.h"

using Vantor::Localization::LocalizationData;
using Vantor::Localization::LocalizationTable;
using Vantor::UI::WidgetFactory;

namespace {

// What the player holds of a material; -1 for a kind no recipe may ask for.
std::int64_t Owned(AppDataManager& data, const Managed::Item& material) {
    // The -1 stands apart from holding none: SetInfoUI refuses the whole recipe on it, while 0 is
    // merely a shortage.
    if (material.code == Managed::Code::Consumables)
        return data.Storages()->Consumables().GetAmount(material.id);
    if (material.code == Managed::Code::AreaProduct)
        return data.Storages()->AreaProduct().GetItemAmount(material.id);
    return -1;
}

// Area products are taken straight from their storage, whose result pair carries success in its
// first value; other kinds go through the general consume call. False means the caller must undo
// the earlier spends.
bool Spend(AppDataManager& data, const Managed::Item& material) {
    if (material.code == Managed::Code::AreaProduct)
        return data.Storages()
            ->AreaProduct()
            .DecreaseAmount(material.id, material.amount, Managed::ConsumeWhere::ItemMaking)
            .first;
    return data.ConsumeManagedItem(material, Managed::ConsumeWhere::ItemMaking);
}

} // namespace

void UIFactoryPopup::Awake() {
    UIPanel::Awake();
    if (UIPriceButton* button = makeButton.Get())
        button->onClick.Subscribe(
            [self = engine::Handle<UIFactoryPopup>(this)](bool available, const Managed::Item& price) {
                // The popup is captured as a handle and tested on each click, so a click arriving
                // after the popup is gone does nothing.
                if (self)
                    self->OnClickBuy(available, price);
            });
    // The event is static, so grid cells and popup share it without holding references to each
    // other.
    BindWhileEnabled(SetInfoUIAction, [this](ItemMaking::Category category, int id) { SetInfoUI(category, id); });
}

// Loads the recipes of all categories once; SetScroller later filters that list without going back
// to the tables.
void UIFactoryPopup::Preload() {
    UIPanel::Preload();
    if (UIFactoryScrollerController* controller = view.Get())
        controller->LoadData();
}

// Starts with no recipe shown: the info card stays hidden until a cell is tapped. The grid is
// filled before the panel opens, so the previous category's rows are not what appears.
void UIFactoryPopup::Open(ItemMaking::Category category, CloseCallback cbClose) {
    if (engine::GameObject* info = InfoUI.Get())
        info->SetActive(false);
    if (UIFactoryScrollerController* controller = view.Get())
        controller->SetScroller(category);
    UIPanel::Open(std::move(cbClose));
    if (DialogueManager* dialogue = DialogueManager::Instance())
        dialogue->TryDialogue(Dialogue::Code::OpenFactoryUI);
}

// Draws the chosen recipe and decides whether the make button may be pressed. It is also the
// refresh after a make, a rollback or a late shortage, so it can run repeatedly for the same
// recipe.
void UIFactoryPopup::SetInfoUI(ItemMaking::Category category, int id) {
    if (engine::GameObject* info = InfoUI.Get())
        info->SetActive(true);
    _ItemMakeid = id;
    _ItemMakeCategory = category;
    // Slots are hidden first because a recipe may use fewer than the one before: going from three
    // materials to one would otherwise leave two old ones visible.
    for (FactoryMaterialCell& slot : UIMaterialCells)
        if (UIManagedItem* item = slot.item.Get())
            item->gameObject().SetActive(false);
    AppDataManager* data = AppDataManager::Instance();
    UIPriceButton* button = makeButton.Get();
    const auto recipe = data != nullptr ? data->Tables()->ItemMaking().GetUnit(category, id) : nullptr;
    // A recipe the factory cannot show can never be made.
    const auto refuse = [button](const char* message) {
        engine::Log::Error(message);
        if (button != nullptr)
            button->SetInteractable(false);
    };
    if (!recipe) {
        refuse("SetInfoUI::Recipe가 없습니다.");
        return;
    }
    // The first limit is the design maximum, the second the slots actually built; the loop below
    // indexes the slots by material position and relies on both.
    if (recipe->materials.size() > static_cast<std::size_t>(MaxMaterials) ||
        recipe->materials.size() > UIMaterialCells.size()) {
        refuse("SetInfoUI::Material의 갯수가 3을 초과합니다.");
        return;
    }
    // A recipe was found, so data cannot be null from here on. The product is looked up among the
    // consumables, the same storage OnClickBuy adds it to.
    const auto product = data->Tables()->Consumables().GetUnit(recipe->item.id);
    if (engine::Text* name = ItemName.Get())
        name->SetText(product ? product->localName.GetLocalizedString() : std::string());
    if (button != nullptr)
        button->SetItem(recipe->cost.code, recipe->cost.id, recipe->cost.amount);
    if (recipe->materials.empty()) {
        // Only the cost decides, through the price button's own check.
        if (button != nullptr)
            button->SetInteractable(true);
        return;
    }
    bool allEnough = true;
    for (std::size_t i = 0; i < recipe->materials.size(); ++i) {
        const Managed::Item& material = recipe->materials[i];
        FactoryMaterialCell& slot = UIMaterialCells[i];
        UIManagedItem* item = slot.item.Get();
        const std::int64_t owned = Owned(*data, material);
        if (owned < 0) {
            refuse("SetInfoUI::Material의 Code가 구현되어있지 않음");
            return;
        }
        if (item != nullptr) {
            item->gameObject().SetActive(true);
            item->SetItem(material);
            item->SetOwnedAndRequired(owned, material.amount);
        }
        // One short material disables the button: holding 4 of 2 and 1 of 3 gives true, then
        // false, so allEnough ends false.
        slot.isEnough = owned >= material.amount;
        allEnough = allEnough && slot.isEnough;
    }
    if (button != nullptr)
        button->SetInteractable(allEnough);
}

// Fishing bait needs a certain staff member and bouquets a valid facility; other categories pass.
// Without player data, or without the world for bouquets, the answer is no.
bool UIFactoryPopup::PassesGate(ItemMaking::Category category) {
    AppDataManager* data = AppDataManager::Instance();
    if (data == nullptr)
        return false;
    switch (category) {
    case ItemMaking::Category::FishingBait:
        return data->Storages()->Staff().ExistStaff(data->GetStaffID(Staff::Code::AQ_Information));
    case ItemMaking::Category::Bouquet: {
        WorldManager* world = WorldManager::Instance();
        const FacilityObject* shed =
            world != nullptr ? world->GetFacility(static_cast<int>(FacilityLayout::Code::FA_Inventory)) : nullptr;
        return shed != nullptr && shed->IsValid();
    }
    default:
        return true;
    }
}

// Checks run in the order gate, inventory room, cost, materials, and the first failure ends the
// call with nothing spent. Past them the cost is taken first, then the materials one by one, and
// the product is added last.
void UIFactoryPopup::OnClickBuy(bool available, const Managed::Item& price) {
    AppDataManager* data = AppDataManager::Instance();
    PlayUIManager* hub = PlayUIManager::Instance();
    if (data == nullptr || hub == nullptr)
        return;
    const auto recipe = data->Tables()->ItemMaking().GetUnit(_ItemMakeCategory, _ItemMakeid);
    if (!recipe)
        return;
    const LocalizationDataTable& texts = data->Tables()->LocalData();
    if (!PassesGate(recipe->category)) {
        hub->OpenNotification(texts.NoHarvesterFacility(), "", "", nullptr);
        return;
    }
    // Room is judged by the net change, since the materials leave as the product arrives: making 5
    // from 2 and 1 needs room for 2. The net may be zero or negative.
    std::int64_t net = recipe->item.amount;
    for (const Managed::Item& material : recipe->materials)
        net -= material.amount;
    if (CumulativeParameters* parameters = CumulativeParameters::Instance();
        parameters != nullptr && parameters->IsOverflowInventory(net)) {
        hub->OpenNotification(texts.InventoryFull(), "", "", nullptr);
        return;
    }
    // The button's own flag is not enough: the held amount is read again at the moment of the
    // click.
    if (!available || data->GetCollectedAmount(price.code, price.id) < price.amount) {
        const ManagedTableUnit* row = data->GetManagedTableUnit(price.code, price.id);
        hub->OpenSimpleNotification(texts.NotEnough(row != nullptr ? row->localName.GetLocalizedString() : ""),
                                    nullptr);
        return;
    }
    // The amounts may have changed since the recipe was shown: nothing is spent unless every material is there.
    for (const Managed::Item& material : recipe->materials)
        if (Owned(*data, material) < material.amount) {
            // Redraws the recipe so the slots show the current amounts and the button is disabled.
            SetInfoUI(_ItemMakeCategory, _ItemMakeid);
            return;
        }
    // A free recipe skips the consume call. A refused cost ends here, before any material is
    // touched, so there is nothing to give back.
    if (price.amount > 0 && !data->ConsumeManagedItem(price, Managed::ConsumeWhere::ItemMaking))
        return;
    // Lists just the materials already taken. If the third of three is refused, the first two and
    // the cost are returned and the third is not.
    std::vector<Managed::Item> spent;
    for (const Managed::Item& material : recipe->materials) {
        if (Spend(*data, material)) {
            spent.push_back(material);
            continue;
        }
        // A refused spend undoes the whole make: what was taken goes back and nothing is made.
        for (const Managed::Item& taken : spent)
            data->GiveBackManagedItem(taken, Managed::CollectHow::ItemMaking);
        if (price.amount > 0)
            data->GiveBackManagedItem(price, Managed::CollectHow::ItemMaking);
        // The rolled-back state is saved too, since the amounts were changed and restored on the
        // way.
        data->Save(false);
        SetInfoUI(_ItemMakeCategory, _ItemMakeid);
        return;
    }
    SetInfoUI(_ItemMakeCategory, _ItemMakeid);
    data->Storages()->Consumables().Increase(recipe->item.id, recipe->item.amount, Managed::CollectHow::ItemMaking);
    // Saved after both the spending and the product, so one save covers the whole make.
    data->Save(false);
    hub->OpenRewardPopup({Managed::Item(Managed::Code::Consumables, recipe->item.id, recipe->item.amount)}, nullptr);
}

std::vector<std::string_view> UIFactoryPopup::TextKeys() {
    return {"Factory/Title", "Factory/Guide", "Factory/Materials", "Factory/Make"};
}

UIFactoryPopup* UIFactoryPopup::Build(engine::GameObject* canvas) {
    const UIStyle& style = UIStyle::Shipped();
    UIFactoryPopup* popup = nullptr;
    {
        // Awake subscribes to makeButton, which is assigned at the end of this block, so it has to
        // run after that point. The batch closes with the block, before the popup is hidden.
        engine::SpawnBatch batch;
        const UIPanelKit::Window window = UIPanelKit::CreateWindow(
            canvas, "FactoryPopup", {1000.0f, 1800.0f}, LocalizationData(LocalizationTable::UI, "Factory/Title"));
        popup = window.root->AddComponent<UIFactoryPopup>();
        UIPanelKit::AttachClose(window, *popup);
        // Body: 880 wide, its top 800 above its centre; the grid above, the chosen recipe below.
        engine::GameObject* page = WidgetFactory::CreateCentred("List", window.body, {880.0f, 820.0f}, {0.0f, 390.0f});
        auto* controller = page->AddComponent<UIFactoryScrollerController>();
        controller->scroller = UIGridList::Create(page, "Scroller", 24.0f, 0);
        popup->view = controller;

        // The guide lies within the area of the info card created next, from -500 to -300 against
        // -790 to -50. It fills that space while no recipe is chosen.
        engine::GameObject* guide =
            WidgetFactory::CreateCentred("Guide", window.body, {880.0f, 200.0f}, {0.0f, -400.0f});
        engine::Text* guideText = WidgetFactory::AddText(*guide, style.textSizes.body, engine::TextAnchor::MiddleCenter,
                                                         style.colors.mutedInk);
        guideText->SetText(LocalizationData(LocalizationTable::UI, "Factory/Guide").GetLocalizedString());

        engine::GameObject* info = WidgetFactory::CreateCentred("Info", window.body, {880.0f, 740.0f}, {0.0f, -420.0f});
        WidgetFactory::AddImage(*info, style.colors.card);
        popup->InfoUI = info;
        engine::GameObject* nameObject =
            WidgetFactory::CreateCentred("ItemName", info, {840.0f, 90.0f}, {0.0f, 310.0f});
        popup->ItemName = WidgetFactory::AddText(*nameObject, style.textSizes.title, engine::TextAnchor::MiddleCenter,
                                                 style.colors.ink);
        engine::GameObject* caption = WidgetFactory::CreateCentred("Materials", info, {840.0f, 60.0f}, {0.0f, 230.0f});
        WidgetFactory::AddText(*caption, style.textSizes.small, engine::TextAnchor::MiddleCenter, style.colors.mutedInk)
            ->SetText(LocalizationData(LocalizationTable::UI, "Factory/Materials").GetLocalizedString());
        for (int i = 0; i < MaxMaterials; ++i) {
            FactoryMaterialCell slot;
            // The centres fall at -280, 0 and 280; with slots 260 wide that leaves gaps of 20.
            slot.item = UIPanelKit::CreateItem(info, "Material " + std::to_string(i), {260.0f, 300.0f},
                                               {-280.0f + 280.0f * i, 40.0f}, UIPanelKit::ItemLayout::Stacked, true);
            popup->UIMaterialCells.push_back(slot);
        }
        const UIPanelKit::PriceRow row = UIPanelKit::CreatePriceRow(
            info, "Make", {600.0f, 130.0f}, {0.0f, -270.0f}, LocalizationData(LocalizationTable::UI, "Factory/Make"));
        UIPanelKit::ShowShortfall(row);
        popup->makeButton = row.price;
    }
    // Hidden only after the batch has closed and all handles are set.
    popup->gameObject().SetActive(false);
    return popup;
}
