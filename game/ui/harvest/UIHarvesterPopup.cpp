/*
 * Lets the player choose a crop for one harvester, shows what it yields, how long it takes and
 * what it costs, and starts it once paid. Open resets the choice and fills the list for the
 * facility; a tapped cell sends its id through SetInfoUIAction, which leads to SetInfoUI; the
 * price button then leads to OnClickBuy. The chosen id and grade are the state that links these
 * steps, and an id of 0 means that nothing is chosen. Build creates the window and fills the
 * handles the other methods use.
 */
#include "game/ui/harvest/UIHarvesterPopup.h"

#include "game/data/AppDataManager.h"
#include "game/data/StorageContainer.h"
#include "game/objects/farm/HarvestObject.h"
#include "game/scenes/DialogueManager.h"
#include "game/scenes/world/WorldManager.h"
#include "game/tables/TableContainer.h"
#include "game/tables/shared/UIItemPanelTypes.h"
#include "game/ui/PlayUIManager.h"
#include "game/ui/UIGridList.h"
#include "game/ui/UIPanelKit.h"
#include "game/ui/UIPriceButton.h"
#include "game/ui/UIStyle.h"
#include "game/ui/harvest/UIHarvesterScrollerController.h"

#include "engine/core/SpawnBatch.h"
#include "engine/log/Format.h"
#include "vantor/UI/WidgetFactory.h"

#include <sstream>

using Vantor::Localization::LocalizationData;
using Vantor::Localization::LocalizationTable;
using Vantor::UI::WidgetFactory;

void UIHarvesterPopup::Awake() {
    UIPanel::Awake();
    // The button subscriptions hold a handle instead of the bare pointer, so a click after the
    // popup is gone is ignored.
    engine::Handle<UIHarvesterPopup> self(this);
    if (UIPriceButton* button = harvestButton.Get())
        button->onClick.Subscribe([self](bool available, const Managed::Item& price) {
            if (self)
                self->OnClickBuy(available, price);
        });
    if (engine::Button* shop = ShopButton.Get())
        shop->onClick.Subscribe([self] {
            if (self)
                self->OnClickShop();
        });
    // The cells invoke this same action on a tap, so the popup needs no link to any single cell.
    BindWhileEnabled(SetInfoUIAction, [this](int id) { SetInfoUI(id); });
}

void UIHarvesterPopup::Preload() {
    UIPanel::Preload();
    if (UIHarvesterScrollerController* controller = view.Get())
        controller->LoadData();
}

// Brings the popup to its unchosen state before the base class opens it: guide shown, details
// hidden, button off. The code is kept because OnClickBuy uses it to find the harvester in the
// world again.
void UIHarvesterPopup::Open(int harvesterFacilityID, FacilityLayout::Code code, CloseCallback cbClose) {
    if (engine::Text* guide = guideText.Get())
        guide->gameObject().SetActive(true);
    if (engine::GameObject* info = infoUI.Get())
        info->SetActive(false);
    _code = code;
    // Nothing is chosen in this opening yet: the button would plant the last opening's crop.
    _harvestID = 0;
    if (UIPriceButton* button = harvestButton.Get())
        button->SetInteractable(false);
    // Without a view nothing counts as offered, so the guide says that no crop can be harvested
    // instead of asking for a choice.
    const int offered = view ? view->SetScroller(harvesterFacilityID) : 0;
    if (engine::Text* guide = guideText.Get())
        guide->SetText(offered <= 0 ? guideCantHarvestLocalization.GetLocalizedString()
                                    : guideChooseHarvestLocalization.GetLocalizedString());
    UIPanel::Open(std::move(cbClose));
    if (DialogueManager* dialogue = DialogueManager::Instance())
        dialogue->TryDialogue(Dialogue::Code::OpenHarvestUI);
}

// Default stream formatting drops needless zeros: 3.0 gives "3" and 2.5 gives "2.5". It keeps six
// significant digits, so a value of a million or more turns to exponent form.
std::string UIHarvesterPopup::NumberText(float value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

// With the fallback units, 45 gives "45s", 120 gives "2min" and 90 gives "1min 30s". Minutes are
// the largest unit, so 7200 reads "120min".
std::string UIHarvesterPopup::TimeText(int seconds) {
    AppDataManager* data = AppDataManager::Instance();
    const std::string second = data != nullptr ? data->Tables()->LocalData().Second() : std::string("s");
    const std::string minute = data != nullptr ? data->Tables()->LocalData().Minute() : std::string("min");
    if (seconds < 60)
        return engine::Format("{0}{1}", seconds, second);
    if (seconds % 60 == 0)
        return engine::Format("{0}{1}", seconds / 60, minute);
    return engine::Format("{0}{1} ", seconds / 60, minute) + engine::Format("{0}{1}", seconds % 60, second);
}

// Fills the details for a chosen crop. It needs the crop's table row, its entry in the player's
// storage and the data of the grade held there; if one is missing the button goes off and the rest
// stays as it was.
void UIHarvesterPopup::SetInfoUI(int harvestID) {
    AppDataManager* data = AppDataManager::Instance();
    if (data == nullptr)
        return;
    const auto product = data->Tables()->AreaProduct().GetUnit(harvestID);
    const AreaProductStorage::AreaProductData* held = data->Storages()->AreaProduct().GetItem(harvestID);
    const AreaProduct::Grade* grade = product && held != nullptr ? product->GetGradeData(held->grade) : nullptr;
    UIPriceButton* button = harvestButton.Get();
    if (grade == nullptr) {
        if (button != nullptr)
            button->SetInteractable(false);
        return;
    }
    if (engine::GameObject* info = infoUI.Get())
        info->SetActive(true);
    // Set only once the grade data was found, so OnClickBuy starts the crop with the same grade
    // whose values are on display.
    _harvestID = harvestID;
    _grade = held->grade;
    // Each parameter may be absent from the grade: output and time then read as 0, and the price
    // falls back to a default item.
    const AreaProduct::Parameter* output = grade->GetParameter(AreaProduct::Parameter::Code::Output);
    const AreaProduct::Parameter* time = grade->GetParameter(AreaProduct::Parameter::Code::RequiredTime);
    const AreaProduct::Parameter* cost = grade->GetParameter(AreaProduct::Parameter::Code::Cost);
    if (engine::Text* text = outputText.Get())
        text->SetText(product->localName.GetLocalizedString() + " X " +
                      NumberText(output != nullptr ? output->value : 0.0f));
    // The cast drops fractions of a second: 90.9 is shown as 90 seconds.
    if (engine::Text* text = requiredTimeText.Get())
        text->SetText(requiredTimeLocalization.GetLocalizedString() + " : " +
                      TimeText(static_cast<int>(time != nullptr ? time->value : 0.0f)));
    if (engine::Image* image = icon.Get())
        image->SetSprite(product->icon);
    // The guide and the details share the lower part of the body, so the first valid choice swaps
    // one for the other until the next Open.
    if (engine::Text* guide = guideText.Get())
        guide->gameObject().SetActive(false);
    if (button != nullptr) {
        const Managed::Item price = cost != nullptr ? cost->item : Managed::Item{};
        button->SetItem(price.code, price.id, price.amount);
        button->SetInteractable(true);
    }
}

// Leads to the farm products of the item panel and closes this popup, which happens even when
// there is no hub to open the panel.
void UIHarvesterPopup::OnClickShop() {
    if (PlayUIManager* hub = PlayUIManager::Instance())
        hub->OpenItem(static_cast<int>(UIItemPanelTypes::Category::Product), static_cast<int>(Managed::AreaCode::Farm),
                      0, nullptr);
    Close();
}

// The price comes from the button, as SetInfoUI gave it, together with whether the player can pay
// it. The steps run from checks to payment to start, and the popup closes only after a start.
void UIHarvesterPopup::OnClickBuy(bool available, const Managed::Item& price) {
    AppDataManager* data = AppDataManager::Instance();
    PlayUIManager* hub = PlayUIManager::Instance();
    if (data == nullptr || hub == nullptr || _harvestID == 0)
        return;
    // A shortfall names the missing item in a notice and leaves the popup open, so another crop
    // can still be chosen. An item without a table row gives an empty name.
    if (!available) {
        const ManagedTableUnit* row = data->GetManagedTableUnit(price.code, price.id);
        hub->OpenSimpleNotification(
            data->Tables()->LocalData().NotEnough(row != nullptr ? row->localName.GetLocalizedString() : ""), nullptr);
        return;
    }
    // The harvester is looked up before the payment, so nothing is consumed when the facility is
    // gone or is of another kind.
    WorldManager* world = WorldManager::Instance();
    auto* harvester =
        world != nullptr ? dynamic_cast<HarvestObject*>(world->GetFacility(static_cast<int>(_code))) : nullptr;
    if (harvester == nullptr)
        return;
    // A price without a code or with an amount of 0 or less skips the payment and the crop starts
    // for free. Otherwise a failed payment ends here, with nothing started.
    if (price.code != Managed::Code::None && price.amount > 0 &&
        !data->ConsumeManagedItem(price, Managed::ConsumeWhere::ItemMaking))
        return;
    harvester->OnClickHarvestStart(_harvestID, _grade);
    Close();
}

// Each key that Build uses, the guide and time texts included; a new text in the window needs its
// key here.
std::vector<std::string_view> UIHarvesterPopup::TextKeys() {
    return {"Harvest/Title",      "Harvest/Time",  "Harvest/Guide/Choose",
            "Harvest/Guide/None", "Harvest/Start", "Harvest/Shop"};
}

UIHarvesterPopup* UIHarvesterPopup::Build(engine::GameObject* canvas) {
    const UIStyle& style = UIStyle::Shipped();
    // Declared outside the block because the batch must end before the popup is hidden, while the
    // pointer is still needed afterwards.
    UIHarvesterPopup* popup = nullptr;
    {
        engine::SpawnBatch batch;
        const UIPanelKit::Window window = UIPanelKit::CreateWindow(
            canvas, "HarvestPopup", {1000.0f, 1600.0f}, LocalizationData(LocalizationTable::UI, "Harvest/Title"));
        popup = window.root->AddComponent<UIHarvesterPopup>();
        UIPanelKit::AttachClose(window, *popup);
        // Body: 880 wide, its top 700 above its centre; the grid above, the chosen crop below.
        engine::GameObject* page = WidgetFactory::CreateCentred("List", window.body, {880.0f, 660.0f}, {0.0f, 370.0f});
        // The grid is handed to the controller and the controller to the popup, so Open reaches
        // the list only through the view.
        auto* controller = page->AddComponent<UIHarvesterScrollerController>();
        controller->scroller = UIGridList::Create(page, "Scroller", 24.0f, 0);
        popup->view = controller;

        // The guide spans -150 to -350 and thus lies inside the area of the details, which span 0
        // to -560. The list above ends at 40.
        engine::GameObject* guide =
            WidgetFactory::CreateCentred("Guide", window.body, {880.0f, 200.0f}, {0.0f, -250.0f});
        popup->guideText = WidgetFactory::AddText(*guide, style.textSizes.body, engine::TextAnchor::MiddleCenter,
                                                  style.colors.mutedInk);

        engine::GameObject* info = WidgetFactory::CreateCentred("Info", window.body, {880.0f, 560.0f}, {0.0f, -280.0f});
        WidgetFactory::AddImage(*info, style.colors.card);
        popup->infoUI = info;
        // Positions in here count from the centre of the details, 440 to each side: the icon
        // covers -400 to -200 and both texts -150 to 410.
        engine::GameObject* iconObject =
            WidgetFactory::CreateCentred("Icon", info, {200.0f, 200.0f}, {-300.0f, 120.0f});
        popup->icon = WidgetFactory::AddImage(*iconObject, engine::Color{1.0f, 1.0f, 1.0f, 1.0f});
        popup->icon->SetPreserveAspect(true);
        engine::GameObject* output = WidgetFactory::CreateCentred("Output", info, {560.0f, 90.0f}, {130.0f, 170.0f});
        popup->outputText =
            WidgetFactory::AddText(*output, style.textSizes.body, engine::TextAnchor::MiddleLeft, style.colors.ink);
        engine::GameObject* time = WidgetFactory::CreateCentred("RequiredTime", info, {560.0f, 90.0f}, {130.0f, 70.0f});
        popup->requiredTimeText =
            WidgetFactory::AddText(*time, style.textSizes.body, engine::TextAnchor::MiddleLeft, style.colors.ink);
        const UIPanelKit::PriceRow row =
            UIPanelKit::CreatePriceRow(info, "Harvest", {560.0f, 130.0f}, {0.0f, -150.0f},
                                       LocalizationData(LocalizationTable::UI, "Harvest/Start"));
        UIPanelKit::ShowShortfall(row);
        popup->harvestButton = row.price;
        // A child of the body, not of the details, so the shop can be reached before a crop is
        // chosen. It spans -585 to -695, just under the details.
        popup->ShopButton = UIPanelKit::CreateButton(window.body, "Shop", {400.0f, 110.0f}, {0.0f, -640.0f},
                                                     LocalizationData(LocalizationTable::UI, "Harvest/Shop"),
                                                     UIPanelKit::ButtonKind::Second);
        // These are kept as keys and turned into text when Open or SetInfoUI shows them.
        popup->requiredTimeLocalization = LocalizationData(LocalizationTable::UI, "Harvest/Time");
        popup->guideCantHarvestLocalization = LocalizationData(LocalizationTable::UI, "Harvest/Guide/None");
        popup->guideChooseHarvestLocalization = LocalizationData(LocalizationTable::UI, "Harvest/Guide/Choose");
    }
    // Hidden only after the batch has ended, with each handle above already filled.
    popup->gameObject().SetActive(false);
    return popup;
}
