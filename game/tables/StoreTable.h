#pragma once

#include "engine/json/JsonRecord.h"
#include "game/tables/RowTypes.h"
#include "game/tables/StoreItem.h"
#include "game/tables/StoreTableItemUnit.h"
#include "vantor/Domain/Store.h"
#include "vantor/Framework/BaseTable.h"
#include "vantor/Localization/LocalizationData.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

// The store's catalogue by category, the banners of its link carousel, and the pictures of labels and layouts.
// Validating it also builds the look-ups by store id and by platform product id.
class StoreTable : public Vantor::Framework::BaseTable {
public:
    struct CategoryData {
        Store::Category category = Store::Category::None;
        std::vector<std::shared_ptr<StoreTableItemUnit>> list;

        CategoryData() = default;
        explicit CategoryData(Store::Category category) : category(category) {}

        ENGINE_RECORD(CategoryData, category, list)
    };

    // A banner of the carousel, leading to one store row.
    struct ItemLink {
        std::int32_t storeItemID = 0;
        std::string image;
        Vantor::Localization::LocalizationData localDescription;

        ENGINE_RECORD(ItemLink, storeItemID, image, localDescription)
    };

    struct LayoutData {
        Store::Layout layout = Store::Layout::None;
        std::string Icon;

        ENGINE_RECORD(LayoutData, layout, Icon)
    };

    // labelSprites holds one picture per label kind from New; layoutDatas one icon per fixed layout position.
    static constexpr std::size_t kLabelSpriteCount = 7;
    static constexpr std::size_t kLayoutDataCount = 14;

    bool LoadTable() override;
    // Store ids are positive and unique over all categories, and no product id repeats in any store or row; then
    // the look-ups by id and by product id are rebuilt.
    bool Initialize() override;

    const std::vector<ItemLink>& ItemLinks() const { return itemLinks; }

    // The first group of that category, or null.
    const CategoryData* GetCategoryData(Store::Category category) const;
    std::vector<Store::Category> GetCategoryList() const;
    // The category's rows, or null when the table has no such category.
    const std::vector<std::shared_ptr<StoreTableItemUnit>>* GetList(Store::Category category) const;
    // The first row with that id in the category, or null.
    std::shared_ptr<StoreTableItemUnit> GetUnit(Store::Category category, int id) const;

    // The store item of that id; null, with an error line, when validation has not entered it.
    std::shared_ptr<StoreItem> GetItemWithID(int id) const;
    // The store item sold under that platform product id; only rows paid in a platform store are entered.
    std::shared_ptr<StoreItem> GetItemWithProductID(const std::string& pid) const;
    // The ids of the category's rows that name that category themselves, in list order.
    std::vector<int> GetItemIDsWithCategory(Store::Category category) const;
    // The id of the first row of that layout, the categories in order; 0 when there is none.
    int GetItemIDWithStoreLayout(Store::Layout layout) const;
    // (true, the label's picture) for New to Label_5 when the table has one; (false, empty) otherwise.
    std::pair<bool, std::string> GetLabelSprite(Store::LabelKind kind) const;
    // The icon at the layout's fixed position; empty when the table has no entry there.
    std::string GetLayoutIconSprite(Store::Layout layout) const;
    // The fixed position of a layout's icon in layoutDatas.
    static std::size_t LayoutIconPosition(Store::Layout layout);

    // Every category's rows, the categories in order.
    std::vector<std::shared_ptr<StoreTableItemUnit>> MakeList() const;

    std::vector<std::string> labelSprites;
    std::vector<CategoryData> categoryDataList;
    std::vector<ItemLink> itemLinks;
    std::vector<LayoutData> layoutDatas;

    ENGINE_RECORD(StoreTable, labelSprites, categoryDataList, itemLinks, layoutDatas)

private:
    bool IsValidList(const std::vector<std::shared_ptr<StoreTableItemUnit>>& list) const;

    std::unordered_map<std::int32_t, std::shared_ptr<StoreItem>> _dicItem;
    std::unordered_map<std::string, std::int32_t> _dicPID;
};
