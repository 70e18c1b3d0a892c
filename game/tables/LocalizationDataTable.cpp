/*
 * Turns the authored texts of the table into finished strings for the player. Simple messages go
 * through Text unchanged, while messages with values go through Compose, which uses the authored
 * text itself as the format. Parameter lines mostly work the other way round: the authored text is
 * only a label and the layout is fixed in code. Codes that have no text give an empty string, so
 * callers can receive nothing to show.
 */
#include "game/tables/LocalizationDataTable.h"

#include "game/tables/CurrencyTable.h"
#include "game/tables/SpriteTag.h"

#include "engine/log/Format.h"

#include <string_view>

namespace {

using Vantor::Localization::LocalizationData;

// Passed as an ordinary argument, so the authored text decides where the line breaks by placing
// its placeholder.
constexpr std::string_view kNewLine = "\n";

// The string is fetched from the entry on each call and nothing is cached here.
std::string Text(const LocalizationData& entry) {
    return entry.GetLocalizedString();
}

// The authored text of the entry with the values in its placeholders.
template <class... Args> std::string Compose(const LocalizationData& entry, const Args&... args) {
    // The order of args is a contract with the authored texts: the first argument fills {0}, the
    // next {1}. Reordering them in a caller changes the meaning of every translation of that
    // entry.
    return engine::Format(Text(entry), args...);
}

// The symbol that stands between a current value and the next one in the parameter lines.
std::string NextTag() {
    return SpriteTag::GetTag(SpriteTag::Code::NextSymbol);
}

} // namespace

std::string LocalizationDataTable::AppShutdown() const {
    return Text(appShutdown);
}

std::string LocalizationDataTable::NetworkFailed() const {
    return Text(networkFailed);
}

std::string LocalizationDataTable::GetDBDataFailed() const {
    return Text(getDBDataFailed);
}

std::string LocalizationDataTable::DuplicatedUser() const {
    return Text(duplicatedUser);
}

std::string LocalizationDataTable::NotEnough(const std::string& target) const {
    return Compose(notEnough, target);
}

std::string LocalizationDataTable::Insufficient(std::int64_t amount) const {
    return Compose(insufficient, amount);
}

std::string LocalizationDataTable::BuyFailed() const {
    return Text(buyFailed);
}

std::string LocalizationDataTable::BuyOrUpgradeFailed() const {
    return Text(buyOrUpgradeFailed);
}

std::string LocalizationDataTable::NotAvailablePurchase() const {
    return Text(notAvailablePurchase);
}

std::string LocalizationDataTable::AskItemUse(const std::string& name, std::int64_t amount) const {
    return Compose(askItemUse, kNewLine, name, amount);
}

std::string LocalizationDataTable::Month() const {
    return Text(month);
}

std::string LocalizationDataTable::Day() const {
    return Text(day);
}

std::string LocalizationDataTable::Hour() const {
    return Text(hour);
}

std::string LocalizationDataTable::Minute() const {
    return Text(mitnute);
}

std::string LocalizationDataTable::Second() const {
    return Text(second);
}

std::string LocalizationDataTable::Free() const {
    return Text(free);
}

// Each kind is mapped by hand, so a new kind stays nameless until it gets a case here and a field
// in ManagedCodeNames.
std::string LocalizationDataTable::ManagedCodeName(Managed::Code code) const {
    switch (code) {
    case Managed::Code::AreaProduct:
        return Text(managedCodeNames.areaProduct);
    case Managed::Code::Facility:
        return Text(managedCodeNames.facility);
    case Managed::Code::Staff:
        return Text(managedCodeNames.staff);
    case Managed::Code::StaffDress:
        return Text(managedCodeNames.staffDress);
    case Managed::Code::StaffStory:
        return Text(managedCodeNames.staffStory);
    case Managed::Code::Visitor:
        return Text(managedCodeNames.visitor);
    case Managed::Code::VisitorStory:
        return Text(managedCodeNames.visitorStory);
    case Managed::Code::Animal:
        return Text(managedCodeNames.animal);
    case Managed::Code::Consumables:
        return Text(managedCodeNames.consumables);
    // Currency is among the kinds that end here.
    default:
        return {};
    }
}

std::string LocalizationDataTable::AdShowTitle() const {
    return Text(advertisement.showTitle);
}

std::string LocalizationDataTable::AdShowDefault() const {
    return Text(advertisement.showDefault);
}

std::string LocalizationDataTable::AdShowForCallVisitor() const {
    return Text(advertisement.showForCallVisitor);
}

std::string LocalizationDataTable::AdShowForCollectionReward() const {
    return Text(advertisement.showForCollectionReward);
}

std::string LocalizationDataTable::AdShowailed(const std::string& /*error*/) const {
    return Compose(advertisement.showFailed, kNewLine);
}

// The code selects both the authored format and which arguments reach it.
std::string LocalizationDataTable::UnlockCondition(Conditions::Code code, const std::string& target,
                                                   std::int64_t amount) const {
    switch (code) {
    case Conditions::Code::MoreExp:
        // The experience arrives already written out in target; amount is not used for this code.
        return Compose(itemConditions.unlockByExp, target);
    case Conditions::Code::OpenedArea:
    case Conditions::Code::UnlockItem:
        return Compose(itemConditions.unlockByTarget, target);
    // The only case that passes amount on, as {1} after the names in {0}.
    case Conditions::Code::ItemAmount:
        return Compose(itemConditions.unlockByTargetAmount, target, amount);
    default:
        return {};
    }
}

// Capacity and time efficiency put the value inside the authored text, while the rewards and the
// gamble chance append it to a label. currencyCode matters only for the two reward codes.
std::string LocalizationDataTable::CumulativeParameter(const CumulativeParametersTypes::Parameter& parameter,
                                                       Managed::CurrencyCode currencyCode) const {
    using Code = CumulativeParametersTypes::Code;
    switch (parameter.code) {
    case Code::Inventory_Capacity:
        return Compose(cumulativeParameters.inventoryCapacity, parameter.value);
    case Code::FS_IdleReward:
        // The currency tag stands directly before the value with no space between them.
        return engine::Format("{0} {1}{2}", Text(cumulativeParameters.idleReward), SpriteTag::GetTag(currencyCode),
                              parameter.value);
    case Code::FS_MaxIdleReward:
        return engine::Format("{0} {1}{2}", Text(cumulativeParameters.maxIdleReward), SpriteTag::GetTag(currencyCode),
                              parameter.value);
    // All six stands share one text, so the line itself does not tell which stand is meant.
    case Code::FSSaleStand1_TimeEfficiency:
    case Code::FSSaleStand2_TimeEfficiency:
    case Code::FSSaleStand3_TimeEfficiency:
    case Code::FSSaleStand4_TimeEfficiency:
    case Code::FSSaleStand5_TimeEfficiency:
    case Code::FSSaleStand6_TimeEfficiency:
        return Compose(cumulativeParameters.timeEfficiency, parameter.value);
    case Code::PLGamble_DailyChance:
        // The plus sign is added here, so a value of 2 reads as the label followed by +2.
        return engine::Format("{0} +{1}", Text(cumulativeParameters.gambleDailyChance), parameter.value);
    default:
        return {};
    }
}

std::string LocalizationDataTable::FacilityHoldingExp(std::int64_t exp) const {
    return Compose(facilityParameters.holdingExp, exp);
}

std::string LocalizationDataTable::FacilityParameter(const Facility::Parameter& parameter) const {
    // Only the code is looked at; the parameter's value does not appear in the line.
    if (parameter.code == Facility::Parameter::Code::Afterpayment)
        return Text(facilityParameters.afterpayment);
    return {};
}

std::string LocalizationDataTable::HarvesterPlant() const {
    return Text(facilityParameters.harvesterPlant);
}

std::string LocalizationDataTable::StaffCycle(bool isWorkingTime, int time, int nextTime) const {
    const std::string label = Text(isWorkingTime ? staffParameters.workingTime : staffParameters.breakTime);
    // Zero or a negative next time means there is nothing to compare with, so the line ends after
    // the current time.
    if (nextTime <= 0)
        return engine::Format("{0} {1}s", label, time);
    // The colour tag encloses the next time and its unit, leaving the current time in the normal
    // text colour.
    return engine::Format("{0} {1}s {2} <color=#258617>{3}s</color>", label, time, NextTag(), nextTime);
}

// Works in two stages: the switch picks the label, then the code picks the unit and with it the
// pair of formats. A new code needs a label case, and a decision whether it counts in seconds or
// percent.
std::string LocalizationDataTable::StaffParameter(const Staff::Parameter* parameter,
                                                  const Staff::Parameter* nextParameter) const {
    if (parameter == nullptr)
        return {};
    const LocalizationData* label = nullptr;
    const char* line = nullptr;
    const char* nextLine = nullptr;
    switch (parameter->code) {
    case Staff::Parameter::Code::FW_Workbench_TimeEfficiency:
        label = &staffParameters.timeEfficiency;
        break;
    case Staff::Parameter::Code::ChasingSpeedScale:
        label = &staffParameters.chasingSpeedScale;
        break;
    case Staff::Parameter::Code::ActionTime:
        label = &staffParameters.actionTime;
        break;
    // Leaving here for unknown codes guarantees that label is set when it is dereferenced below.
    default:
        return {};
    }
    // Action time is measured in seconds; the other two labelled codes are percentages. A chasing
    // speed value of 110 therefore reads as 110%.
    if (parameter->code == Staff::Parameter::Code::ActionTime) {
        line = "{0} {1}s";
        nextLine = "{0} {1}s {2} <color=#258617>{3}s</color>";
    } else {
        line = "{0} {1}%";
        nextLine = "{0} {1}% {2} <color=#258617>{3}%</color>";
    }
    // The code of nextParameter is not compared with that of parameter, so the caller must pass
    // the same kind of parameter from the next grade.
    if (nextParameter == nullptr)
        return engine::Format(line, Text(*label), parameter->value);
    return engine::Format(nextLine, Text(*label), parameter->value, NextTag(), nextParameter->value);
}

std::string LocalizationDataTable::AreaProductIncome(Managed::CurrencyCode currencyCode, std::int64_t value,
                                                     std::int64_t nextValue) const {
    const std::string label = Text(areaProductParameters.income);
    const std::string tag = SpriteTag::GetTag(currencyCode);
    // With value 100 and nextValue 120 the line shows both numbers, the tag standing only before
    // the 100. With nextValue 0 it ends after the 100.
    if (nextValue < 1)
        return engine::Format("{0} {1}{2}", label, tag, value);
    return engine::Format("{0} {1}{2} {3} <color=#258617>{4}</color>", label, tag, value, NextTag(), nextValue);
}

// Required time and cost build their whole line inside their case, because one needs a unit and
// the other a currency tag. The remaining codes only choose a label and share the plain format at
// the end.
std::string LocalizationDataTable::AreaProductParameter(const AreaProduct::Parameter* parameter,
                                                        const AreaProduct::Parameter* nextParameter,
                                                        const CurrencyTable& currencyTable) const {
    if (parameter == nullptr)
        return {};
    using Code = AreaProduct::Parameter::Code;
    const LocalizationData* label = nullptr;
    switch (parameter->code) {
    case Code::RequiredTime: {
        const std::string text = Text(areaProductParameters.requiredTime);
        // A required time going from 60 to 50 shows 60s, the next symbol and then 50s in green.
        if (nextParameter == nullptr)
            return engine::Format("{0} {1}s", text, parameter->value);
        return engine::Format("{0} {1}s {2} <color=#258617>{3}s</color>", text, parameter->value, NextTag(),
                              nextParameter->value);
    }
    case Code::Cost: {
        // The item's id can be looked up as a currency only when the item is one, so this test
        // must come before the currency table is asked.
        if (parameter->item.code != Managed::Code::Currency)
            return {};
        const std::string text = Text(areaProductParameters.cost);
        // The table translates the item id into the currency code that the tag look-up takes.
        const std::string tag = SpriteTag::GetTag(currencyTable.GetCurrencyCode(parameter->item.id));
        if (nextParameter == nullptr)
            return engine::Format("{0} {1} {2}", text, tag, parameter->item.amount);
        // A cost reads item.amount, not value. The next item's kind and id are not examined, so
        // its amount appears under the current currency's tag.
        return engine::Format("{0} {1} {2} {3} <color=#258617>{4}</color>", text, tag, parameter->item.amount,
                              NextTag(), nextParameter->item.amount);
    }
    case Code::Output:
        label = &areaProductParameters.output;
        break;
    case Code::FishingExp:
        label = &areaProductParameters.fishingExp;
        break;
    case Code::FishLife:
        label = &areaProductParameters.fishLife;
        break;
    case Code::FishSoupExp:
        label = &areaProductParameters.fishSoupExp;
        break;
    // Unknown codes return here, so label is never null in the shared lines below.
    default:
        return {};
    }
    // These values are bare numbers without a unit; a missing next parameter drops the symbol and
    // the green part.
    if (nextParameter == nullptr)
        return engine::Format("{0} {1}", Text(*label), parameter->value);
    return engine::Format("{0} {1} {2} <color=#258617>{3}</color>", Text(*label), parameter->value, NextTag(),
                          nextParameter->value);
}

std::string LocalizationDataTable::NoAnimalCall() const {
    return Text(foodBowl.noAnimalCall);
}

std::string LocalizationDataTable::PrepareMeal(std::int64_t amount) const {
    return Compose(foodBowl.prepareMeal, amount);
}

std::string LocalizationDataTable::ReleaseBowl(const std::string& target) const {
    return Compose(foodBowl.releaseBowl, target);
}

std::string LocalizationDataTable::NoHarvesterFacility() const {
    return Text(harvester.noHarvesterFacility);
}

std::string LocalizationDataTable::ReleaseHarvester(const std::string& target) const {
    return Compose(harvester.releaseHarvester, target);
}

std::string LocalizationDataTable::InventoryFull() const {
    return Text(inventory.inventoryFull);
}

std::string LocalizationDataTable::GamebaseUnknownError(int code, const std::string& message) const {
    // Unlike a failed advert, this message passes the error's code and text on to the authored
    // format.
    return Compose(gamebaseMessages.unknownError, kNewLine, code, message);
}

std::string LocalizationDataTable::GamebaseRecommendUpdate() const {
    // Compose is used although there is no value to show, because the line break has to be filled
    // in.
    return Compose(gamebaseMessages.recommendUpdate, kNewLine);
}

bool LocalizationDataTable::LoadTable() {
    return LoadContentTable(*this);
}
