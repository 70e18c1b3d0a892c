#pragma once

#include "game/ui/UIManagedItem.h"
#include "game/ui/quest/UIQuestScrollerView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/events/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "vantor/UI/UIPanel.h"
#include "vantor/UI/UIToggleSwitch.h"

#include <string_view>
#include <vector>

// The popup in which the player follows the daily quests and the achievements, one tab each, and claims their
// rewards; the daily tab's bonus pays once every daily quest of the day is cleared. The quests belong to the quest
// service: the popup reads them and asks it to pay.
class UIQuestPopup : public Vantor::UI::UIPanel {
public:
    static constexpr std::string_view ClassName = "UIQuestPopup";

    enum class Category : int {
        None = 0,
        Daily = 1,
        Achievement = 2,
    };
    struct CategoryData {
        Category category = Category::None;
        engine::Handle<UIQuestScrollerView> Tap;
        engine::Handle<Vantor::UI::UIToggleSwitch> uiToggle;
        engine::Handle<engine::GameObject> goNotificationMark;
    };

    // Authored.
    std::vector<CategoryData> categories;
    engine::Handle<UIManagedItem> rewardAllClear;
    engine::Handle<engine::Button> rewardAllClearBtn;
    engine::Handle<engine::GameObject> lockImage;
    engine::Handle<engine::GameObject> rewardedImage;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void Preload() override;
    void Open(CloseCallback cbClose) override;

    void ReloadView();
    void UpdateNotificationMarks();
    void SetRewardUI();
    CategoryData* GetCategory(Category category);
    void OnToggleValueChanged(int id, bool isOn);
    void OnClickClearRewardBtn();

    Category CurrentCategory() const { return _category; }

private:
    Category _category = Category::None;
    engine::EventToken _clearToken = 0;
    engine::EventToken _notificationToken = 0;
};
