/*
 * Keeps a list of goods per shop category in WorldStorage, built from the table's rows and price
 * rules, and trades them against the player's items. GetItemInformation regenerates a list that is
 * due before returning it, while TryRefresh serves a refresh the player asks for, by time, for
 * free or through an advert. Both go through Refresh, which generates, shuffles and stores. Trade
 * validates, exchanges, marks the item sold out and saves. The storage and table are looked up on
 * each call, and their absence becomes an empty list, a None state or an Unknown error.
 */
#include "game/scenes/PlazaShopHandler.h"

#include "game/scenes/QuestManager.h"

#include "game/data/AppDataManager.h"
#include "game/data/StorageContainer.h"
#include "game/scenes/IPlayUIManager.h"
#include "game/scenes/RewardedAdHandler.h"
#include "game/tables/TableContainer.h"

#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "vantor/Time/TimeManager.h"
#include "vantor/Utility/UtilFunctions.h"

#include <cfenv>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace {

// Null until both the data manager and its storages exist, so callers have to test it before use.
WorldStorage* World() {
    AppDataManager* data = AppDataManager::Instance();
    return data != nullptr && data->Storages() != nullptr ? &data->Storages()->World() : nullptr;
}

const PlazaShopTable* Table() {
    AppDataManager* data = AppDataManager::Instance();
    return data != nullptr && data->Tables() != nullptr ? &data->Tables()->PlazaShop() : nullptr;
}

// Prefers the time manager's clock and falls back to the engine's, so the refresh check has a time
// even without the manager.
engine::DateTime Now() {
    if (auto* time = Vantor::TimeUtility::TimeManager::Instance())
        return time->GetDateTime();
    return engine::DateTime::Now();
}

} // namespace

// Halves go to the even neighbour: a base price of 5 gives 8 at scale 1.5 (from 7.5) but 2 at
// scale 0.5 (from 2.5).
std::int64_t PlazaShopHandler::ScaledPrice(float priceScale, std::int64_t basePrice) {
    const float scaled = priceScale * static_cast<float>(basePrice);
    // nearbyint rounds by the current mode, which is to nearest with halves to even unless someone changed it.
    const int previous = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const float rounded = std::nearbyint(scaled);
    // The rounding mode is shared floating-point state, so the former one is put back for whatever
    // code runs next.
    std::fesetround(previous);
    return static_cast<std::int64_t>(rounded);
}

// Condenses the price rules into a text that can be stored and compared. A rule for 3 items at
// scale 1 followed by one for 2 items at 0.5 gives "3x1;2x0.5;". The order of the rules counts
// too. Without a table or rules the text is empty.
std::string PlazaShopHandler::RuleSetOf(PlazaShop::Category category) {
    const PlazaShopTable* table = Table();
    const std::vector<PlazaShopTable::PriceRuleData>* rules =
        table != nullptr ? table->GetPriceRules(category) : nullptr;
    std::string text;
    if (rules == nullptr)
        return text;
    for (const PlazaShopTable::PriceRuleData& rule : *rules) {
        char scale[32];
        // Nine significant digits are enough to tell any two different floats apart, so even the
        // smallest change of scale changes the text.
        std::snprintf(scale, sizeof scale, "%.9g", static_cast<double>(rule.priceScale));
        text += std::to_string(rule.number) + "x" + scale + ";";
    }
    return text;
}

// A list is due when its refresh time has passed or when the rules it was built from differ from
// the table's present ones. The second test replaces a stored list after a table change without
// waiting for the time. A category with no stored data is never due.
bool PlazaShopHandler::IsRegenerationDue(PlazaShop::Category category) const {
    WorldStorage* world = World();
    if (world == nullptr)
        return false;
    const WorldStorage::PlazaShopCategoryData* data = world->GetPlazaShopCategoryData(category);
    if (data == nullptr)
        return false;
    return world->IsPassedPlazaShopRefreshTime(category, Now()) || data->ruleSet != RuleSetOf(category);
}

// Regeneration comes first, so both the items and the refresh state describe the list as it now
// stands. The items are a copy, so the caller can change them without touching storage.
std::pair<std::vector<PlazaShop::Item>, PlazaShop::RefreshState>
PlazaShopHandler::GetItemInformation(PlazaShop::Category category) {
    if (IsRegenerationDue(category))
        Refresh(category, true);
    std::vector<PlazaShop::Item> items;
    if (WorldStorage* world = World())
        if (const WorldStorage::PlazaShopCategoryData* data = world->GetPlazaShopCategoryData(category))
            items = data->items;
    return {std::move(items), GetRefreshState(category)};
}

// The shuffle is needed because GenerateItems emits goods grouped by price rule. The rule set is
// stored with the items; otherwise IsRegenerationDue would find a mismatch at the next look.
// Without a world the list is still returned, but not kept.
std::vector<PlazaShop::Item> PlazaShopHandler::Refresh(PlazaShop::Category category, bool refreshOverTime) {
    std::vector<PlazaShop::Item> items = GenerateItems(category);
    Vantor::Utility::UtilFunctions::ShuffleList(items);
    if (WorldStorage* world = World())
        world->RefreshPlazaShop(category, items, refreshOverTime,
                                Vantor::TimeUtility::TimeManager::CurrentTimeStamp_Sec(), RuleSetOf(category));
    return items;
}

// The free refreshes are used up before the advert ones. With 1 free and 2 advert refreshes, a
// count of 0 gives Free, 1 and 2 give Ads, and 3 gives None.
PlazaShop::RefreshState PlazaShopHandler::GetRefreshState(PlazaShop::Category category) const {
    WorldStorage* world = World();
    const PlazaShopTable* table = Table();
    if (world == nullptr || table == nullptr)
        return PlazaShop::RefreshState::None;
    const WorldStorage::PlazaShopCategoryData* data = world->GetPlazaShopCategoryData(category);
    const PlazaShopTable::RefreshRuleData* rule = table->GetRefreshRule(category);
    if (data == nullptr || rule == nullptr)
        return PlazaShop::RefreshState::None;
    const int count = data->refreshCount;
    if (count < rule->maxFreeRefresh)
        return PlazaShop::RefreshState::Free;
    if (count < rule->maxFreeRefresh + rule->maxAdsRefresh)
        return PlazaShop::RefreshState::Ads;
    return PlazaShop::RefreshState::None;
}

// Draws rows at random without putting them back. The price rules share one pool of candidates, so
// a row taken by one rule is gone for the later ones.
std::vector<PlazaShop::Item> PlazaShopHandler::GenerateItems(PlazaShop::Category category) const {
    std::vector<PlazaShop::Item> result;
    const PlazaShopTable* table = Table();
    AppDataManager* data = AppDataManager::Instance();
    if (table == nullptr || data == nullptr)
        return result;
    const std::vector<PlazaShopTable::Row>* list = table->GetList(category);
    const std::vector<PlazaShopTable::PriceRuleData>* rules = table->GetPriceRules(category);
    if (list == nullptr || rules == nullptr)
        return result;
    std::vector<PlazaShopTable::Row> candidates;
    for (const PlazaShopTable::Row& row : *list) {
        if (row == nullptr)
            continue;
        // Leaves out goods the player already holds up to their limit; a maxCollections below 1
        // means no limit. Selling has no such filter, so goods the player lacks can be listed and
        // are refused at the trade.
        if (category == PlazaShop::Category::Buy && row->maxCollections >= 1 &&
            data->GetCollectedAmount(row->product.code, row->product.id) >= row->maxCollections)
            continue;
        candidates.push_back(row);
    }
    // With 4 candidates and rules for 3 and 2 items, the second rule logs the shortage and lists
    // the single row left.
    for (const PlazaShopTable::PriceRuleData& rule : *rules) {
        if (static_cast<int>(candidates.size()) < rule.number)
            engine::Log::Error("GenerateItems:: product List is insufficient");
        // A rule asking for more than is left lists what is left.
        for (int i = 0; i < rule.number && !candidates.empty(); ++i) {
            const int index = engine::Random::Range(0, static_cast<int>(candidates.size()));
            const PlazaShopTable::Row& row = candidates[index];
            result.emplace_back(row->id, ScaledPrice(rule.priceScale, row->price.amount));
            // The erase must come last, because `row` is a reference into candidates and would no
            // longer name the chosen row.
            candidates.erase(candidates.begin() + index);
        }
    }
    return result;
}

// A refresh that is due by time is taken before the free and advert allowances are considered. The
// result may arrive after this call returns, as the advert and the notice answer through
// callbacks.
void PlazaShopHandler::TryRefresh(PlazaShop::Category category, ResultCallback cbResult) {
    // Holds cbResult by reference, so it is only for reporting within this call. The callbacks
    // handed out below capture a copy, since they may run later.
    auto report = [&cbResult](bool result) {
        if (cbResult)
            cbResult(result);
    };
    WorldStorage* world = World();
    if (world != nullptr && world->IsPassedPlazaShopRefreshTime(category, Now())) {
        Refresh(category, true);
        report(true);
        return;
    }
    switch (GetRefreshState(category)) {
    case PlazaShop::RefreshState::Free:
        Refresh(category, false);
        report(true);
        return;
    case PlazaShop::RefreshState::Ads: {
        RewardedAdHandler* ads = RewardedAdHandler::Instance();
        if (ads == nullptr) {
            engine::Log::Error("PlazaShopHandler::TryRefresh: no advert handler");
            report(false);
            return;
        }
        // The advert may outlast this handler, so the callback holds a handle and not `this`. If
        // the handler is gone by then, the refresh is skipped and the caller still gets its
        // result.
        engine::Handle<PlazaShopHandler> self(this);
        ads->TryShowSkipableRewardedAd(false, "", [self, category, cbResult](bool result) {
            if (PlazaShopHandler* shop = self.Get()) {
                shop->Refresh(category, false);
                if (AppDataManager* data = AppDataManager::Instance())
                    data->Save(false);
            }
            if (cbResult)
                cbResult(result);
        });
        return;
    }
    // Leaves the switch for the notice below, which tells the player that no refresh is left.
    case PlazaShop::RefreshState::None:
        break;
    }
    IPlayUIManager* ui = IPlayUIManager::Instance();
    if (ui == nullptr) {
        report(false);
        return;
    }
    // The failure is reported when the notice closes, not when it opens, so the caller hears of it
    // after the player has dismissed the message.
    ui->OpenNotification(localNoMoreRefresh.GetLocalizedString(), "", "", [cbResult](const std::any&) {
        if (cbResult)
            cbResult(false);
    });
}

// The first failing check decides the error, so a sold-out item reports Soldout even if the player
// is also at the limit. The limit is tested again here because the held amount may have grown
// since the list was made: with maxCollections 1 and 1 held, the answer is Overflow.
PlazaShop::Error PlazaShopHandler::IsBuyable(int id) const {
    WorldStorage* world = World();
    const PlazaShopTable* table = Table();
    AppDataManager* data = AppDataManager::Instance();
    if (world == nullptr || table == nullptr || data == nullptr)
        return PlazaShop::Error::Unknown;
    const PlazaShop::Item* item = world->GetPlazaShopItem(PlazaShop::Category::Buy, id);
    PlazaShopTable::Row row = table->GetUnit(PlazaShop::Category::Buy, id);
    if (item == nullptr || row == nullptr)
        return PlazaShop::Error::InvalidItem;
    if (item->soldOut)
        return PlazaShop::Error::Soldout;
    if (row->maxCollections > 0 && data->GetCollectedAmount(row->product.code, row->product.id) >= row->maxCollections)
        return PlazaShop::Error::Overflow;
    return PlazaShop::Error::None;
}

// The selling counterpart looks at what the player holds and not at a limit: a product amount of 5
// with 4 held gives Insufficient.
PlazaShop::Error PlazaShopHandler::IsAvaliableSale(int id) const {
    WorldStorage* world = World();
    const PlazaShopTable* table = Table();
    AppDataManager* data = AppDataManager::Instance();
    if (world == nullptr || table == nullptr || data == nullptr)
        return PlazaShop::Error::Unknown;
    const PlazaShop::Item* item = world->GetPlazaShopItem(PlazaShop::Category::Sell, id);
    PlazaShopTable::Row row = table->GetUnit(PlazaShop::Category::Sell, id);
    if (item == nullptr || row == nullptr)
        return PlazaShop::Error::InvalidItem;
    if (item->soldOut)
        return PlazaShop::Error::Soldout;
    if (data->GetCollectedAmount(row->product.code, row->product.id) < row->product.amount)
        return PlazaShop::Error::Insufficient;
    return PlazaShop::Error::None;
}

PlazaShop::Error PlazaShopHandler::Trade(PlazaShop::Category category, int id) {
    AppDataManager* data = AppDataManager::Instance();
    WorldStorage* world = World();
    const PlazaShopTable* table = Table();
    // Checked first because the code below treats whatever is not Buy as a sale.
    if (category != PlazaShop::Category::Buy && category != PlazaShop::Category::Sell) {
        engine::Log::Error(engine::Format("{0}::{1}: 잘못된 카테고리. category={2}, id={3}", ClassName, "Trade",
                                          static_cast<int>(category), id));
        return PlazaShop::Error::Unknown;
    }
    if (data == nullptr || world == nullptr || table == nullptr)
        return PlazaShop::Error::Unknown;
    const bool buying = category == PlazaShop::Category::Buy;
    // A None here also proves that the listed item and its table row exist, which is why the next
    // lines dereference both untested.
    const PlazaShop::Error error = buying ? IsBuyable(id) : IsAvaliableSale(id);
    if (error != PlazaShop::Error::None)
        return error;
    PlazaShopTable::Row row = table->GetUnit(category, id);
    // The price comes from the stored list, where the rule's scale is already applied; the table
    // row supplies only what it is paid in. A base of 100 listed at half price costs 50.
    const std::int64_t listedPrice = world->GetPlazaShopItem(category, id)->price;
    const Managed::Item product = row->product;
    const Managed::Item price(row->price.code, row->price.id, listedPrice);
    // What the player gives, then what the player gets; a refused second step gives the first back as no gain, so
    // a trade that cannot be completed changes nothing and counts for no quest.
    const Managed::Item given = buying ? price : product;
    const Managed::Item taken = buying ? product : price;
    const auto consumeWhere = buying ? Managed::ConsumeWhere::BuyAtPlazaShop : Managed::ConsumeWhere::SellAtPlazaShop;
    const auto collectHow = buying ? Managed::CollectHow::BuyAtPlazaShop : Managed::CollectHow::SellAtPlazaShop;
    if (!data->ConsumeManagedItem(given, consumeWhere))
        return PlazaShop::Error::Unknown;
    if (!data->CollectManagedItem(taken, collectHow)) {
        data->GiveBackManagedItem(given, collectHow);
        return PlazaShop::Error::Unknown;
    }
    // Marked only after both sides of the exchange went through, so a refused trade leaves the
    // item on sale and a repeated one gets Soldout.
    world->SoldoutPlazaShopItem(category, id);
    if (buying)
        QuestManager::BuyAtPlazaShop(product.code, product.id, product.amount);
    // Saving comes last, so the exchange and the sold-out mark are both in place when the data is
    // written.
    data->Save(false);
    return PlazaShop::Error::None;
}
