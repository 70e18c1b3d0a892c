/*
 * Fills the three item slots and hands them to the fishing game. A slot button shows that kind's
 * items in the grid; a grid cell reports a choice through UpdateFishingItemEvent, which lands in
 * SetItem, and this stores the row, changes the icon, tells the cells what is chosen and enables
 * the start button once there is bait. OpenGameUI collects the candidates and items, opens the
 * game and closes the popup. The isPlaying flag tells Close whether the angler is going into a
 * game or has to leave fishing.
 */
#include "game/ui/fishing/UIFishingPopup.h"

#include "game/data/AppDataManager.h"
#include "game/data/StorageContainer.h"
#include "game/scenes/FishingManager.h"
#include "game/ui/PlayUIManager.h"
#include "game/ui/UIFishingGamePopupTypes.h"
#include "game/ui/fishing/UIFishingScrollerCell.h"
#include "game/ui/fishing/UIFishingScrollerView.h"

#include "engine/core/Transform.h"

using Code = Managed::ConsumablesCode;

void UIFishingPopup::Awake() {
    UIPanel::Awake();
    // The click handlers test this handle first, so they do nothing once the popup is destroyed.
    engine::Handle<UIFishingPopup> self(this);
    const auto bind = [self](const engine::Handle<engine::Button>& button, Code code) {
        if (engine::Button* got = button.Get())
            got->onClick.Subscribe([self, code] {
                if (self)
                    self->OnClickSelectBtn(code);
            });
    };
    bind(lineBtn, Code::FishingLine);
    bind(baitBtn, Code::FishingBait);
    bind(stoneBtn, Code::FishingStone);
    if (engine::Button* start = startBtn.Get())
        start->onClick.Subscribe([self] {
            if (self)
                self->OpenGameUI();
        });
    BindWhileEnabled(UIFishingScrollerCell::UpdateFishingItemEvent,
                     [this](const UIFishingScrollerData& data, bool isOn) { SetItem(&data, isOn); });
}

void UIFishingPopup::OnEnable() {
    // A flag left over from the last game would make Close skip ExitFishing.
    isPlaying = false;
}

void UIFishingPopup::Preload() {
    UIPanel::Preload();
    if (UIFishingScrollerView* grid = view.Get())
        grid->Preload();
}

FishingStaff* UIFishingPopup::Staff() const {
    return _fishingStaff.Get();
}

void UIFishingPopup::Open(FishingStaff* fishingStaff, CloseCallback cbClose) {
    UIPanel::Open(std::move(cbClose));
    _fishingStaff = engine::Handle<FishingStaff>(fishingStaff);
    if (engine::Camera* camera = renderCamera.Get(); camera != nullptr && fishingStaff != nullptr) {
        const Vantor::CameraUtility::CameraSettings& settings = fishingStaff->FocusCameraSettings();
        camera->transform().SetPosition(settings.position);
        camera->SetOrthographicSize(settings.depth);
    }
    if (engine::Text* guide = guideEmptyText.Get()) {
        guide->SetText(guideSelectLocalization.GetLocalizedString());
        guide->gameObject().SetActive(true);
    }
    // SetItem with null does not touch the slots, so they are emptied here first; SetFishingBtn
    // then finds no bait and turns the start button off.
    baitItem.reset();
    lineItem.reset();
    stoneItem.reset();
    SetItem(nullptr, false);
    SetFishingBtn();
}

void UIFishingPopup::Close() {
    // A close while the panel is moving or hidden is dropped, and the angler stays assigned.
    if (!gameObject().activeInHierarchy() || IsOnMoving())
        return;
    UIPanel::Close();
    // Taken out before the handle is cleared, since ExitFishing is called on it afterwards.
    FishingStaff* staff = _fishingStaff.Get();
    _fishingStaff = {};
    if (!isPlaying && staff != nullptr)
        staff->ExitFishing();
}

void UIFishingPopup::OnClickSelectBtn(Code code) {
    AppDataManager* data = AppDataManager::Instance();
    const bool owned =
        data != nullptr && data->Storages() != nullptr && data->Storages()->Consumables().IsHaveCategoryItem(code);
    if (engine::Text* guide = guideEmptyText.Get()) {
        // The text changes only when nothing of this kind is owned; otherwise the guide is hidden,
        // whatever it said before.
        if (!owned)
            guide->SetText(guideEmptyLocalization.GetLocalizedString());
        guide->gameObject().SetActive(!owned);
    }
    if (UIFishingScrollerView* grid = view.Get())
        grid->Show(code);
    // The grid has just been asked for another kind, so its cells need to hear again which items
    // are chosen.
    RaiseOutlines();
}

ConsumablesTable::Row* UIFishingPopup::SlotOf(Code code) {
    switch (code) {
    case Code::FishingLine:
        return &lineItem;
    case Code::FishingBait:
        return &baitItem;
    case Code::FishingStone:
        return &stoneItem;
    default:
        return nullptr;
    }
}

engine::Image* UIFishingPopup::IconOf(Code code) const {
    switch (code) {
    case Code::FishingLine:
        return lineBtnIcon.Get();
    case Code::FishingBait:
        return baitBtnIcon.Get();
    case Code::FishingStone:
        return stoneBtnIcon.Get();
    default:
        return nullptr;
    }
}

void UIFishingPopup::SetItem(const UIFishingScrollerData* data, bool isOn) {
    if (data == nullptr || !data->tbUnit) {
        for (Code code : {Code::FishingLine, Code::FishingBait, Code::FishingStone})
            if (engine::Image* icon = IconOf(code))
                icon->SetSprite(emptyBtnIcon);
        return;
    }
    const Code code = data->tbUnit->consumablesCode;
    ConsumablesTable::Row* slot = SlotOf(code);
    // A kind without a slot is ignored: no icon, outline or button changes.
    if (slot == nullptr)
        return;
    if (isOn)
        *slot = data->tbUnit;
    else
        slot->reset();
    if (engine::Image* icon = IconOf(code))
        icon->SetSprite(isOn ? data->tbUnit->icon : emptyBtnIcon);
    RaiseOutlines();
    SetFishingBtn();
}

void UIFishingPopup::RaiseOutlines() {
    UIFishingScrollerCell::SetOutlineAction.Invoke(baitItem.get(), lineItem.get(), stoneItem.get());
}

void UIFishingPopup::SetFishingBtn() {
    if (engine::Button* start = startBtn.Get())
        start->SetInteractable(baitItem != nullptr);
}

void UIFishingPopup::OpenGameUI() {
    PlayUIManager* hub = PlayUIManager::Instance();
    FishingManager* fishing = FishingManager::Instance();
    if (fishing == nullptr || fishing->GetCatchableFishAmount() <= 0) {
        if (hub != nullptr)
            hub->OpenNotification(cantPlayLocalization.GetLocalizedString(), "", "", nullptr);
        return;
    }
    if (!baitItem)
        return;
    UIFishingGamePopupTypes::GameParameter parameter;
    parameter.resultItems = fishing->GetFishingResultsCandidate(CandidateCount, baitItem->id);
    // The order is bait, line, stone; an empty slot gives a null entry.
    parameter.usedItems = {baitItem.get(), lineItem.get(), stoneItem.get()};
    // The angler is passed on before Close clears the handle.
    if (hub != nullptr)
        hub->OpenMiniGamePopup(_fishingStaff.Get(), parameter, nullptr);
    OnClickSelectBtn(Code::FishingBait);
    // Set before Close, which would otherwise send the angler out of fishing as the game begins.
    isPlaying = true;
    Close();
}
