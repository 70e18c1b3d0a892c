#pragma once

#include "game/ui/UICollectionPanelTypes.h"

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "vantor/UI/UIPanel.h"

#include <string_view>
#include <vector>

class UICollectionScrollerView;

// The collection book: every visitor and every animal of the game in two tabs, each a grid of cards; the tabs carry
// the marks of new animals and of visitors with something unseen. A card opens the entry's collection card.
class UICollectionPanel : public Vantor::UI::UIPanel, public UICollectionPanelTypes {
public:
    static constexpr std::string_view ClassName = "UICollectionPanel";

    struct CategoryData {
        Category category = Category::None;
        engine::Handle<engine::Toggle> uiToggle;
        // May be absent.
        engine::Handle<engine::GameObject> goNotificationMark;
    };

    engine::Handle<UICollectionScrollerView> view;
    engine::Handle<engine::ToggleGroup> toggleGroup;
    std::vector<CategoryData> categories;

    void Awake() override;
    void Preload() override;
    using UIPanel::Open;
    // Shows the tab of `category` (a category without a tab keeps the tab shown last) and, for a focus above 0, that
    // entry's row.
    void Open(Category category, int focusID, CloseCallback cbClose);

    void OnToggleValueChanged(Category category, bool isOn);
    void UpdateNotificationMarks();

    // The keys of the table "UI" that the book and its card show.
    static std::vector<std::string_view> TextKeys();
    // The book under `canvas`, hidden.
    static UICollectionPanel* Build(engine::GameObject* canvas);

private:
    const CategoryData* GetCategory(Category category) const;
};
