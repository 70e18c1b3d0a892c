#pragma once

#include "engine/json/JsonRecord.h"
#include "game/tables/PlazaShopTableItemUnit.h"
#include "game/tables/RowTypes.h"
#include "vantor/Domain/PlazaShop.h"
#include "vantor/Framework/BaseTable.h"
#include "vantor/Managed/Code.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TableContainer;

// What the plaza shop sells to the player (Buy) and buys from the player (Sell), with the rules by which each day's
// offers are drawn and refreshed; also the name look-up of any managed thing.
class PlazaShopTable : public Vantor::Framework::BaseTable {
public:
    using Row = std::shared_ptr<PlazaShopTableItemUnit>;

    // A refresh draws `number` different items of the category and prices each at priceScale times its base price.
    struct PriceRuleData {
        std::int32_t number = 0;
        float priceScale = 0.0f;

        ENGINE_RECORD(PriceRuleData, number, priceScale)
    };

    // Refreshes by hand allowed for free, then more for watching an advert.
    struct RefreshRuleData {
        std::int32_t maxFreeRefresh = 0;
        std::int32_t maxAdsRefresh = 0;

        ENGINE_RECORD(RefreshRuleData, maxFreeRefresh, maxAdsRefresh)
    };

    struct CategoryData {
        PlazaShop::Category category = PlazaShop::Category::None;
        std::vector<PriceRuleData> priceRules;
        RefreshRuleData refreshRule;
        std::vector<Row> list;

        CategoryData() = default;
        explicit CategoryData(PlazaShop::Category category) : category(category) {}

        ENGINE_RECORD(CategoryData, category, priceRules, refreshRule, list)
    };

    std::vector<CategoryData> categoryDataList;

    bool LoadTable() override;
    // Ids other than 0 (negative ids are allowed) and unique over all categories.
    bool Initialize() override;
    // Every category's items appended in category order.
    std::vector<Row> MakeList() const;

    const CategoryData* GetCategoryData(PlazaShop::Category category) const;
    std::vector<PlazaShop::Category> GetCategoryList() const;
    // Null when the category is absent.
    const std::vector<Row>* GetList(PlazaShop::Category category) const;
    const std::vector<PriceRuleData>* GetPriceRules(PlazaShop::Category category) const;
    const RefreshRuleData* GetRefreshRule(PlazaShop::Category category) const;
    Row GetUnit(PlazaShop::Category category, int id) const;

    // The localised name of the thing of that code and id, read from the table that holds that code's rows; the
    // empty text for a code without rows and for an id no row has. Experience ignores the id.
    std::string GetProductLocalName(const TableContainer& tables, Managed::Code code, int id) const;

    ENGINE_RECORD(PlazaShopTable, categoryDataList)
};
