#pragma once

#include "game/ui/store/UIStoreScrollerLayoutData.h"

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/events/Event.h"
#include "engine/ui/IRecyclingScrollListDelegate.h"
#include "engine/ui/RecyclingScrollList.h"

#include <vector>

class UIStoreCellPool;

// The sections of the currency and game tabs: for each category, one section per layout in the order the layouts
// first occur among its rows, each as high as its title plus its rows of cells. Hidden, sold-out single purchases
// and (without the plaza statue) the plaza ticket are left out.
class UIStoreScrollerLayoutController : public engine::Component, public engine::IRecyclingScrollListDelegate {
public:
    struct CategoryData {
        Store::Category category = Store::Category::None;
        std::vector<UIStoreScrollerLayoutData> data;

        bool isContainLayout(Store::Layout layout) const;
        // 0 when there is none.
        int GetIndexContainLayout(Store::Layout layout) const;
    };

    // The plaza statue, whose building opens the plaza gamble.
    static constexpr int PlazaStatueLayoutCode = 305;

    // Authored.
    engine::Handle<engine::RecyclingScrollList> scroller;
    engine::RecyclingScrollList::CellBuilder sectionTemplate;
    engine::Handle<UIStoreCellPool> pool;
    int preloadNumFacilityCell = 12;
    float cellHeightAndEmpty = 200.0f;
    float cellTitleHeight = 80.0f;
    float cellWidthAndEmpty = 300.0f;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void LoadData(const std::vector<Store::Category>& categories, Store::Category initialCategory);
    void ReloadCategory(Store::Category category, bool isManual);
    void SetScroller(bool isSet);
    int GetColumn(int unitsAmount) const;
    void OnPurchaseSuccess(int id);

    // The rows of a section of `unitsAmount` cells: as many cells side by side as fit the width.
    static int GetColumn(float scrollerWidth, float cellWidthAndEmpty, int unitsAmount);

    int GetNumberOfCells(engine::RecyclingScrollList& list) override;
    float GetCellViewSize(engine::RecyclingScrollList& list, int dataIndex) override;
    engine::RecyclingCellView* GetCellView(engine::RecyclingScrollList& list, int dataIndex, int cellIndex) override;

    const std::vector<UIStoreScrollerLayoutData>& Sections() const { return _data; }
    const std::vector<CategoryData>& Categories() const { return _categoryDataList; }
    // Set by LoadData from the list's width; tests may set it to size sections by hand.
    float _scrollerWidth = 0.0f;

private:
    void BecomeDelegate();
    static float NormalisedPosition(const engine::RecyclingScrollList& list);
    CategoryData BuildCategory(Store::Category category) const;

    std::vector<CategoryData> _categoryDataList;
    std::vector<UIStoreScrollerLayoutData> _data;
    // The normalised position a rebuild keeps: taken before the sections are emptied and filled again.
    float _keptPosition = -1.0f;
    engine::EventToken _purchaseToken = 0;
};
