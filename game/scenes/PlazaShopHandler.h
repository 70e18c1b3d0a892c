#pragma once

#include "engine/core/Handle.h"
#include "vantor/Domain/PlazaShop.h"
#include "vantor/Framework/Singleton.h"
#include "vantor/Localization/LocalizationData.h"

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class WorldStorage;

// The plaza's trading shop: a list to buy from and a list to sell to, each drawn from its category's price rules.
// A list is drawn again when a new local day begins, when the player refreshes it (a few times free, a few more
// after an advert) and when the rules themselves change; each listing trades once and then stays sold out until its
// list is drawn again.
class PlazaShopHandler : public Vantor::Framework::Singleton<PlazaShopHandler> {
public:
    using ResultCallback = std::function<void(bool)>;

    static constexpr std::string_view ClassName = "PlazaShopHandler";

    Vantor::Localization::LocalizationData localNoMoreRefresh{Vantor::Localization::LocalizationTable::System,
                                                              "Message/NoMoreRefresh"};

    std::pair<std::vector<PlazaShop::Item>, PlazaShop::RefreshState> GetItemInformation(PlazaShop::Category category);
    std::vector<PlazaShop::Item> Refresh(PlazaShop::Category category, bool refreshOverTime);
    PlazaShop::RefreshState GetRefreshState(PlazaShop::Category category) const;
    std::vector<PlazaShop::Item> GenerateItems(PlazaShop::Category category) const;
    void TryRefresh(PlazaShop::Category category, ResultCallback cbResult);
    PlazaShop::Error IsBuyable(int id) const;
    PlazaShop::Error IsAvaliableSale(int id) const;
    PlazaShop::Error Trade(PlazaShop::Category category, int id);

    // The category's price rules written as one text, kept with a drawn list to see that the rules changed.
    static std::string RuleSetOf(PlazaShop::Category category);
    // The price of a listing: scale x base in single precision, rounded half to even.
    static std::int64_t ScaledPrice(float priceScale, std::int64_t basePrice);

private:
    bool IsRegenerationDue(PlazaShop::Category category) const;
};
