#pragma once

#include "game/tables/AnimalCallTable.h"
#include "game/tables/AnimalTable.h"
#include "game/tables/AreaProductTable.h"
#include "game/tables/AreaTable.h"
#include "game/tables/BannedWordTable.h"
#include "game/tables/ConsumablesTable.h"
#include "game/tables/CurrencyTable.h"
#include "game/tables/DailyBonusTable.h"
#include "game/tables/DeliveryOrderGroupTable.h"
#include "game/tables/DeliveryOrderTable.h"
#include "game/tables/DialogueTable.h"
#include "game/tables/DropItemTable.h"
#include "game/tables/EmotionalBalloonTable.h"
#include "game/tables/FacilityLayoutTable.h"
#include "game/tables/FacilityTable.h"
#include "game/tables/FishingGroupTable.h"
#include "game/tables/FishingLevelTable.h"
#include "game/tables/ItemMakingTable.h"
#include "game/tables/LocalizationDataTable.h"
#include "game/tables/ManagedTableUnit.h"
#include "game/tables/PassTable.h"
#include "game/tables/PlazaGambleTable.h"
#include "game/tables/PlazaShopTable.h"
#include "game/tables/QuestTable.h"
#include "game/tables/ReconnectionRewardTable.h"
#include "game/tables/StaffDressTable.h"
#include "game/tables/StaffStoryTable.h"
#include "game/tables/StaffTable.h"
#include "game/tables/StoreTable.h"
#include "game/tables/VisitorCallTable.h"
#include "game/tables/VisitorStoryTable.h"
#include "game/tables/VisitorTable.h"
#include "vantor/Framework/BaseTable.h"
#include "vantor/Framework/BaseTableContainer.h"
#include "vantor/Managed/Code.h"

#include <vector>

// Holds every static table of the game and the lone experience row. The tables are loaded from the content when the
// container wakes, validated once at start in a fixed order, and only read after that.
class TableContainer : public Vantor::Framework::BaseTableContainer {
public:
    // Loads the content as soon as the container is part of a scene, so the tables are there before any scene main
    // asks for them.
    void Awake() override;

    // Loads every table from its content file and the experience row from content/tables/TableContainer.json. A
    // table that fails to load is reported and keeps what it held; every other table is still loaded. True when all
    // loaded.
    bool LoadAll();
    // Validates the tables in the fixed order and stops at the first that fails; the tables after it are neither
    // validated nor prepared. False as well when the last LoadAll failed: content that did not load must not pass
    // for validated content.
    bool Initialize() override;
    // True after an Initialize that passed, until the next LoadAll or Initialize.
    bool IsValidated() const { return _isValidated; }

    // The tables in the order of validation, localisation data first and banned words last.
    std::vector<Vantor::Framework::BaseTable*> ValidationOrder();

    // The row that describes one countable thing: the experience row for Exp, otherwise the row with that id in the
    // table of the code's kind; null when there is none. Areas answer by area code through Area(), so Area gives null
    // here, like every code without a table.
    const ManagedTableUnit* GetManagedTableUnit(Managed::Code code, int id) const;

    const LocalizationDataTable& LocalData() const { return localizationData; }
    LocalizationDataTable& LocalData() { return localizationData; }
    const CurrencyTable& Currency() const { return currency; }
    CurrencyTable& Currency() { return currency; }
    const AreaTable& Area() const { return area; }
    AreaTable& Area() { return area; }
    const AreaProductTable& AreaProduct() const { return areaProduct; }
    AreaProductTable& AreaProduct() { return areaProduct; }
    const FacilityLayoutTable& FacilityLayout() const { return facilityLayout; }
    FacilityLayoutTable& FacilityLayout() { return facilityLayout; }
    const FacilityTable& Facility() const { return facility; }
    FacilityTable& Facility() { return facility; }
    const StaffTable& Staff() const { return staff; }
    StaffTable& Staff() { return staff; }
    const StaffDressTable& StaffDress() const { return staffDress; }
    StaffDressTable& StaffDress() { return staffDress; }
    const StaffStoryTable& StaffStory() const { return staffStory; }
    StaffStoryTable& StaffStory() { return staffStory; }
    const VisitorTable& Visitor() const { return visitor; }
    VisitorTable& Visitor() { return visitor; }
    const VisitorStoryTable& VisitorStory() const { return visitorStory; }
    VisitorStoryTable& VisitorStory() { return visitorStory; }
    const VisitorCallTable& VisitorCall() const { return visitorCall; }
    VisitorCallTable& VisitorCall() { return visitorCall; }
    const AnimalTable& Animal() const { return animal; }
    AnimalTable& Animal() { return animal; }
    const ConsumablesTable& Consumables() const { return consumables; }
    ConsumablesTable& Consumables() { return consumables; }
    const AnimalCallTable& AnimalCall() const { return animalCall; }
    AnimalCallTable& AnimalCall() { return animalCall; }
    const DropItemTable& DropItem() const { return dropItem; }
    DropItemTable& DropItem() { return dropItem; }
    const DeliveryOrderTable& DeliveryOrder() const { return deliveryOrder; }
    DeliveryOrderTable& DeliveryOrder() { return deliveryOrder; }
    const DeliveryOrderGroupTable& DeliveryOrderGroup() const { return deliveryOrderGroup; }
    DeliveryOrderGroupTable& DeliveryOrderGroup() { return deliveryOrderGroup; }
    const FishingLevelTable& FishingLevel() const { return fishingLevel; }
    FishingLevelTable& FishingLevel() { return fishingLevel; }
    const FishingGroupTable& FishingGroup() const { return fishingGroup; }
    FishingGroupTable& FishingGroup() { return fishingGroup; }
    const EmotionalBalloonTable& EmotionalBalloon() const { return emotionalBalloon; }
    EmotionalBalloonTable& EmotionalBalloon() { return emotionalBalloon; }
    const ItemMakingTable& ItemMaking() const { return itemMaking; }
    ItemMakingTable& ItemMaking() { return itemMaking; }
    const PlazaShopTable& PlazaShop() const { return plazaShop; }
    PlazaShopTable& PlazaShop() { return plazaShop; }
    const PlazaGambleTable& PlazaGamble() const { return plazaGamble; }
    PlazaGambleTable& PlazaGamble() { return plazaGamble; }
    const StoreTable& Store() const { return store; }
    StoreTable& Store() { return store; }
    const DialogueTable& Dialogue() const { return dialogue; }
    DialogueTable& Dialogue() { return dialogue; }
    const QuestTable& Quest() const { return quest; }
    QuestTable& Quest() { return quest; }
    const DailyBonusTable& DailyBonus() const { return dailyBonus; }
    DailyBonusTable& DailyBonus() { return dailyBonus; }
    const PassTable& Pass() const { return pass; }
    PassTable& Pass() { return pass; }
    const ReconnectionRewardTable& ReconnectionReward() const { return reconnectionReward; }
    ReconnectionRewardTable& ReconnectionReward() { return reconnectionReward; }
    const BannedWordTable& BannedWord() const { return bannedWord; }
    BannedWordTable& BannedWord() { return bannedWord; }
    const ManagedTableUnit& ExpTableUnit() const { return expTableUnit; }
    ManagedTableUnit& ExpTableUnit() { return expTableUnit; }

private:
    bool LoadExpTableUnit();

    LocalizationDataTable localizationData;
    CurrencyTable currency;
    AreaTable area;
    AreaProductTable areaProduct;
    FacilityLayoutTable facilityLayout;
    FacilityTable facility;
    StaffTable staff;
    StaffDressTable staffDress;
    StaffStoryTable staffStory;
    VisitorTable visitor;
    VisitorStoryTable visitorStory;
    VisitorCallTable visitorCall;
    AnimalTable animal;
    ConsumablesTable consumables;
    AnimalCallTable animalCall;
    DropItemTable dropItem;
    DeliveryOrderTable deliveryOrder;
    DeliveryOrderGroupTable deliveryOrderGroup;
    FishingLevelTable fishingLevel;
    FishingGroupTable fishingGroup;
    EmotionalBalloonTable emotionalBalloon;
    ItemMakingTable itemMaking;
    PlazaShopTable plazaShop;
    PlazaGambleTable plazaGamble;
    StoreTable store;
    DialogueTable dialogue;
    QuestTable quest;
    DailyBonusTable dailyBonus;
    PassTable pass;
    ReconnectionRewardTable reconnectionReward;
    BannedWordTable bannedWord;
    ManagedTableUnit expTableUnit;

    bool _loadFailed = false;
    bool _isValidated = false;
};
