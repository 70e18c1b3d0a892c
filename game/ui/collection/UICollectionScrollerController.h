#pragma once

#include "game/ui/UICollectionPanelTypes.h"
#include "game/ui/collection/UICollectionScrollerData.h"

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Vector2.h"
#include "engine/ui/IRecyclingScrollListDelegate.h"
#include "engine/ui/RecyclingScrollList.h"

#include <string_view>
#include <vector>

// The collection grid's controller and the scroll list's delegate: one list per tab, every visitor or every animal of
// the tables in table order, built once; a tab shows its list three to a row, from the top.
class UICollectionScrollerController : public engine::Component, public engine::IRecyclingScrollListDelegate {
public:
    using Category = UICollectionPanelTypes::Category;

    struct CollectionData {
        Category collectionType = Category::None;
        std::vector<UICollectionScrollerData> data;
    };

    static constexpr std::string_view ClassName = "UICollectionScrollerController";

    engine::Handle<engine::RecyclingScrollList> scroller;
    int numberOfCellsPerRow = 3;
    float rowHeight = 400.0f;
    engine::Vector2 cellSize{270.0f, 380.0f};
    float cellSpacing = 24.0f;
    // The tab shown once the lists are loaded.
    Category InitilizeType = Category::Visitor;

    const std::vector<UICollectionScrollerData>& CurrentData() const { return _currentData; }
    Category CurrentType() const { return _currentType; }

    void Awake() override;
    void OnDestroy() override;

    // One list per category, in the given order; a category other than Visitor and Animal is logged and stays empty.
    void LoadData(const std::vector<Category>& categories);
    // Shows the list of that tab from the top; a tab that was not loaded shows nothing.
    void ReloadType(Category type);
    // Jumps at once to the row of that entry with the row at the top, while the list is active and enabled; an id
    // that is not listed does nothing.
    void FocusCollection(int itemId);

    int GetNumberOfCells(engine::RecyclingScrollList& list) override;
    float GetCellViewSize(engine::RecyclingScrollList& list, int dataIndex) override;
    engine::RecyclingCellView* GetCellView(engine::RecyclingScrollList& list, int dataIndex, int cellIndex) override;

private:
    void Reload();

    std::vector<CollectionData> _dataList;
    std::vector<UICollectionScrollerData> _currentData;
    Category _currentType = Category::None;
};
