#pragma once

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/events/Event.h"
#include "engine/json/JsonRecord.h"
#include "engine/time/DateTime.h"
#include "game/data/storages/RecordStorage.h"
#include "game/tables/DropItemTableCodes.h"
#include "vantor/Domain/PlazaShop.h"
#include "vantor/Domain/Visitor.h"
#include "vantor/Managed/AreaCode.h"
#include "vantor/Managed/Item.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace WorldStorageRecords {

// What an open area has gathered while the player was away, and the time its counter counts from.
struct IdleRewared {
    std::int64_t amount = 0;
    std::int64_t timeStamp = 0;

    IdleRewared Clone() const { return *this; }
    IdleRewared ConvertToDBData() const { return Clone(); }

    ENGINE_RECORD(IdleRewared, amount, timeStamp)
};

// One open area with its idle reward.
struct AreaData {
    Managed::AreaCode areaCode = Managed::AreaCode::None;
    IdleRewared idleReward;

    AreaData() = default;
    explicit AreaData(Managed::AreaCode areaCode) : areaCode(areaCode) {}

    AreaData Clone() const { return *this; }
    AreaData ConvertToDBData() const { return Clone(); }

    ENGINE_RECORD(AreaData, areaCode, idleReward)
};

// One thing lying on the field; its id is what the world object keeps to remove it again.
struct DroppedIemData {
    int dataID = 0;
    engine::Vector2 position;
    DropItem::Kind kind = DropItem::Kind::None;
    Managed::Item item;
    std::int64_t timeStamp = 0;

    DroppedIemData() = default;
    DroppedIemData(int dataID, engine::Vector2 position, DropItem::Kind kind, Managed::Item item,
                   std::int64_t timeStamp)
        : dataID(dataID), position(position), kind(kind), item(item), timeStamp(timeStamp) {}

    DroppedIemData Clone() const { return *this; }
    DroppedIemData ConvertToDBData() const { return Clone(); }

    ENGINE_RECORD(DroppedIemData, dataID, position, kind, item, timeStamp)
};

// One fish in the aquarium tank and the visits it still serves.
struct FishData {
    int dataID = 0;
    int areaProductID = 0;
    int life = 0;

    FishData() = default;
    FishData(int dataID, int areaProductID, int life) : dataID(dataID), areaProductID(areaProductID), life(life) {}

    FishData Clone() const { return *this; }
    FishData ConvertToDBData() const { return Clone(); }

    ENGINE_RECORD(FishData, dataID, areaProductID, life)
};

// The offers of one side of the plaza shop and how often they were drawn again today.
struct PlazaShopCategoryData {
    std::vector<PlazaShop::Item> items;
    int refreshCount = 0;
    std::int64_t refreshTimeStamp = 0;
    // The price rules the items were drawn by; empty in a save from before it was kept, so such a list is drawn
    // again once.
    std::string ruleSet;

    PlazaShopCategoryData Clone() const;
    PlazaShopCategoryData ConvertToDBData() const { return Clone(); }

    ENGINE_RECORD(PlazaShopCategoryData, items, refreshCount, refreshTimeStamp, ruleSet)
};

struct PlazaShopData {
    PlazaShopCategoryData buy;
    PlazaShopCategoryData sell;

    PlazaShopData Clone() const { return PlazaShopData{buy.Clone(), sell.Clone()}; }
    PlazaShopData ConvertToDBData() const { return Clone(); }

    ENGINE_RECORD(PlazaShopData, buy, sell)
};

// Gambles played on the day of the last change.
struct PlazaGambleData {
    int numGambleToday = 0;
    std::int64_t timeStamp = 0;

    PlazaGambleData Clone() const { return *this; }
    PlazaGambleData ConvertToDBData() const { return Clone(); }

    ENGINE_RECORD(PlazaGambleData, numGambleToday, timeStamp)
};

struct StorageData {
    std::vector<AreaData> openedAreas;
    std::vector<Visitor::Call> calledFlowerBuyers;
    std::vector<DroppedIemData> droppedItems;
    std::int64_t tryGarbageDropTimeStamp = 0;
    std::int64_t tryFishingBaitDropTimeStamp = 0;
    std::vector<FishData> fishInTank;
    PlazaShopData plazaShop;
    PlazaGambleData plazaGamble;

    StorageData Clone() const { return *this; }
    StorageData ConvertToDBData() const { return Clone(); }

    ENGINE_RECORD(StorageData, openedAreas, calledFlowerBuyers, droppedItems, tryGarbageDropTimeStamp,
                  tryFishingBaitDropTimeStamp, fishInTank, plazaShop, plazaGamble)
};

} // namespace WorldStorageRecords

// The part of the player's world that belongs to no single facility, staff member, visitor or animal, under the key
// "World": the open areas with their idle rewards, the flower buyers waiting in the shop, the things lying on the
// field, the automatic-drop times, the fish in the tank and the plaza shop and gamble state. The visited friend's
// copy derives from it, so its events fire for either.
class WorldStorage : public RecordStorage<WorldStorageRecords::StorageData> {
public:
    using IdleRewared = WorldStorageRecords::IdleRewared;
    using AreaData = WorldStorageRecords::AreaData;
    using DroppedIemData = WorldStorageRecords::DroppedIemData;
    using FishData = WorldStorageRecords::FishData;
    using PlazaShopCategoryData = WorldStorageRecords::PlazaShopCategoryData;
    using PlazaShopData = WorldStorageRecords::PlazaShopData;
    using PlazaGambleData = WorldStorageRecords::PlazaGambleData;

    static constexpr std::string_view StorageKey = "World";
    static constexpr std::string_view ClassName = "WorldStorage";

    using OpenAreaEvent = engine::Event<Managed::AreaCode>;
    using AddFlowerBuyerEvent = engine::Event<Visitor::Call>;
    // (dataID, life): a life of 0 means the fish has left the tank.
    using UpdateFishInTankEvent = engine::Event<int, int>;
    using AddFishInTankEvent = engine::Event<int, int>;
    using ResetIdleRewardEvent = engine::Event<>;

    static inline OpenAreaEvent OnOpenArea;
    static inline AddFlowerBuyerEvent OnAddFlowerBuyer;
    static inline UpdateFishInTankEvent OnUpdateFishInTank;
    static inline AddFishInTankEvent OnAddFishInTank;
    static inline ResetIdleRewardEvent OnResetIdleReward;

    WorldStorage();

    void Initialize() override {}

    const PlazaGambleData& PlazaGamble() const { return Data().plazaGamble; }
    std::int64_t TryGarbageDropTimeStamp() const { return Data().tryGarbageDropTimeStamp; }
    std::int64_t TryFishingBaitDropTimeStamp() const { return Data().tryFishingBaitDropTimeStamp; }

    // Areas.
    const AreaData* GetOpenedArea(Managed::AreaCode areaCode) const;
    bool IsOpenedArea(Managed::AreaCode areaCode) const;
    void OpenArea(Managed::AreaCode areaCode);
    // Null, with an error, for an area that is not open.
    const IdleRewared* GetIdleReward(Managed::AreaCode areaCode) const;
    void SetIdleReward(Managed::AreaCode areaCode, std::int64_t amount, std::int64_t timeStamp, bool isReset);

    // Flower buyers; both return the number of calls stored afterwards.
    int AddFlowerBuyer(Visitor::Call buyer);
    int RemoveFlowerBuyer(int id);

    // Field items.
    std::vector<DroppedIemData> GetDroppedItems(DropItem::Kind kind) const;
    const DroppedIemData* GetDroppedIem(int dataID) const;
    int GetDroppedItemCount(DropItem::Kind kind) const;
    int GenerateNewDroppedItemDataID() const;
    // Only x and y of the position are kept. Returns the new entry's id.
    int AddDroppedItem(engine::Vector3 position, DropItem::Kind kind, Managed::Item item, std::int64_t timeStamp);
    bool RemoveDroppedItem(int dataID);
    void SetAutoDropTime(DropItem::Kind kind, std::int64_t timeStampSec);
    // Joins equal payment drops lying on one spot into the earliest of them.
    void MergeDroppedItems();

    // Fish tank.
    const std::vector<FishData>& GetFishInTank() const { return Data().fishInTank; }
    const FishData* GetFishInTank(int dataID) const;
    int GetFishInTankCount() const { return static_cast<int>(Data().fishInTank.size()); }
    int GenerateNewFishDataID() const;
    int AddFishInTank(int areaProductID, int life);
    bool RemoveFishInTank(int dataID);
    void DecreaseFishLife(int amount);

    // Plaza shop and gamble; the categories are Buy and Sell.
    const PlazaShopCategoryData* GetPlazaShopCategoryData(PlazaShop::Category category) const;
    // Whether a new local day has begun at `dateTime` since the category's last refresh.
    bool IsPassedPlazaShopRefreshTime(PlazaShop::Category category, engine::DateTime dateTime) const;
    void RefreshPlazaShop(PlazaShop::Category category, std::vector<PlazaShop::Item> shopItems, bool refreshOverTime,
                          std::int64_t timeStamp, std::string ruleSet = {});
    const PlazaShop::Item* GetPlazaShopItem(PlazaShop::Category category, int id) const;
    bool SoldoutPlazaShopItem(PlazaShop::Category category, int id);
    void SetPlazaGamble(int number, std::int64_t timeStamp);

protected:
    // For the visited friend's copy, which keeps its records under no key of its own and logs with its own name.
    WorldStorage(std::string key, std::string typeName);

    // The server's lists and plaza records replace the start-up ones when present; the two drop times are always
    // the server's.
    bool MergeFromDB(const engine::JsonValue& dbData) override;

private:
    PlazaShopCategoryData* FindCategory(PlazaShop::Category category);
    IdleRewared* FindIdleReward(Managed::AreaCode areaCode);
};
