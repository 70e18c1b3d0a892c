#pragma once

#include "engine/json/JsonRecord.h"
#include "game/tables/shared/CumulativeParametersTypes.h"
#include "vantor/Conditions/Code.h"
#include "vantor/Domain/AreaProduct.h"
#include "vantor/Domain/Facility.h"
#include "vantor/Domain/Staff.h"
#include "vantor/Framework/BaseTable.h"
#include "vantor/Localization/LocalizationData.h"
#include "vantor/Managed/Code.h"
#include "vantor/Managed/CurrencyCode.h"

#include <cstdint>
#include <string>

class CurrencyTable;

// Every system message, unit word and parameter label that code composes into a sentence, and the operations that
// compose them in the current language. Values go into the authored texts through "{0}", "{1}" ...; a parameter line
// is a label, its value and, when a next value is given, the arrow and the next value in green.
class LocalizationDataTable : public Vantor::Framework::BaseTable {
public:
    using LocalizationData = Vantor::Localization::LocalizationData;

    // The names of the kinds that unlock reasons quote.
    struct ManagedCodeNames {
        LocalizationData areaProduct;
        LocalizationData facility;
        LocalizationData staff;
        LocalizationData staffDress;
        LocalizationData staffStory;
        LocalizationData visitor;
        LocalizationData visitorStory;
        LocalizationData animal;
        LocalizationData consumables;

        ENGINE_RECORD(ManagedCodeNames, areaProduct, facility, staff, staffDress, staffStory, visitor, visitorStory,
                      animal, consumables)
    };

    // The rewarded-advert prompts.
    struct Advertisement {
        LocalizationData showTitle;
        LocalizationData showDefault;
        LocalizationData showForCallVisitor;
        LocalizationData showForCollectionReward;
        LocalizationData showFailed;

        ENGINE_RECORD(Advertisement, showTitle, showDefault, showForCallVisitor, showForCollectionReward, showFailed)
    };

    // The formats of the unlock reasons.
    struct ItemConditions {
        LocalizationData unlockByTarget;
        LocalizationData unlockByTargetAmount;
        LocalizationData unlockByExp;

        ENGINE_RECORD(ItemConditions, unlockByTarget, unlockByTargetAmount, unlockByExp)
    };

    // The labels of the game-wide bonuses.
    struct LocalCumulativeParameters {
        LocalizationData inventoryCapacity;
        LocalizationData idleReward;
        LocalizationData maxIdleReward;
        LocalizationData timeEfficiency;
        LocalizationData gambleDailyChance;

        ENGINE_RECORD(LocalCumulativeParameters, inventoryCapacity, idleReward, maxIdleReward, timeEfficiency,
                      gambleDailyChance)
    };

    struct FacilityParameters {
        LocalizationData holdingExp;
        LocalizationData afterpayment;
        LocalizationData harvesterPlant;

        ENGINE_RECORD(FacilityParameters, holdingExp, afterpayment, harvesterPlant)
    };

    struct StaffParameters {
        LocalizationData workingTime;
        LocalizationData breakTime;
        LocalizationData actionTime;
        LocalizationData chasingSpeedScale;
        LocalizationData timeEfficiency;

        ENGINE_RECORD(StaffParameters, workingTime, breakTime, actionTime, chasingSpeedScale, timeEfficiency)
    };

    struct AreaProductParameters {
        LocalizationData income;
        LocalizationData requiredTime;
        LocalizationData cost;
        LocalizationData output;
        LocalizationData fishingExp;
        LocalizationData fishLife;
        LocalizationData fishSoupExp;

        ENGINE_RECORD(AreaProductParameters, income, requiredTime, cost, output, fishingExp, fishLife, fishSoupExp)
    };

    struct FoodBowl {
        LocalizationData noAnimalCall;
        LocalizationData prepareMeal;
        LocalizationData releaseBowl;

        ENGINE_RECORD(FoodBowl, noAnimalCall, prepareMeal, releaseBowl)
    };

    struct Harvester {
        LocalizationData noHarvesterFacility;
        LocalizationData releaseHarvester;

        ENGINE_RECORD(Harvester, noHarvesterFacility, releaseHarvester)
    };

    struct Inventory {
        LocalizationData inventoryFull;

        ENGINE_RECORD(Inventory, inventoryFull)
    };

    // What the start-up shows when the platform login fails or an update is recommended.
    struct GamebaseMessages {
        LocalizationData unknownError;
        LocalizationData recommendUpdate;

        ENGINE_RECORD(GamebaseMessages, unknownError, recommendUpdate)
    };

    bool LoadTable() override;

    std::string AppShutdown() const;
    std::string NetworkFailed() const;
    std::string GetDBDataFailed() const;
    std::string DuplicatedUser() const;
    // {0} the name of what is lacking.
    std::string NotEnough(const std::string& target) const;
    // {0} the amount missing.
    std::string Insufficient(std::int64_t amount) const;
    std::string BuyFailed() const;
    std::string BuyOrUpgradeFailed() const;
    std::string NotAvailablePurchase() const;
    // {0} a line break, {1} the item's name, {2} the amount.
    std::string AskItemUse(const std::string& name, std::int64_t amount) const;

    std::string Month() const;
    std::string Day() const;
    std::string Hour() const;
    std::string Minute() const;
    std::string Second() const;
    std::string Free() const;

    // The kind's name for area products, facilities, staff, dresses, stories, visitors, animals and consumables;
    // empty for every other kind.
    std::string ManagedCodeName(Managed::Code code) const;

    std::string AdShowTitle() const;
    std::string AdShowDefault() const;
    std::string AdShowForCallVisitor() const;
    std::string AdShowForCollectionReward() const;
    // {0} a line break. The error is the advert service's own text, which the player is not shown.
    std::string AdShowailed(const std::string& error) const;

    // MoreExp quotes the experience, OpenedArea and UnlockItem the names, ItemAmount the names and the amount; any
    // other code gives the empty string.
    std::string UnlockCondition(Conditions::Code code, const std::string& target, std::int64_t amount) const;

    // The facility panel's line of one game-wide bonus; empty for a code that has no line.
    std::string CumulativeParameter(const CumulativeParametersTypes::Parameter& parameter,
                                    Managed::CurrencyCode currencyCode) const;

    // {0} the experience.
    std::string FacilityHoldingExp(std::int64_t exp) const;
    // The Afterpayment label; empty for other codes.
    std::string FacilityParameter(const Facility::Parameter& parameter) const;
    std::string HarvesterPlant() const;

    // "Work 30s", or with a next time above 0 "Work 30s -> 25s".
    std::string StaffCycle(bool isWorkingTime, int time, int nextTime) const;
    // The line of a time-efficiency, chasing-speed or action-time parameter, with the next grade's value when given;
    // empty for any other code or a missing parameter.
    std::string StaffParameter(const Staff::Parameter* parameter,
                               const Staff::Parameter* nextParameter = nullptr) const;

    // The sale line; a next value below 1 shows no arrow.
    std::string AreaProductIncome(Managed::CurrencyCode currencyCode, std::int64_t value, std::int64_t nextValue) const;
    // The line of a required-time, cost, output or fish parameter, with the next grade's value when given; empty
    // for any other code or a missing parameter. A cost names its currency through the currency table and is shown
    // only when it is paid in a currency.
    std::string AreaProductParameter(const AreaProduct::Parameter* parameter,
                                     const AreaProduct::Parameter* nextParameter,
                                     const CurrencyTable& currencyTable) const;

    std::string NoAnimalCall() const;
    // {0} the amount.
    std::string PrepareMeal(std::int64_t amount) const;
    // {0} the bowl's name.
    std::string ReleaseBowl(const std::string& target) const;

    std::string NoHarvesterFacility() const;
    // {0} the harvester's name.
    std::string ReleaseHarvester(const std::string& target) const;

    std::string InventoryFull() const;

    // {0} a line break, {1} the code, {2} the message.
    std::string GamebaseUnknownError(int code, const std::string& message) const;
    // {0} a line break.
    std::string GamebaseRecommendUpdate() const;

    LocalizationData appShutdown;
    LocalizationData networkFailed;
    LocalizationData getDBDataFailed;
    LocalizationData duplicatedUser;
    LocalizationData notEnough;
    LocalizationData insufficient;
    LocalizationData buyFailed;
    LocalizationData buyOrUpgradeFailed;
    LocalizationData notAvailablePurchase;
    LocalizationData askItemUse;
    LocalizationData month;
    LocalizationData day;
    LocalizationData hour;
    LocalizationData mitnute;
    LocalizationData second;
    LocalizationData free;
    ManagedCodeNames managedCodeNames;
    Advertisement advertisement;
    ItemConditions itemConditions;
    LocalCumulativeParameters cumulativeParameters;
    FacilityParameters facilityParameters;
    StaffParameters staffParameters;
    AreaProductParameters areaProductParameters;
    FoodBowl foodBowl;
    Harvester harvester;
    Inventory inventory;
    GamebaseMessages gamebaseMessages;

    ENGINE_RECORD(LocalizationDataTable, appShutdown, networkFailed, getDBDataFailed, duplicatedUser, notEnough,
                  insufficient, buyFailed, buyOrUpgradeFailed, notAvailablePurchase, askItemUse, month, day, hour,
                  mitnute, second, free, managedCodeNames, advertisement, itemConditions, cumulativeParameters,
                  facilityParameters, staffParameters, areaProductParameters, foodBowl, harvester, inventory,
                  gamebaseMessages)
};
