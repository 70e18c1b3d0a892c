#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "vantor/Localization/LocalizationData.h"
#include "vantor/UI/UIPanel.h"

#include <functional>
#include <string_view>
#include <vector>

class UIAquariumDisplayScrollerView;

// Puts caught fish on display: the aquarium fish the player holds, of which the player marks some kinds; the submit
// puts one fish of each marked kind into the tank, in the order marked, with its kind's life, and takes it from the
// stock. A choice that would overflow the tank is refused as a whole with a notice. The cells reach the shown popup
// through the two static delegates, set only while it is enabled.
class UIAquariumDisplayPopup : public Vantor::UI::UIPanel {
public:
    static constexpr std::string_view ClassName = "UIAquariumDisplayPopup";

    using UpdateDisplayFishList = std::function<void(int id, bool isOn)>;
    using SetCellsOutline = std::function<void(int id, const std::function<void(bool isContain)>& isContain)>;
    static inline UpdateDisplayFishList UpdateDisplayFishListAction;
    static inline SetCellsOutline SetCellsOutlineAction;

    // Authored.
    engine::Handle<UIAquariumDisplayScrollerView> view;
    engine::Handle<engine::Button> submitBtn;
    // "In the tank: 3 / 10", refreshed at every opening.
    engine::Handle<engine::Text> tankText;
    Vantor::Localization::LocalizationData localCantDisplay;

    const std::vector<int>& UsedFishList() const { return _usedFishList; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Preload() override;
    void Open(CloseCallback cbClose) override;

    void OnClickSubmitBtn();
    void UpdateFishList(int id, bool isOn);
    void SetFishOutline(int id, const std::function<void(bool)>& isContain) const;

    // The life a fish of that kind starts with in the tank: its first grade's fish life, truncated; 0 without one.
    static int FishLife(int areaProductID);

    static std::vector<std::string_view> TextKeys();
    // The popup under `canvas`, hidden.
    static UIAquariumDisplayPopup* Build(engine::GameObject* canvas);

private:
    void ShowTankCount();

    std::vector<int> _usedFishList;
};
