/*
 * Connects game events to quest progress: each Subscribe ties a handler to a single event, and
 * BaseQuest holds the resulting subscription while the tracker is enabled. A handler filters the
 * event where needed, then adds to the progress through CountItem or CountNumber, which also test
 * the target and write the storage. CountItem drops ids other than the row's itemValue id, so its
 * callers can pass on whatever id they get. The handlers capture this, so a subscription must not
 * outlive its tracker. Several trackers share an event and differ in their filter and in what they
 * add.
 */
#include "game/scenes/quests/QuestTrackers.h"

#include "game/data/AppDataManager.h"
#include "game/data/storages/AreaProductStorage.h"
#include "game/data/storages/ConsumablesStorage.h"
#include "game/data/storages/CurrencyStorage.h"
#include "game/data/storages/DeliveryOrderStorage.h"
#include "game/data/storages/FacilityStorage.h"
#include "game/data/storages/StaffStorage.h"
#include "game/data/storages/UserStorage.h"
#include "game/data/storages/VisitorStorage.h"
#include "game/data/storages/WorldStorage.h"
#include "game/scenes/QuestManager.h"
#include "game/scenes/VisitorManager.h"
#include "game/tables/TableContainer.h"

#include "engine/json/Json.h"
#include "engine/json/JsonRecord.h"

#include <vector>

namespace {

// The trackers run only while the data manager lives: the play scene is built after it.
TableContainer& Tables() {
    return *AppDataManager::Instance()->Tables();
}

// The reasons of a spend that count, as the row's stringValue lists them.
struct StringValueObject {
    std::vector<Managed::ConsumeWhere> consumeWhereList;
    ENGINE_RECORD(StringValueObject, consumeWhereList)
};

} // namespace

bool IsListedWhere(const std::string& stringValue, Managed::ConsumeWhere where) {
    // Text that does not parse lists no reasons, so no spend counts. With
    // {"consumeWhereList":[5,13]}, a spend for 13 matches and one for 7 does not.
    auto parsed = engine::Json::FromJson<StringValueObject>(stringValue);
    if (!parsed.ok())
        return false;
    for (Managed::ConsumeWhere listed : parsed.value.consumeWhereList)
        if (listed == where)
            return true;
    return false;
}

engine::Subscription Quest_OpenArea::Subscribe() {
    return engine::Subscription(WorldStorage::OnOpenArea, [this](Managed::AreaCode areaCode) {
        // The event carries an area code while quests compare row ids, so the code is translated
        // first; a code without a row counts nothing.
        if (auto row = Tables().Area().GetUnit(areaCode))
            CountItem(row->id, 1);
    });
}

engine::Subscription Quest_CollectCurrency::Subscribe() {
    return engine::Subscription(CurrencyStorage::OnCollectCurrency,
                                [this](Managed::CurrencyCode code, std::int64_t, std::int64_t amount) {
                                    // Adds the amount collected, not 1 per event: 500 of the row's
                                    // currency moves the progress by 500.
                                    if (auto row = Tables().Currency().GetUnit(code))
                                        CountItem(row->id, amount);
                                });
}

engine::Subscription Quest_CollectFacility::Subscribe() {
    // How the facility was obtained does not matter here; Quest_BuyFacility listens to the same
    // event and counts purchases only.
    return engine::Subscription(FacilityStorage::OnCollectFacility,
                                [this](int facilityID, Managed::CollectHow) { CountItem(facilityID, 1); });
}

engine::Subscription Quest_CollectStaff::Subscribe() {
    return engine::Subscription(StaffStorage::OnCollectStaff, [this](int staffID) { CountItem(staffID, 1); });
}

engine::Subscription Quest_CollectVisitor::Subscribe() {
    return engine::Subscription(VisitorStorage::OnCollect, [this](int visitorID) { CountItem(visitorID, 1); });
}

engine::Subscription Quest_CollectStaffDress::Subscribe() {
    // Counts one particular dress; Quest_AcquireStaffDress takes any dress from the same event.
    return engine::Subscription(StaffStorage::OnCollectDress, [this](int dressID) { CountItem(dressID, 1); });
}

engine::Subscription Quest_CollectStaffStory::Subscribe() {
    return engine::Subscription(StaffStorage::OnCollectStory, [this](int storyID) { CountItem(storyID, 1); });
}

engine::Subscription Quest_CollectVisitorStory::Subscribe() {
    return engine::Subscription(VisitorStorage::OnCollectStory, [this](int storyID) { CountItem(storyID, 1); });
}

engine::Subscription Quest_CollectAreaProduct::Subscribe() {
    return engine::Subscription(AreaProductStorage::OnCollect,
                                [this](int areaProductID) { CountItem(areaProductID, 1); });
}

engine::Subscription Quest_CollectConsumables::Subscribe() {
    // The amount is added, so one event for 5 pieces counts 5, whatever their source.
    return engine::Subscription(
        ConsumablesStorage::OnCollectConsumables,
        [this](std::int32_t id, std::int64_t, std::int64_t amount, Managed::CollectHow) { CountItem(id, amount); });
}

engine::Subscription Quest_KickOutVisitor::Subscribe() {
    return engine::Subscription(QuestManager::OnKickOutVisitor, [this](int visitorID) { CountItem(visitorID, 1); });
}

engine::Subscription Quest_CallFlowerBuyers::Subscribe() {
    // The row of a tracker that uses CountNumber must have no itemValue id: with one, BaseQuest
    // would read the progress from the item amount, which CountNumber does not change.
    return engine::Subscription(WorldStorage::OnAddFlowerBuyer, [this](Visitor::Call) { CountNumber(1); });
}

engine::Subscription Quest_Harvest::Subscribe() {
    // One harvest is one step; the other values in the event are ignored.
    return engine::Subscription(AreaProductStorage::OnHarvest,
                                [this](int, std::int64_t, std::int64_t) { CountNumber(1); });
}

engine::Subscription Quest_DeliveryBouquet::Subscribe() {
    return engine::Subscription(
        DeliveryOrderStorage::OnUpdateDelivery,
        [this](DeliveryOrder::Category category, std::int32_t, std::int32_t, DeliveryOrder::State state) {
            // The event reports order updates in general; only a bouquet order reaching Rewarded
            // counts, so other states of the same order add nothing.
            if (category == DeliveryOrder::Category::Bouquet && state == DeliveryOrder::State::Rewarded)
                CountNumber(1);
        });
}

engine::Subscription Quest_MakingBouquet::Subscribe() {
    return engine::Subscription(ConsumablesStorage::OnCollectConsumables,
                                [this](std::int32_t id, std::int64_t, std::int64_t, Managed::CollectHow how) {
                                    // The event covers consumables from other sources too, hence
                                    // the ItemMaking test; the lookup then confirms that the id
                                    // belongs to a bouquet. The amount is ignored: making 3 in one
                                    // event counts 1.
                                    if (how == Managed::CollectHow::ItemMaking &&
                                        Tables().Consumables().GetUnit(Managed::ConsumablesCode::Bouquet, id))
                                        CountNumber(1);
                                });
}

engine::Subscription Quest_MakingFishingBait::Subscribe() {
    return engine::Subscription(ConsumablesStorage::OnCollectConsumables,
                                [this](std::int32_t id, std::int64_t, std::int64_t, Managed::CollectHow how) {
                                    // As with bouquets, one making counts 1 whatever its amount;
                                    // an id without a FishingBait row is passed over.
                                    if (how == Managed::CollectHow::ItemMaking &&
                                        Tables().Consumables().GetUnit(Managed::ConsumablesCode::FishingBait, id))
                                        CountNumber(1);
                                });
}

engine::Subscription Quest_Fishing::Subscribe() {
    return engine::Subscription(AreaProductStorage::OnFishing,
                                [this](int, std::int64_t, std::int64_t) { CountNumber(1); });
}

engine::Subscription Quest_PuttingFishInTank::Subscribe() {
    return engine::Subscription(WorldStorage::OnAddFishInTank, [this](int, int) { CountNumber(1); });
}

engine::Subscription Quest_BuyingAtPlazaShop::Subscribe() {
    return engine::Subscription(QuestManager::OnBuyAtPlazaShop,
                                [this](Managed::Code, int, std::int64_t) { CountNumber(1); });
}

engine::Subscription Quest_GainExp::Subscribe() {
    return engine::Subscription(UserStorage::OnUpdateExp, [this](std::int64_t, std::int64_t amount) {
        // A negative amount would lower the progress through CountNumber, so only gains are
        // counted: 30 adds 30 and -10 adds nothing.
        if (amount > 0)
            CountNumber(amount);
    });
}

engine::Subscription Quest_BuyFacility::Subscribe() {
    return engine::Subscription(FacilityStorage::OnCollectFacility, [this](int, Managed::CollectHow how) {
        // Facilities collected in any other way do not count.
        if (how == Managed::CollectHow::BuyFacility)
            CountNumber(1);
    });
}

engine::Subscription Quest_CallFlowerBuyersByAd::Subscribe() {
    return engine::Subscription(VisitorManager::OnVisitorCall,
                                [this](Visitor::CallType callType, Managed::AreaCode, int) {
                                    // Calls of other types reach this handler as well and are
                                    // dropped.
                                    if (callType == Visitor::CallType::Ad)
                                        CountNumber(1);
                                });
}

engine::Subscription Quest_CallFlowerBuyersByPromotionalTicket::Subscribe() {
    return engine::Subscription(ConsumablesStorage::OnConsumeConsumables,
                                [this](std::int32_t id, std::int64_t, std::int64_t, Managed::ConsumeWhere where) {
                                    // The reason is tested first, which spares the table lookup
                                    // for other spends. One spend adds 1 even if several tickets
                                    // go.
                                    if (where != Managed::ConsumeWhere::CallVisitor)
                                        return;
                                    auto row = Tables().Consumables().GetUnit(id);
                                    if (row && row->consumablesCode == Managed::ConsumablesCode::PromotionalTicket)
                                        CountNumber(1);
                                });
}

engine::Subscription Quest_ShowRewardedAd::Subscribe() {
    return engine::Subscription(QuestManager::OnShowRewardedAd, [this]() { CountNumber(1); });
}

engine::Subscription Quest_AcquireStaffDress::Subscribe() {
    return engine::Subscription(StaffStorage::OnCollectDress, [this](int) { CountNumber(1); });
}

engine::Subscription Quest_AcquireStaffStory::Subscribe() {
    return engine::Subscription(StaffStorage::OnCollectStory, [this](int) { CountNumber(1); });
}

engine::Subscription Quest_AcquireVisitorStory::Subscribe() {
    return engine::Subscription(VisitorStorage::OnCollectStory, [this](int) { CountNumber(1); });
}

engine::Subscription Quest_ReceiveDailyBonus::Subscribe() {
    // The event's flag is ignored: each bonus received counts 1.
    return engine::Subscription(QuestManager::OnReceiveDailyBonus, [this](bool) { CountNumber(1); });
}

engine::Subscription Quest_ReceiveBasicPassReward::Subscribe() {
    return engine::Subscription(QuestManager::OnReceivePassReward, [this](Pass::Category, Pass::Grade grade) {
        // Rewards of other grades are ignored, while any pass category is accepted.
        if (grade == Pass::Grade::Basic)
            CountNumber(1);
    });
}

engine::Subscription Quest_ConsumeConsumablesWithSpecificActions::Subscribe() {
    return engine::Subscription(
        ConsumablesStorage::OnConsumeConsumables,
        [this](std::int32_t id, std::int64_t, std::int64_t amount, Managed::ConsumeWhere where) {
            // The id is compared first, so the row's JSON is parsed only for spends of its own
            // item; TableUnit is null until Initialize has found a row. The whole amount counts: 4
            // spent for a listed reason add 4.
            if (TableUnit() && id == TableUnit()->itemValue.id && IsListedWhere(TableUnit()->stringValue, where))
                CountItem(id, amount);
        });
}
