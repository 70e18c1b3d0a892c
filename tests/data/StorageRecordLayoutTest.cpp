// Stored and uploaded records are read back by older and newer builds and by the server, so their key layout is a
// file format: every key, nested ones included, in its order. Each record is written with one element in every list
// so that the element's keys are part of the layout too.
#include "engine/EngineTestFixture.h"

#include "engine/json/Json.h"
#include "game/data/storages/AnimalStorage.h"
#include "game/data/storages/AreaProductStorage.h"
#include "game/data/storages/ConsumablesStorage.h"
#include "game/data/storages/ContentsStorage.h"
#include "game/data/storages/CurrencyStorage.h"
#include "game/data/storages/DeliveryOrderStorage.h"
#include "game/data/storages/FacilityStorage.h"
#include "game/data/storages/PreferencesStorage.h"
#include "game/data/storages/SocialStorage.h"
#include "game/data/storages/StaffStorage.h"
#include "game/data/storages/StoreStorage.h"
#include "game/data/storages/UserStorage.h"
#include "game/data/storages/VisitorStorage.h"
#include "game/data/storages/WorldStorage.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// "a", "a.b", "list[]", "list[].c" ... in the order written.
void Flatten(const engine::JsonValue& value, const std::string& path, std::vector<std::string>& out) {
    // A key is recorded before its children, so "userIcon" comes before "userIcon.code". A plain
    // value adds nothing by itself; its key was already recorded by the object that holds it.
    if (value.is_object()) {
        for (auto it = value.begin(); it != value.end(); ++it) {
            // The empty path marks the top level and avoids a leading dot. Deeper down the parts
            // are joined, as in "plazaShop" and "buy" to "plazaShop.buy".
            const std::string key = path.empty() ? it.key() : path + "." + it.key();
            out.push_back(key);
            Flatten(it.value(), key, out);
        }
    } else if (value.is_array() && !value.empty()) {
        // The first element stands for the whole list. The path with "[]" is passed on but not
        // recorded, so "members" is followed directly by "members[].id". An empty list leaves just
        // its own key, as "dressIDs" does in the staff record.
        Flatten(value.front(), path + "[]", out);
    }
}

// Record has to be named by the caller, because it cannot be deduced from a lambda that is
// converted to std::function. `fill` receives a default record and adds the list elements whose
// keys should appear.
template <typename Record> std::function<std::vector<std::string>()> LayoutOf(std::function<void(Record&)> fill) {
    // `fill` is captured by value, since the returned function is called long after LayoutOf has
    // ended. The record is built only at that call, inside the trace of its case.
    return [fill] {
        Record record;
        fill(record);
        std::vector<std::string> keys;
        // Goes through the written text and back instead of inspecting the record, so what is
        // compared is the order in which keys really reach storage. This depends on the parser
        // keeping that order.
        Flatten(engine::JsonValue::parse(engine::Json::ToJson(record)), "", keys);
        return keys;
    };
}

// `storage` only labels a failure. `layout` produces the actual keys when called, and `expected`
// holds them in full, parents included.
struct Case {
    const char* storage;
    std::function<std::vector<std::string>()> layout;
    std::vector<std::string> expected;
};

TEST(StorageRecordLayoutTest, EveryStoredRecordKeepsItsKeysInOrder) {
    // A new, renamed or moved field of a record must be entered here at the same position. Records
    // whose layout has no list, such as Preferences and User, pass an empty fill.
    const std::vector<Case> cases{
        {"Preferences", LayoutOf<PreferencesStorage::StorageData>([](auto&) {}),
         {"languageCode", "usePush", "useLocalPush", "useSleepMode", "useChatting", "masterVolume", "bgmVolume",
          "sfxVolume"}},
        {"User", LayoutOf<UserStorage::StorageData>([](auto&) {}),
         {"nickname", "userIcon", "userIcon.code", "userIcon.id", "exp", "fishingLevel", "fishingLevel.level",
          "fishingLevel.exp", "firstTimeStamp", "breakBeginTimeStamp"}},
        {"Currency", LayoutOf<CurrencyStorage::StorageData>([](auto& r) { r.currencies.emplace_back(); }),
         {"currencies", "currencies[].code", "currencies[].amount"}},
        {"World", LayoutOf<WorldStorage::StorageData>([](auto& r) {
             // Default elements are enough, because only keys are compared and no value is looked
             // at.
             r.openedAreas.emplace_back();
             r.calledFlowerBuyers.emplace_back();
             // One dropped item brings ten keys, as its position and its item are objects with
             // keys of their own.
             r.droppedItems.emplace_back();
             r.fishInTank.emplace_back();
             // This list lies two objects deep and would show only "plazaShop.buy.items" without
             // an element. The sell side's list is left empty and appears in just that way.
             r.plazaShop.buy.items.emplace_back();
         }),
         {"openedAreas", "openedAreas[].areaCode", "openedAreas[].idleReward", "openedAreas[].idleReward.amount",
          "openedAreas[].idleReward.timeStamp", "calledFlowerBuyers", "calledFlowerBuyers[].id",
          "calledFlowerBuyers[].callType", "droppedItems", "droppedItems[].dataID", "droppedItems[].position",
          "droppedItems[].position.x", "droppedItems[].position.y", "droppedItems[].kind", "droppedItems[].item",
          "droppedItems[].item.code", "droppedItems[].item.id", "droppedItems[].item.amount",
          "droppedItems[].timeStamp", "tryGarbageDropTimeStamp", "tryFishingBaitDropTimeStamp", "fishInTank",
          "fishInTank[].dataID", "fishInTank[].areaProductID", "fishInTank[].life", "plazaShop", "plazaShop.buy",
          "plazaShop.buy.items", "plazaShop.buy.items[].id", "plazaShop.buy.items[].price",
          "plazaShop.buy.items[].soldOut",
          "plazaShop.buy.refreshCount", "plazaShop.buy.refreshTimeStamp", "plazaShop.buy.ruleSet", "plazaShop.sell", "plazaShop.sell.items",
          "plazaShop.sell.refreshCount", "plazaShop.sell.refreshTimeStamp", "plazaShop.sell.ruleSet", "plazaGamble",
          "plazaGamble.numGambleToday", "plazaGamble.timeStamp"}},
        {"Facility", LayoutOf<FacilityStorage::StorageData>([](auto& r) {
             // A default layout still writes growth, foodBowl and harvester with their inner keys.
             // A facility that uses none of them therefore has the same layout as one that does.
             r.layouts.emplace_back();
             // A number has no keys, so this element adds nothing after "facilityIDs"; it shows
             // that the list holds plain ids and not objects.
             r.facilityIDs.push_back(0);
         }),
         {"layouts", "layouts[].code", "layouts[].settedID", "layouts[].position", "layouts[].position.x",
          "layouts[].position.y", "layouts[].flip", "layouts[].growth", "layouts[].growth.growthStep",
          "layouts[].growth.supplyCount", "layouts[].growth.supplyTimeStamp", "layouts[].foodBowl",
          "layouts[].foodBowl.animalID", "layouts[].foodBowl.remainingTime", "layouts[].harvester",
          "layouts[].harvester.productID", "layouts[].harvester.step", "layouts[].harvester.remainingTime",
          "facilityIDs"}},
        {"Staff", LayoutOf<StaffStorage::StorageData>([](auto& r) { r.members.emplace_back(); }),
         {"members", "members[].id", "members[].grade", "members[].dressID", "members[].cycleTimeStamp", "dressIDs",
          "storyIDs"}},
        {"AreaProduct", LayoutOf<AreaProductStorage::StorageData>([](auto& r) { r.products.emplace_back(); }),
         {"products", "products[].id", "products[].grade", "products[].amount"}},
        {"Visitor", LayoutOf<VisitorStorage::StorageData>([](auto& r) { r.visitors.emplace_back(); }),
         {"visitors", "visitors[].id", "visitors[].isShared", "storyIDs"}},
        {"Animal", LayoutOf<AnimalStorage::StorageData>([](auto& r) { r.animals.emplace_back(); }),
         {"animals", "animals[].id"}},
        {"Consumables", LayoutOf<ConsumablesStorage::StorageData>([](auto& r) { r.consumalbesList.emplace_back(); }),
         {"consumalbesList", "consumalbesList[].id", "consumalbesList[].amount"}},
        {"DeliveryOrder", LayoutOf<DeliveryOrderStorage::StorageData>([](auto& r) { r.bouquet.orders.emplace_back(); }),
         {"renewalTimeStamp", "bouquet", "bouquet.orders", "bouquet.orders[].orderID", "bouquet.orders[].staffID",
          "bouquet.orders[].state", "bouquet.orders[].timeStamp"}},
        {"Contents", LayoutOf<ContentsStorage::StorageData>([](auto& r) {
             r.dialogueList.emplace_back();
             // An untouched tutorial entry writes numValue, stringValue and itemValue side by
             // side, so unset values are part of the layout and are not left out.
             r.tutorials.emplace_back();
             r.exp01PassList.emplace_back();
         }),
         {"dialogueList", "dialogueList[].id", "tutorials", "tutorials[].id", "tutorials[].numValue",
          "tutorials[].stringValue", "tutorials[].itemValue", "tutorials[].itemValue.id",
          "tutorials[].itemValue.amount", "tutorials[].state", "tutorials[].rewardedCount", "repeatQuests",
          "resetDailyQuestTimeStamp", "clearAllDailyQuestRewardedTimeStamp", "dailyQuests", "achievements",
          "dailyBonus", "dailyBonus.day", "dailyBonus.rewardedDayTimeStamp", "isPremiumExp01Pass", "exp01PassList",
          "exp01PassList[].value", "exp01PassList[].normalRewarded", "exp01PassList[].premiumRewarded",
          "isPremiumExp02Pass", "exp02PassList", "reconnectionReward", "reconnectionReward.round",
          "reconnectionReward.rewardedTimeStamp"}},
        {"Store", LayoutOf<StoreStorage::StorageData>([](auto& r) {
             // StoreStorageTest compares the same two lists as exact text with values; a change to
             // their keys has to be made in both places.
             r.inAppPurchasedItems.emplace_back();
             r.purchasedItems.emplace_back();
         }),
         {"inAppPurchasedItems", "inAppPurchasedItems[].gamebaseProductId", "inAppPurchasedItems[].paymentSeq",
          "inAppPurchasedItems[].purchaseToken", "purchasedItems", "purchasedItems[].id", "purchasedItems[].count",
          "purchasedItems[].beginPurchaseTimeStamp"}},
        {"Social", LayoutOf<SocialStorage::StorageData>([](auto& r) { r.visitingGifts.emplace_back(); }),
         {"visitingGifts", "visitingGifts[].friendId", "visitingGifts[].sentTimeStamp"}},
    };
    for (const Case& c : cases) {
        // The trace must be set before layout() runs, so that a failure while writing or parsing
        // also names its storage.
        SCOPED_TRACE(c.storage);
        // Vectors compare by length and position: a missing key, an extra one and two swapped ones
        // each fail, even if the set of names is otherwise the same.
        EXPECT_EQ(c.layout(), c.expected);
    }
}

} // namespace
