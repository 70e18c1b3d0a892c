/*
 * Lets the player mark fish and move them from the inventory into the aquarium's tank. While the
 * popup is enabled, two callbacks link it to the list: one adds or removes a mark in
 * _usedFishList, the other tells whether an id is marked. Submitting checks the tank's room for
 * all marks together, then records, spawns and deducts one fish per mark before closing. Build
 * assembles the window in code and connects popup, view, controller and grid.
 */
#include "game/ui/aquarium/UIAquariumDisplayPopup.h"

#include "game/data/AppDataManager.h"
#include "game/data/StorageContainer.h"
#include "game/data/settings/AppSettingContainer.h"
#include "game/objects/aquarium/FishInTank.h"
#include "game/scenes/LoadedObjectManager.h"
#include "game/tables/TableContainer.h"
#include "game/ui/PlayUIManager.h"
#include "game/ui/UIGridList.h"
#include "game/ui/UILocalizedText.h"
#include "game/ui/UIPanelKit.h"
#include "game/ui/UIStyle.h"
#include "game/ui/aquarium/UIAquariumDisplayScrollerController.h"
#include "game/ui/aquarium/UIAquariumDisplayScrollerView.h"

#include "engine/core/SpawnBatch.h"
#include "engine/log/Format.h"
#include "vantor/UI/WidgetFactory.h"

#include <algorithm>

using Vantor::Localization::LocalizationData;
using Vantor::Localization::LocalizationTable;
using Vantor::UI::WidgetFactory;

namespace {

LocalizationData UI(const char* key) {
    return LocalizationData(LocalizationTable::UI, key);
}

// Returns the manager only when both tables and storages exist, so callers need a single null
// check before using either.
AppDataManager* ReadyData() {
    AppDataManager* data = AppDataManager::Instance();
    return data != nullptr && data->Tables() != nullptr && data->Storages() != nullptr ? data : nullptr;
}

// Missing settings give 0, which makes the submit check refuse any marked fish.
int MaxFish() {
    AppDataManager* data = AppDataManager::Instance();
    return data != nullptr && data->Settings() != nullptr ? data->Settings()->Play().fishTank.maxFish : 0;
}

} // namespace

void UIAquariumDisplayPopup::Awake() {
    UIPanel::Awake();
    if (engine::Button* button = submitBtn.Get())
        button->onClick.Subscribe([self = engine::Handle<UIAquariumDisplayPopup>(this)] {
            if (self)
                self->OnClickSubmitBtn();
        });
}

void UIAquariumDisplayPopup::OnEnable() {
    // Both callbacks capture this, so they are set on enabling and cleared in OnDisable; outside
    // that span they are empty and must be checked before a call.
    UpdateDisplayFishListAction = [this](int id, bool isOn) { UpdateFishList(id, isOn); };
    SetCellsOutlineAction = [this](int id, const std::function<void(bool)>& isContain) {
        SetFishOutline(id, isContain);
    };
    // No fish is marked yet; UpdateFishList switches the button on with the first mark.
    if (engine::Button* button = submitBtn.Get())
        button->SetInteractable(false);
}

void UIAquariumDisplayPopup::OnDisable() {
    UpdateDisplayFishListAction = nullptr;
    SetCellsOutlineAction = nullptr;
    // Marks do not outlive the popup's showing, so the next opening starts with none.
    _usedFishList.clear();
}

void UIAquariumDisplayPopup::Preload() {
    UIPanel::Preload();
    if (UIAquariumDisplayScrollerView* list = view.Get())
        list->Preload();
}

void UIAquariumDisplayPopup::Open(CloseCallback cbClose) {
    UIPanel::Open(std::move(cbClose));
    ShowTankCount();
    if (UIAquariumDisplayScrollerView* list = view.Get())
        list->Show(Managed::AreaCode::Aquarium, 0);
}

void UIAquariumDisplayPopup::ShowTankCount() {
    engine::Text* text = tankText.Get();
    AppDataManager* data = ReadyData();
    if (text == nullptr || data == nullptr)
        return;
    text->SetText(engine::Format("{0} / {1}", data->Storages()->World().GetFishInTankCount(), MaxFish()));
}

// Each switch-on appends one entry without looking for an earlier one, and a switch-off removes a
// single match, so the calls have to come in pairs. Switching off an id that is not marked changes
// nothing. The button then follows whether any mark is left.
void UIAquariumDisplayPopup::UpdateFishList(int id, bool isOn) {
    if (isOn) {
        _usedFishList.push_back(id);
    } else if (auto it = std::find(_usedFishList.begin(), _usedFishList.end(), id); it != _usedFishList.end()) {
        _usedFishList.erase(it);
    }
    if (engine::Button* button = submitBtn.Get())
        button->SetInteractable(!_usedFishList.empty());
}

// The answer goes back through the callback, true when the id is marked; an empty callback is
// skipped.
void UIAquariumDisplayPopup::SetFishOutline(int id, const std::function<void(bool)>& isContain) const {
    if (isContain)
        isContain(std::find(_usedFishList.begin(), _usedFishList.end(), id) != _usedFishList.end());
}

// Reads the FishLife parameter of the product's grade 0 and drops its fraction. A missing row,
// grade or parameter ends the chain with 0.
int UIAquariumDisplayPopup::FishLife(int areaProductID) {
    AppDataManager* data = ReadyData();
    if (data == nullptr)
        return 0;
    const auto row = data->Tables()->AreaProduct().GetUnit(areaProductID);
    const AreaProduct::Grade* grade = row != nullptr ? row->GetGradeData(0) : nullptr;
    const AreaProduct::Parameter* life =
        grade != nullptr ? grade->GetParameter(AreaProduct::Parameter::Code::FishLife) : nullptr;
    return life != nullptr ? static_cast<int>(life->value) : 0;
}

void UIAquariumDisplayPopup::OnClickSubmitBtn() {
    AppDataManager* data = ReadyData();
    if (data == nullptr)
        return;
    WorldStorage& world = data->Storages()->World();
    // All or nothing: with a maximum of 10 and 8 fish in the tank, 2 marks pass because 10 < 10 is
    // false, while 3 give 10 < 11 and are all refused. The popup then stays open with its marks,
    // so the player can remove some.
    if (MaxFish() < world.GetFishInTankCount() + static_cast<int>(_usedFishList.size())) {
        if (PlayUIManager* hub = PlayUIManager::Instance())
            hub->OpenNotification(localCantDisplay.GetLocalizedString(), "", "", nullptr);
        return;
    }
    if (_usedFishList.empty())
        return;
    LoadedObjectManager* spawner = LoadedObjectManager::Instance();
    // A copy: closing empties the list, and a storage event could reach a cell meanwhile.
    const std::vector<int> marked = _usedFishList;
    for (int id : marked) {
        // The record comes first, since the spawned fish needs the id it returns to be tied to its
        // stored entry.
        const int dataID = world.AddFishInTank(id, FishLife(id));
        const engine::Vector2 point = FishInTank::RandomTankPoint();
        // Without a spawner the fish is still recorded and deducted; only its object in the scene
        // is left out.
        if (spawner != nullptr)
            spawner->SpawnFishInTank(id, dataID, {point.x, point.y, 0.0f});
        // One piece per mark, taken after the tank has its record.
        data->Storages()->AreaProduct().DecreaseAmount(id, 1, Managed::ConsumeWhere::AquariumDisplay);
    }
    Close();
}

std::vector<std::string_view> UIAquariumDisplayPopup::TextKeys() {
    return {"Aquarium/Display/Title",  "Aquarium/Display/Hint",     "Aquarium/Display/Tank",
            "Aquarium/Display/Submit", "Aquarium/Display/NoAmount", "Aquarium/Display/CantDisplay"};
}

UIAquariumDisplayPopup* UIAquariumDisplayPopup::Build(engine::GameObject* canvas) {
    const UIStyle& style = UIStyle::Shipped();
    // The batch lasts until the function returns, so the fields below are filled and the root is
    // deactivated while it is still open.
    engine::SpawnBatch batch;
    const UIPanelKit::Window window =
        UIPanelKit::CreateWindow(canvas, "AquariumDisplayPopup", {1000.0f, 1800.0f}, UI("Aquarium/Display/Title"));
    auto* popup = window.root->AddComponent<UIAquariumDisplayPopup>();
    UIPanelKit::AttachClose(window, *popup);

    // Body: 880 wide, its top 800 above its centre: the hint, the tank's count, the grid, then the submit button.
    engine::GameObject* hint = WidgetFactory::CreateCentred("Hint", window.body, {880.0f, 110.0f}, {0.0f, 740.0f});
    engine::Text* hintText =
        WidgetFactory::AddText(*hint, style.textSizes.small, engine::TextAnchor::MiddleCenter, style.colors.mutedInk);
    hintText->SetResizeTextForBestFit(true);
    hintText->SetResizeTextMinSize(32);
    hintText->SetResizeTextMaxSize(style.textSizes.small);
    UILocalizedText::Attach(*hintText, "Aquarium/Display/Hint");

    // The caption spans -430 to 90 aligned right and the count 120 to 440 aligned left, so the two
    // meet around a gap of 30 and read as one line.
    engine::GameObject* tankRow = WidgetFactory::CreateCentred("Tank", window.body, {880.0f, 80.0f}, {0.0f, 640.0f});
    engine::GameObject* caption = WidgetFactory::CreateCentred("Caption", tankRow, {520.0f, 80.0f}, {-170.0f, 0.0f});
    engine::Text* captionText =
        WidgetFactory::AddText(*caption, style.textSizes.body, engine::TextAnchor::MiddleRight, style.colors.ink);
    captionText->SetResizeTextForBestFit(true);
    captionText->SetResizeTextMinSize(32);
    captionText->SetResizeTextMaxSize(style.textSizes.body);
    UILocalizedText::Attach(*captionText, "Aquarium/Display/Tank");
    engine::GameObject* count = WidgetFactory::CreateCentred("Count", tankRow, {320.0f, 80.0f}, {280.0f, 0.0f});
    popup->tankText =
        WidgetFactory::AddText(*count, style.textSizes.number, engine::TextAnchor::MiddleLeft, style.colors.ink);
    popup->tankText->SetFontStyle(engine::FontStyle::Bold);

    // Spans 550 down to -570: 50 below the tank row's lower edge at 600, and clear of the submit
    // button centred at -700.
    engine::GameObject* page = WidgetFactory::CreateCentred("List", window.body, {880.0f, 1120.0f}, {0.0f, -10.0f});
    auto* controller = page->AddComponent<UIAquariumDisplayScrollerController>();
    controller->scroller = UIGridList::Create(page, "Scroller", 24.0f, 0);
    controller->localNoAmount = UI("Aquarium/Display/NoAmount");
    // Laid over the middle of the list as a sibling created after it; with its raycast off,
    // touches pass through to the grid.
    engine::GameObject* empty = WidgetFactory::CreateCentred("Empty", window.body, {880.0f, 200.0f}, {0.0f, 0.0f});
    engine::Text* emptyText =
        WidgetFactory::AddText(*empty, style.textSizes.body, engine::TextAnchor::MiddleCenter, style.colors.mutedInk);
    emptyText->SetRaycastTarget(false);
    controller->emptyText = emptyText;
    // The view shares the page with the controller and reaches the grid through it; the popup
    // itself holds only the view.
    auto* listView = page->AddComponent<UIAquariumDisplayScrollerView>();
    listView->uiAquariumDisplayScrollerController = controller;
    popup->view = listView;

    popup->submitBtn = UIPanelKit::CreateButton(window.body, "Submit",
                                                {style.margins.buttonWidth + 120.0f, style.margins.buttonHeight},
                                                {0.0f, -700.0f}, UI("Aquarium/Display/Submit"));
    popup->localCantDisplay = UI("Aquarium/Display/CantDisplay");
    // Built hidden; the fields are complete by now, so the popup can be opened later without
    // further wiring.
    window.root->SetActive(false);
    return popup;
}
