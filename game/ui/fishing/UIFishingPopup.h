#pragma once

#include "game/objects/staff/FishingStaff.h"
#include "game/tables/ConsumablesTable.h"
#include "game/ui/fishing/UIFishingScrollerData.h"

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "vantor/Localization/LocalizationData.h"
#include "vantor/Managed/ConsumablesCode.h"
#include "vantor/UI/UIPanel.h"

#include <string>
#include <string_view>

class UIFishingScrollerView;

// The preparation before the fishing game: the player fills a line, a bait and a stone slot from the fishing items
// they own (a bait is required) and starts the game with them and three candidate fish. The picture camera looks at
// the angler meanwhile. The preparation spends nothing: the game takes one of each item when it sets up. Closing
// without a game sends the angler back to its idle or waiting state.
class UIFishingPopup : public Vantor::UI::UIPanel {
public:
    static constexpr std::string_view ClassName = "UIFishingPopup";
    static constexpr int CandidateCount = 3;

    // Authored.
    engine::Handle<UIFishingScrollerView> view;
    engine::Handle<engine::Button> baitBtn;
    engine::Handle<engine::Image> baitBtnIcon;
    engine::Handle<engine::Button> lineBtn;
    engine::Handle<engine::Image> lineBtnIcon;
    engine::Handle<engine::Button> stoneBtn;
    engine::Handle<engine::Image> stoneBtnIcon;
    std::string emptyBtnIcon;
    engine::Handle<engine::Button> startBtn;
    engine::Handle<engine::Text> guideEmptyText;
    Vantor::Localization::LocalizationData guideSelectLocalization;
    Vantor::Localization::LocalizationData guideEmptyLocalization;
    Vantor::Localization::LocalizationData cantPlayLocalization;
    // The camera of the popup's render view: it shows the angler while the popup is open.
    engine::Handle<engine::Camera> renderCamera;

    void Awake() override;
    void OnEnable() override;

    void Preload() override;
    using UIPanel::Open;
    void Open(FishingStaff* fishingStaff, CloseCallback cbClose);
    void Close() override;

    void OnClickSelectBtn(Managed::ConsumablesCode code);
    // With no data, only the slot icons go back to empty.
    void SetItem(const UIFishingScrollerData* data, bool isOn);
    void SetFishingBtn();
    void OpenGameUI();

    const ConsumablesTableUnit* BaitItem() const { return baitItem.get(); }
    const ConsumablesTableUnit* LineItem() const { return lineItem.get(); }
    const ConsumablesTableUnit* StoneItem() const { return stoneItem.get(); }
    bool IsPlaying() const { return isPlaying; }
    FishingStaff* Staff() const;

private:
    ConsumablesTable::Row* SlotOf(Managed::ConsumablesCode code);
    engine::Image* IconOf(Managed::ConsumablesCode code) const;
    void RaiseOutlines();

    engine::Handle<FishingStaff> _fishingStaff;
    ConsumablesTable::Row baitItem;
    ConsumablesTable::Row lineItem;
    ConsumablesTable::Row stoneItem;
    bool isPlaying = false;
};
