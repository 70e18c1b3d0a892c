#include "engine/EngineTestFixture.h"

#include "game/tables/FlowerBuyerTableUnit.h"
#include "game/tables/HarvesterTableUnit.h"
#include "game/tables/PromotionalTicketTableUnit.h"
#include "game/tables/TableConditionsContext.h"
#include "game/tables/TableContainer.h"
#include "vantor/Conditions/Checker.h"
#include "vantor/Managed/CodeName.h"

#include "engine/core/GameObject.h"
#include "engine/core/Paths.h"
#include "engine/json/Json.h"
#include "engine/localization/Localization.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

// A new player's way along the tutorial line, worked out from the shipped tables and the start-up records alone. The
// walk does only what each step asks and counts only what the line and the start give: quest rewards, the experience
// of what the steps buy, and the incomes the game produces at that point (sales once a sale stand, the workbench and a
// workbench florist stand; the idle reward by its interval). A step whose target is locked, or whose price cannot be
// paid from what the walk holds and earns, stops the walk with the step, the condition and the shortfall.
//
// The clock is a simple model of game time:
// - every step costs kStepSeconds of the player's time (read it, follow its hint, confirm, claim the reward);
// - a manual call costs manualClickCount taps of kTapSeconds each; an advert kAdvertSeconds; a harvest its crop's
//   required time; a delivery its order's required time;
// - a price the walk cannot pay yet is waited for at the income rate of that moment;
// - buyers arrive by the automatic calls (one call per autoCallInterval, a buyer call with the share of the call kinds
//   that bring a buyer: flower buyers, aquarium visitors and the special kinds not met yet), by promotion staff (one
//   call per action time while they work) and by the calls the steps make; each buyer orders once, and once more by
//   its re-order chance, from the call group of the player's experience, among the buyers met; a buyer whose flower
//   the player has not learned pays nothing;
// - sales are capped by the stands (one sale per sale time each) and by the florists (one trim per trim time each,
//   while they work), both taken from the flowers' required times as the stand and the workbench compute them;
// - the first sale comes after the first call once the chain stands: the next automatic call or the next step's
//   call, whichever is sooner, then kBuyerWalkSeconds to a stand, the order shown, the trim, kFlightSeconds of flight
//   and the sale time (the slowest of the buyers who may come);
// - a served buyer visits as many after-payment facilities as it may try, up to the number standing, each paying
//   the average after-payment of those that stand.
// Seats, coin droppers, advert visitors, adverts the line does not ask for and upgrades are left out. The waits for a
// seat weigh most: the real world, played by the scripted player, comes a little later to each area.

namespace {

using Managed::AreaCode;
using Managed::Code;

constexpr double kStepSeconds = 20.0;
constexpr double kTapSeconds = 0.5;
constexpr double kAdvertSeconds = 30.0;
constexpr double kBuyerWalkSeconds = 20.0;
constexpr double kFlightSeconds = 2.0;
constexpr double kFirstSaleBoundSeconds = 10.0 * 60.0;

constexpr int kCoin = 1;

std::string Minutes(double seconds) {
    std::ostringstream out;
    out << std::fixed << std::setprecision(1) << seconds / 60.0 << " min";
    return out.str();
}

std::string Hours(double seconds) {
    std::ostringstream out;
    out << std::fixed << std::setprecision(1) << seconds / 3600.0 << " h";
    return out.str();
}

engine::JsonValue ReadContent(const std::string& relative) {
    std::ifstream in(engine::Paths::Content(relative), std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    auto parsed = engine::Json::Parse(text);
    EXPECT_TRUE(parsed.ok()) << relative;
    return parsed.value;
}

// What the walk holds; the condition checker reads it through the context below.
struct Holdings {
    std::int64_t exp = 0;
    std::map<int, std::int64_t> currencies;
    std::set<AreaCode> areas;
    std::set<int> facilities;
    std::map<int, int> slots;
    std::set<int> staff;
    std::map<int, std::int64_t> products;
    std::map<int, std::int64_t> consumables;
    std::set<int> visitors;
};

class WalkContext : public TableConditionsContext {
public:
    WalkContext(TableContainer* tables, const Holdings& held) : TableConditionsContext(tables), _held(held) {}

    std::int64_t GetExp() override { return _held.exp; }
    bool IsOpenedArea(AreaCode areaCode) override { return _held.areas.count(areaCode) > 0; }
    std::int64_t GetCollectedAmount(Code code, int id) override {
        switch (code) {
        case Code::Exp:
            return _held.exp;
        case Code::Currency:
            return Find(_held.currencies, id);
        case Code::AreaProduct:
            return Find(_held.products, id);
        case Code::Facility:
            return _held.facilities.count(id);
        case Code::Staff:
            return _held.staff.count(id);
        case Code::Visitor:
            return _held.visitors.count(id);
        case Code::Consumables:
            return Find(_held.consumables, id);
        default:
            return 0;
        }
    }

private:
    static std::int64_t Find(const std::map<int, std::int64_t>& map, int id) {
        auto it = map.find(id);
        return it == map.end() ? 0 : it->second;
    }

    const Holdings& _held;
};

class TutorialWalk {
public:
    explicit TutorialWalk(TableContainer& tables) : _tables(tables), _context(&tables, _held) {
        Conditions::Checker::SetContext(&_context);
        ReadStart();
        ReadSettings();
    }
    ~TutorialWalk() { Conditions::Checker::SetContext(nullptr); }

    // Walks every step in table order; false at the first step that cannot be done, with the reason in Failure().
    bool Run() {
        const auto* line = _tables.Quest().GetList(Quest::Category::Tutorial);
        if (line == nullptr || line->empty())
            return Fail("the quest table has no tutorial line");
        for (std::size_t i = 0; i < line->size(); ++i) {
            const auto& quest = (*line)[i];
            _next = i + 1 < line->size() ? (*line)[i + 1] : nullptr;
            if (!Step(*quest))
                return false;
        }
        return true;
    }

    const std::string& Failure() const { return _failure; }
    const std::vector<std::string>& Timeline() const { return _timeline; }
    std::optional<double> FirstSale() const { return _firstSale; }
    const std::map<AreaCode, double>& AreaOpened() const { return _areaOpened; }
    double Clock() const { return _clock; }

private:
    // ---- start and settings --------------------------------------------------------------------------------------

    void ReadStart() {
        const engine::JsonValue start = ReadContent("settings/StartupData.json");
        _held.exp = start["user"]["exp"].get<std::int64_t>();
        for (const auto& currency : start["currency"]["currencies"])
            _held.currencies[currency["code"].get<int>()] = currency["amount"].get<std::int64_t>();
        for (const auto& area : start["world"]["openedAreas"])
            _held.areas.insert(static_cast<AreaCode>(area["areaCode"].get<int>()));
        for (const auto& id : start["facility"]["facilityIDs"])
            _startFacilities.insert(id.get<int>());
        for (const auto& layout : start["facility"]["layouts"])
            _held.slots[layout["code"].get<int>()] = layout["settedID"].get<int>();
        for (const auto& member : start["staff"]["members"])
            _startStaff.insert(member["id"].get<int>());
        for (const auto& product : start["areaProduct"]["products"]) {
            _held.products[product["id"].get<int>()] = product["amount"].get<std::int64_t>();
            _startProducts.insert(product["id"].get<int>());
        }
        for (const auto& visitor : start["visitor"]["visitors"])
            _held.visitors.insert(visitor["id"].get<int>());
        _held.facilities = _startFacilities;
        _held.staff = _startStaff;
        MeetVisitors();
    }

    void ReadSettings() {
        const engine::JsonValue play = ReadContent("settings/PlaySettings.json");
        const auto& call = play["visitorCall"];
        _autoCallInterval = call["autoCallInterval"].get<double>();
        _manualClickCount = call["manualClickCount"].get<int>();
        _numManualCall = call["numManualCall"].get<int>();
    }

    // ---- names and failures ----------------------------------------------------------------------------------------

    std::string Text(const Vantor::Localization::LocalizationData& text) const {
        return engine::Localization::GetLocalizedString(Vantor::Localization::LocalizationData::TableName(text.table),
                                                        text.key);
    }

    std::string Name(Code code, int id) const {
        if (code == Code::Area) {
            const auto row = _tables.Area().GetUnit(static_cast<AreaCode>(id));
            return row ? Text(row->localName) : "area " + std::to_string(id);
        }
        const ManagedTableUnit* row = _tables.GetManagedTableUnit(code, id);
        return row ? Text(row->localName) : Managed::CodeName(code) + " " + std::to_string(id);
    }

    std::string StepName(const QuestTableUnit& quest) const {
        return "step " + std::to_string(quest.id) + " \"" + Text(quest.localDescription) + "\" (" +
               Quest::ToString(quest.condition) + ")";
    }

    bool Fail(const std::string& text) {
        _failure = text + " at " + Minutes(_clock);
        return false;
    }

    // ---- the economy at this point -------------------------------------------------------------------------------

    bool ChainStands() const {
        bool stand = false;
        for (int slot = 101; slot <= 106; ++slot)
            stand = stand || SlotHolds(slot);
        return stand && SlotHolds(static_cast<int>(FacilityLayout::Code::FW_Workbench)) && Florists() > 0;
    }

    bool SlotHolds(int slot) const {
        auto it = _held.slots.find(slot);
        return it != _held.slots.end() && it->second > 0;
    }

    int Stands() const {
        int stands = 0;
        for (int slot = 101; slot <= 106; ++slot)
            stands += SlotHolds(slot) ? 1 : 0;
        return stands;
    }

    // Florists at the workbench, each weighted by the share of its cycle it works.
    double Florists() const {
        double florists = 0;
        for (int id : _held.staff) {
            const auto row = _tables.Staff().GetUnit(id);
            const int code = row ? static_cast<int>(row->staffCode) : 0;
            if (code >= 201 && code <= 206 && !row->grades.empty())
                florists += WorkShare(row->grades.front());
        }
        return florists;
    }

    static double WorkShare(const Staff::Grade& grade) {
        const double cycle = grade.cycle.workingTime + grade.cycle.breakTime;
        return cycle > 0 ? grade.cycle.workingTime / cycle : 1.0;
    }

    double FloristEfficiency() const {
        double efficiency = 0;
        for (int id : _held.staff) {
            const auto row = _tables.Staff().GetUnit(id);
            if (row && static_cast<int>(row->staffCode) >= 201 && static_cast<int>(row->staffCode) <= 206 &&
                !row->grades.empty())
                efficiency = std::max<double>(efficiency, row->grades.front().GetParameterValue(
                                                              Staff::Parameter::Code::FW_Workbench_TimeEfficiency));
        }
        return efficiency;
    }

    static double RequiredTime(const AreaProductTableUnit& product) {
        const auto* grade = product.GetGradeData(0);
        const auto* parameter = grade ? grade->GetParameter(AreaProduct::Parameter::Code::RequiredTime) : nullptr;
        return parameter ? parameter->value : 0.0;
    }

    static std::int64_t Income(const AreaProductTableUnit& product, int currency) {
        const auto* grade = product.GetGradeData(0);
        std::int64_t sum = 0;
        if (grade)
            for (const auto& item : grade->incomes)
                if (item.code == Code::Currency && item.id == currency)
                    sum += item.amount;
        return sum;
    }

    // The share of the automatic calls that brings a flower buyer.
    double BuyerShare() const {
        double total = 0, buyers = 0;
        for (const auto& entry : _tables.VisitorCall().AutoCallKinds()) {
            total += entry.weight;
            const auto kind = entry.kind;
            if (kind == Visitor::Kind::FlowerBuyer || kind == Visitor::Kind::AquariumVisitor) {
                buyers += entry.weight;
            } else if (kind != Visitor::Kind::None) {
                const auto first = _tables.Visitor().GetUnit(kind);
                if (!first || !_held.visitors.count(first->id))
                    buyers += entry.weight;
            }
        }
        return total > 0 ? buyers / total : 0.0;
    }

    // Buyer calls per second that nobody has to tap for.
    double CallsPerSecond() const {
        double calls = _autoCallInterval >= 1 ? _numManualCall * BuyerShare() / _autoCallInterval : 0.0;
        for (int id : _held.staff) {
            const auto row = _tables.Staff().GetUnit(id);
            if (!row || row->staffCode != Staff::Code::Promotion || row->grades.empty())
                continue;
            const auto& grade = row->grades.front();
            const int actionTime = grade.GetParameterValue(Staff::Parameter::Code::ActionTime);
            if (actionTime > 0)
                calls += WorkShare(grade) / actionTime;
        }
        return calls;
    }

    struct BuyerMix {
        // Per buyer called: purchases, coins paid, seconds at a stand and at the workbench.
        double purchases = 0, coins = 0, standSeconds = 0, trimSeconds = 0;
        // The slowest first sale among the buyers that can be served.
        double slowestSale = 0;
    };

    // (after-payment slots that hold a facility, the coins such a visit pays on average).
    std::pair<double, double> Afterpayment() const {
        double slots = 0, coins = 0;
        for (const auto& area : _tables.FacilityLayout().areaDataList)
            for (const auto& layout : area.list) {
                if (!layout || !layout->afterpayment || !SlotHolds(static_cast<int>(layout->layoutCode)))
                    continue;
                const auto row = _tables.Facility().GetUnit(_held.slots.at(static_cast<int>(layout->layoutCode)));
                const auto* parameter = row ? row->GetParameter(Facility::Parameter::Code::Afterpayment) : nullptr;
                if (!parameter)
                    continue;
                slots += 1;
                if (parameter->item.code == Code::Currency && parameter->item.id == kCoin)
                    coins += static_cast<double>(parameter->item.amount);
            }
        return {slots, slots > 0 ? coins / slots : 0.0};
    }

    BuyerMix Mix() const {
        BuyerMix mix;
        const auto group = _tables.VisitorCall().GetUnit(Visitor::CallType::Manual, _held.exp);
        if (!group)
            return mix;
        double weights = 0;
        const double efficiency = FloristEfficiency();
        for (const auto& entry : group->visitors) {
            if (!_held.visitors.count(entry.id))
                continue;
            const auto buyer = std::dynamic_pointer_cast<FlowerBuyerTableUnit>(_tables.Visitor().GetUnit(entry.id));
            if (!buyer)
                continue;
            weights += entry.weight;
            const auto product = _tables.AreaProduct().GetUnit(buyer->productID);
            if (!product || !_held.products.count(buyer->productID))
                continue;
            const double purchases = 1.0 + buyer->reorderProbability / 10000.0;
            const double required = RequiredTime(*product);
            const double sale = required * 0.5;
            const double trim = required * 0.5 * (1.0 - efficiency * 0.01);
            mix.purchases += entry.weight * purchases;
            mix.coins += entry.weight * purchases * Income(*product, kCoin);
            mix.standSeconds += entry.weight * purchases * sale;
            mix.trimSeconds += entry.weight * purchases * trim;
            mix.slowestSale = std::max(mix.slowestSale, buyer->orderTime + trim + kFlightSeconds + sale);
            // After paying, the buyer visits after-payment facilities: only slots that hold one are in its list.
            const auto [visits, coins] = Afterpayment();
            mix.coins += entry.weight * std::min<double>(buyer->tryAfterpaymentCount, visits) * coins;
        }
        if (weights > 0) {
            mix.purchases /= weights;
            mix.coins /= weights;
            mix.standSeconds /= weights;
            mix.trimSeconds /= weights;
        }
        return mix;
    }

    // Coins per second from sales when `calls` buyers a second are called.
    double SalesIncome(double calls) const {
        if (!ChainStands())
            return 0.0;
        const BuyerMix mix = Mix();
        if (mix.purchases <= 0)
            return 0.0;
        double purchases = calls * mix.purchases;
        const double perPurchaseStand = mix.standSeconds / mix.purchases;
        const double perPurchaseTrim = mix.trimSeconds / mix.purchases;
        if (perPurchaseStand > 0)
            purchases = std::min(purchases, Stands() / perPurchaseStand);
        if (perPurchaseTrim > 0)
            purchases = std::min(purchases, Florists() / perPurchaseTrim);
        return purchases * mix.coins / mix.purchases;
    }

    std::int64_t CumulativeSum(CumulativeParametersTypes::Code code) const {
        std::int64_t sum = 0;
        for (int id : _held.facilities)
            if (const auto row = _tables.Facility().GetUnit(id))
                for (const auto& parameter : row->cumulativeParameters)
                    sum += parameter.code == code ? parameter.value : 0;
        for (int id : _held.staff)
            if (const auto row = _tables.Staff().GetUnit(id))
                for (const auto& parameter : row->cumulativeParameters)
                    sum += parameter.code == code ? parameter.value : 0;
        return sum;
    }

    // Per currency id, what a second of play earns without the player doing anything the line does not ask.
    std::map<int, double> IncomePerSecond() const {
        std::map<int, double> income;
        income[kCoin] += SalesIncome(CallsPerSecond());
        // Only the flower shop's counter gathers an idle reward.
        const auto shop = _tables.Area().GetUnit(AreaCode::FlowerShop);
        const std::int64_t perInterval = CumulativeSum(CumulativeParametersTypes::Code::FS_IdleReward);
        if (shop && shop->idleReward.collectionInterval > 0 && perInterval > 0 &&
            CumulativeSum(CumulativeParametersTypes::Code::FS_MaxIdleReward) > 0 &&
            shop->idleReward.reward.code == Code::Currency)
            income[shop->idleReward.reward.id] +=
                static_cast<double>(perInterval) / shop->idleReward.collectionInterval;
        return income;
    }

    void Advance(double seconds) {
        const auto income = IncomePerSecond();
        for (const auto& [currency, rate] : income) {
            _carry[currency] += rate * seconds;
            const auto whole = static_cast<std::int64_t>(std::floor(_carry[currency]));
            _held.currencies[currency] += whole;
            _carry[currency] -= static_cast<double>(whole);
        }
        _clock += seconds;
    }

    // Extra buyers called by a step: what they pay arrives with them.
    void CallBuyers(double buyers) {
        if (buyers <= 0 || !ChainStands())
            return;
        const BuyerMix mix = Mix();
        _carry[kCoin] += buyers * mix.coins;
    }

    // ---- gains ----------------------------------------------------------------------------------------------------

    void MeetVisitors() {
        for (const auto& row : _tables.Visitor().GetList())
            if (row && !_held.visitors.count(row->id) &&
                Conditions::Checker::CheckConditions(row->unlockConditions).first)
                _held.visitors.insert(row->id);
    }

    void GainFacility(int id) {
        const auto row = _tables.Facility().GetUnit(id);
        _held.facilities.insert(id);
        if (row) {
            _held.slots[static_cast<int>(row->facilityLayoutCode)] = id;
            _held.exp += row->holdingExp;
        }
    }

    bool Grant(const Managed::Item& item) {
        switch (item.code) {
        case Code::Exp:
            _held.exp += item.amount;
            return true;
        case Code::Currency:
            _held.currencies[item.id] += item.amount;
            return true;
        case Code::Consumables:
            _held.consumables[item.id] += item.amount;
            return true;
        case Code::Facility:
            GainFacility(item.id);
            return true;
        case Code::Staff:
            _held.staff.insert(item.id);
            return true;
        case Code::AreaProduct:
            _held.products.emplace(item.id, 0);
            return true;
        default:
            return false;
        }
    }

    // ---- paying -----------------------------------------------------------------------------------------------------

    // Pays a price, waiting at the income rate when it is short; false when it cannot be earned.
    bool Pay(const QuestTableUnit& quest, const Managed::Item& price, const std::string& what) {
        if (price.code == Code::None || price.amount <= 0)
            return true;
        if (price.code == Code::AreaProduct || price.code == Code::Consumables) {
            // Looked up, not created: an area product without an entry has not been learned.
            auto& map = price.code == Code::AreaProduct ? _held.products : _held.consumables;
            auto it = map.find(price.id);
            const std::int64_t held = it == map.end() ? 0 : it->second;
            if (held < price.amount)
                return Fail(StepName(quest) + ": " + what + " needs " + std::to_string(price.amount) + " " +
                            Name(price.code, price.id) + ", the walk holds " + std::to_string(held) + ", " +
                            std::to_string(price.amount - held) + " short");
            it->second -= price.amount;
            return true;
        }
        if (price.code != Code::Currency)
            return Fail(StepName(quest) + ": " + what + " is priced in " + Managed::CodeName(price.code) +
                        ", which the walk cannot pay");
        std::int64_t& held = _held.currencies[price.id];
        if (held < price.amount) {
            const std::int64_t shortfall = price.amount - held;
            const double rate = IncomePerSecond()[price.id];
            if (rate <= 0)
                return Fail(StepName(quest) + " cannot be afforded: " + what + " costs " +
                            std::to_string(price.amount) + " " + Name(Code::Currency, price.id) + ", the walk holds " +
                            std::to_string(held) + ", " + std::to_string(shortfall) +
                            " short, and nothing earns it at this point");
            const double start = _clock;
            Advance(std::max(0.0, std::ceil((static_cast<double>(shortfall) - _carry[price.id]) / rate)));
            // The carried fractions may leave a coin or so; a second at a time closes it.
            for (int i = 0; held < price.amount && i < 100000; ++i)
                Advance(1.0);
            const double wait = _clock - start;
            _waited += wait;
            std::ostringstream rateText;
            rateText << std::fixed << std::setprecision(1) << rate * 60.0;
            Note("  waits " + Minutes(wait) + " for " + std::to_string(shortfall) + " " +
                 Name(Code::Currency, price.id) + " at " + rateText.str() + " a minute");
        }
        held -= price.amount;
        return true;
    }

    bool Check(const QuestTableUnit& quest, const Conditions::Data& conditions, const std::string& what) {
        const auto [satisfied, reasons] = Conditions::Checker::CheckConditions(conditions);
        if (satisfied)
            return true;
        std::string lines;
        std::istringstream in(reasons);
        for (std::string line; std::getline(in, line);)
            if (!line.empty())
                lines += (lines.empty() ? "" : "; ") + line;
        std::string shortfall;
        if (conditions.checkMoreExp && _held.exp < conditions.moreExp)
            shortfall = " (experience " + std::to_string(_held.exp) + " of " + std::to_string(conditions.moreExp) +
                        ", " + std::to_string(conditions.moreExp - _held.exp) + " short)";
        return Fail(StepName(quest) + " is locked: " + what + ": " + lines + shortfall);
    }

    // ---- the steps --------------------------------------------------------------------------------------------------

    void Note(const std::string& line) { _timeline.push_back(line); }

    bool Step(const QuestTableUnit& quest) {
        Advance(kStepSeconds);
        const bool chainBefore = ChainStands();
        if (!Do(quest))
            return false;
        MeetVisitors();
        if (!Grant(quest.reward))
            return Fail(StepName(quest) + ": its reward of " + Managed::CodeName(quest.reward.code) +
                        " is nothing the player can be given");
        MeetVisitors();
        std::ostringstream line;
        line << std::setw(9) << Minutes(_clock) << "  " << quest.id << " " << Text(quest.localDescription) << "  (exp "
             << _held.exp << ", coins " << _held.currencies[kCoin] << ")";
        Note(line.str());
        if (!chainBefore && ChainStands() && !_firstSale)
            FirstSaleAfterChain();
        return true;
    }

    void FirstSaleAfterChain() {
        double untilCall = _autoCallInterval;
        if (_next && (_next->condition == Quest::Condition::CallFlowerBuyers ||
                      _next->condition == Quest::Condition::CallFlowerBuyersByPromotionalTicket))
            untilCall = std::min(untilCall, kStepSeconds + _manualClickCount * kTapSeconds);
        const BuyerMix mix = Mix();
        _firstSale = _clock + untilCall + kBuyerWalkSeconds + mix.slowestSale;
        Note("  the chain stands; the first sale comes at " + Minutes(*_firstSale));
    }

    bool Do(const QuestTableUnit& quest) {
        const int id = quest.itemValue.id;
        switch (quest.condition) {
        case Quest::Condition::CollectFacility:
            return BuyFacility(quest, id);
        case Quest::Condition::OpenArea:
            return OpenArea(quest, static_cast<AreaCode>(id));
        case Quest::Condition::CollectStaff:
            return HireStaff(quest, id);
        case Quest::Condition::CollectAreaProduct:
            return LearnProduct(quest, id);
        case Quest::Condition::CallFlowerBuyers: {
            const std::int64_t calls = (quest.numValue + _numManualCall - 1) / std::max(1, _numManualCall);
            Advance(static_cast<double>(calls * _manualClickCount) * kTapSeconds);
            CallBuyers(static_cast<double>(quest.numValue));
            return true;
        }
        case Quest::Condition::CallFlowerBuyersByPromotionalTicket:
            return UseTickets(quest);
        case Quest::Condition::ReceiveDailyBonus: {
            const auto day = _tables.DailyBonus().GetUnit(1);
            if (!day)
                return Fail(StepName(quest) + ": the daily bonus has no first day");
            Grant(day->basicReward);
            return true;
        }
        case Quest::Condition::ShowRewardedAd:
            return WatchAdvert(quest);
        case Quest::Condition::ReceiveBasicPassReward:
            return TakePassReward(quest);
        case Quest::Condition::BuyingAtPlazaShop:
            return BuyAtPlaza(quest);
        case Quest::Condition::Harvest:
            return HarvestOnce(quest);
        case Quest::Condition::MakingBouquet:
            return MakeBouquet(quest);
        case Quest::Condition::DeliveryBouquet:
            return Deliver(quest);
        case Quest::Condition::Fishing:
        case Quest::Condition::PuttingFishInTank:
            // The entries to the fishing preparation and to the aquarium display open the not-ready notice: no
            // player catches a fish or puts one in a tank.
            return Fail(StepName(quest) + ": the fishing game and the aquarium display are not open to players, "
                                          "their entries show the not-ready notice");
        default:
            return Fail(StepName(quest) + ": the walk does not know how a player completes this condition");
        }
    }

    bool BuyFacility(const QuestTableUnit& quest, int id) {
        if (_startFacilities.count(id))
            return Fail(StepName(quest) + ": the start already holds " + Name(Code::Facility, id) +
                        ", and the quest counts only facilities gained after it");
        if (_held.facilities.count(id))
            return true;
        const auto row = _tables.Facility().GetUnit(id);
        if (!row)
            return Fail(StepName(quest) + ": no facility " + std::to_string(id));
        const std::string what = Name(Code::Facility, id);
        if (!Check(quest, row->unlockConditions, what) || !Check(quest, row->buyableConditions, what) ||
            !Pay(quest, row->price, what))
            return false;
        GainFacility(id);
        return true;
    }

    bool OpenArea(const QuestTableUnit& quest, AreaCode areaCode) {
        if (_held.areas.count(areaCode))
            return Fail(StepName(quest) + ": the area is open from the start, so the quest never counts");
        const auto row = _tables.Area().GetUnit(areaCode);
        if (!row)
            return Fail(StepName(quest) + ": no area " + std::to_string(static_cast<int>(areaCode)));
        const std::string what = Name(Code::Area, static_cast<int>(areaCode));
        if (!Check(quest, row->buyableConditions, what) || !Pay(quest, row->price, what))
            return false;
        _held.areas.insert(areaCode);
        _areaOpened[areaCode] = _clock;
        return true;
    }

    // A staff member and a product are taken at their first grade: its conditions after the row's, its price.
    template <typename Row> bool TakeFirstGrade(const QuestTableUnit& quest, Code code, int id, const Row& row) {
        if (!row || row->grades.empty())
            return Fail(StepName(quest) + ": no " + Managed::CodeName(code) + " " + std::to_string(id));
        const std::string what = Name(code, id);
        const auto& grade = row->grades.front();
        return Check(quest, row->unlockConditions, what) && Check(quest, grade.upgradableConditions, what) &&
               Pay(quest, grade.price, what);
    }

    bool HireStaff(const QuestTableUnit& quest, int id) {
        if (_startStaff.count(id))
            return Fail(StepName(quest) + ": the start already has this staff member");
        if (_held.staff.count(id))
            return true;
        if (!TakeFirstGrade(quest, Code::Staff, id, _tables.Staff().GetUnit(id)))
            return false;
        _held.staff.insert(id);
        return true;
    }

    bool LearnProduct(const QuestTableUnit& quest, int id) {
        if (_startProducts.count(id))
            return Fail(StepName(quest) + ": the start already holds this product");
        if (_held.products.count(id))
            return true;
        if (!TakeFirstGrade(quest, Code::AreaProduct, id, _tables.AreaProduct().GetUnit(id)))
            return false;
        _held.products.emplace(id, 0);
        return true;
    }

    bool UseTickets(const QuestTableUnit& quest) {
        const auto tickets = _tables.Consumables().GetList(Managed::ConsumablesCode::PromotionalTicket);
        for (std::int64_t used = 0; used < quest.numValue; ++used) {
            bool spent = false;
            if (tickets)
                for (const auto& row : *tickets) {
                    auto& held = _held.consumables[row->id];
                    if (held <= 0)
                        continue;
                    --held;
                    Advance(kTapSeconds);
                    if (const auto ticket = std::dynamic_pointer_cast<PromotionalTicketTableUnit>(row))
                        CallBuyers(ticket->numVisitorCalls);
                    spent = true;
                    break;
                }
            if (!spent)
                return Fail(StepName(quest) + ": needs a promotional ticket, and the walk holds none (" +
                            std::to_string(quest.numValue - used) + " short)");
        }
        return true;
    }

    bool WatchAdvert(const QuestTableUnit& quest) {
        Advance(kAdvertSeconds);
        if (!quest.navigation.storeItemPurchaseProgress)
            return true;
        const auto item = _tables.Store().GetItemWithID(quest.navigation.storeItemPurchaseProgressParam.storeItemID);
        if (!item || item->TableUnit()->paymentMethod != Store::PaymentMethod::RewardedAd)
            return Fail(StepName(quest) + ": its hint leads to a store row that no advert pays for");
        for (const auto& gain : item->TableUnit()->bundle.items)
            Grant(gain);
        return true;
    }

    bool TakePassReward(const QuestTableUnit& quest) {
        const auto first = _tables.Pass().GetUnitWithIndex(Pass::Category::Exp01, 0);
        if (!first)
            return Fail(StepName(quest) + ": the pass has no first step");
        if (_held.exp < first->value)
            return Fail(StepName(quest) + " is locked: the pass's first step needs experience " +
                        std::to_string(first->value) + ", the walk has " + std::to_string(_held.exp) + " (" +
                        std::to_string(first->value - _held.exp) + " short)");
        Grant(first->basicReward);
        return true;
    }

    bool BuyAtPlaza(const QuestTableUnit& quest) {
        if (!_held.areas.count(AreaCode::Plaza))
            return Fail(StepName(quest) + " is locked: the plaza is not open");
        const auto* rows = _tables.PlazaShop().GetList(PlazaShop::Category::Buy);
        PlazaShopTable::Row cheapest;
        if (rows)
            for (const auto& row : *rows)
                if (row && row->price.code == Code::Currency && row->price.id == kCoin &&
                    (!cheapest || row->price.amount < cheapest->price.amount))
                    cheapest = row;
        if (!cheapest)
            return Fail(StepName(quest) + ": the plaza shop sells nothing for coins");
        if (!Pay(quest, cheapest->price, Name(cheapest->product.code, cheapest->product.id)))
            return false;
        Grant(cheapest->product);
        return true;
    }

    bool HarvestOnce(const QuestTableUnit& quest) {
        // The ripe crop goes to the farm's storehouse: without one it stays on the plot.
        if (!SlotHolds(static_cast<int>(FacilityLayout::Code::FA_Inventory)))
            return Fail(StepName(quest) + " is locked: the crop needs a storehouse at the farm");
        for (int id : _held.facilities) {
            const auto harvester = std::dynamic_pointer_cast<HarvesterTableUnit>(_tables.Facility().GetUnit(id));
            if (!harvester)
                continue;
            for (int productID : harvester->areaProductIDs) {
                const auto product = _tables.AreaProduct().GetUnit(productID);
                if (!product || !_held.products.count(productID))
                    continue;
                const auto* grade = product->GetGradeData(0);
                const auto* cost = grade ? grade->GetParameter(AreaProduct::Parameter::Code::Cost) : nullptr;
                const auto* output = grade ? grade->GetParameter(AreaProduct::Parameter::Code::Output) : nullptr;
                if (cost && !Pay(quest, cost->item, "planting " + Name(Code::AreaProduct, productID)))
                    return false;
                Advance(RequiredTime(*product));
                _held.products[productID] += output ? static_cast<std::int64_t>(output->value) : 1;
                return true;
            }
        }
        return Fail(StepName(quest) + " is locked: it needs a harvester and a learned crop it grows");
    }

    bool MakeBouquet(const QuestTableUnit& quest) {
        bool factory = false;
        for (int id : _held.facilities)
            if (const auto row = _tables.Facility().GetUnit(id))
                factory = factory || row->kind == Facility::Kind::Factory;
        if (!factory)
            return Fail(StepName(quest) + " is locked: it needs a workshop that makes bouquets");
        if (!SlotHolds(static_cast<int>(FacilityLayout::Code::FA_Inventory)))
            return Fail(StepName(quest) + " is locked: a bouquet needs a storehouse at the farm");
        const auto* recipes = _tables.ItemMaking().GetList(ItemMaking::Category::Bouquet);
        if (recipes)
            for (const auto& recipe : *recipes) {
                bool held = true;
                for (const auto& material : recipe->materials)
                    held = held && _context.GetCollectedAmount(material.code, material.id) >= material.amount;
                if (!held)
                    continue;
                for (const auto& material : recipe->materials)
                    if (!Pay(quest, material, "the bouquet's materials"))
                        return false;
                if (!Pay(quest, recipe->cost, "the bouquet"))
                    return false;
                Grant(recipe->item);
                return true;
            }
        return Fail(StepName(quest) + ": no bouquet recipe's materials are held");
    }

    bool Deliver(const QuestTableUnit& quest) {
        bool deliverer = false;
        for (int id : _held.staff)
            if (const auto row = _tables.Staff().GetUnit(id))
                deliverer = deliverer || row->staffCode == Staff::Code::FA_Delivery1 ||
                            row->staffCode == Staff::Code::FA_Delivery2;
        if (!deliverer)
            return Fail(StepName(quest) + " is locked: it needs a delivery staff member");
        const auto group = _tables.DeliveryOrderGroup().GetUnit(DeliveryOrder::Category::Bouquet, _held.exp);
        if (group)
            for (const auto& weight : group->orders) {
                const auto order = _tables.DeliveryOrder().GetUnit(DeliveryOrder::Category::Bouquet, weight.id);
                if (!order || _context.GetCollectedAmount(order->orderedItem.code, order->orderedItem.id) <
                                  order->orderedItem.amount)
                    continue;
                if (!Pay(quest, order->orderedItem, "the order"))
                    return false;
                Advance(order->requiredTime);
                Grant(order->reward);
                return true;
            }
        return Fail(StepName(quest) + ": no order on the board asks for a bouquet the walk holds");
    }

    TableContainer& _tables;
    Holdings _held;
    WalkContext _context;
    std::set<int> _startFacilities, _startStaff, _startProducts;
    double _autoCallInterval = 30;
    int _manualClickCount = 10;
    int _numManualCall = 1;

    std::shared_ptr<QuestTableUnit> _next;
    double _clock = 0, _waited = 0;
    std::map<int, double> _carry;
    std::optional<double> _firstSale;
    std::map<AreaCode, double> _areaOpened;
    std::string _failure;
    std::vector<std::string> _timeline;
};

class TutorialWalkTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Localization::Initialize();
        engine::Localization::SetSelectedLocale("en");
        _tables = engine::GameObject::Create("Tables")->AddComponent<TableContainer>();
        ASSERT_TRUE(_tables->Initialize());
    }

    TableContainer* _tables = nullptr;
};

TEST_F(TutorialWalkTest, ANewPlayerFollowsTheLineToTheFirstSaleWithinTenMinutes) {
    TutorialWalk walk(*_tables);
    const bool done = walk.Run();
    for (const auto& line : walk.Timeline())
        std::cout << line << "\n";
    for (const auto& [area, seconds] : walk.AreaOpened())
        std::cout << "  area " << Managed::CodeName(area) << " opens at " << Hours(seconds) << "\n";
    ASSERT_TRUE(done) << walk.Failure();
    ASSERT_TRUE(walk.FirstSale().has_value()) << "the line never builds a sale stand, the workbench and a florist";
    EXPECT_LE(*walk.FirstSale(), kFirstSaleBoundSeconds) << "the first sale comes at " << Minutes(*walk.FirstSale());
    // The line leads out of the flower shop into every other area.
    for (AreaCode area : {AreaCode::FlowerWorkshop, AreaCode::Plaza, AreaCode::Farm, AreaCode::Aquarium,
                          AreaCode::Forest, AreaCode::Desert})
        EXPECT_TRUE(walk.AreaOpened().count(area)) << Managed::CodeName(area);
}

// A flower is sold, never held in an amount (only harvests and catches raise an amount), so a condition that asks
// for a held amount of a flower-shop product can never hold: whatever it guards stays locked for good.
TEST_F(TutorialWalkTest, NoConditionAsksForAHeldAmountOfAFlower) {
    std::vector<std::pair<std::string, const Conditions::Data*>> sets;
    for (const auto& row : _tables->Facility().MakeList()) {
        sets.emplace_back("facility " + std::to_string(row->id) + " unlock", &row->unlockConditions);
        sets.emplace_back("facility " + std::to_string(row->id) + " buy", &row->buyableConditions);
    }
    for (const auto& row : _tables->Area().GetList())
        sets.emplace_back("area " + std::to_string(row->id), &row->buyableConditions);
    for (const auto& row : _tables->Staff().GetList()) {
        sets.emplace_back("staff " + std::to_string(row->id), &row->unlockConditions);
        for (const auto& grade : row->grades)
            sets.emplace_back("staff " + std::to_string(row->id) + " grade", &grade.upgradableConditions);
    }
    for (const auto& row : _tables->AreaProduct().GetList()) {
        sets.emplace_back("product " + std::to_string(row->id), &row->unlockConditions);
        for (const auto& grade : row->grades)
            sets.emplace_back("product " + std::to_string(row->id) + " grade", &grade.upgradableConditions);
    }
    for (const auto& row : _tables->Visitor().GetList())
        sets.emplace_back("visitor " + std::to_string(row->id), &row->unlockConditions);
    for (const auto& row : _tables->StaffDress().GetList())
        sets.emplace_back("dress " + std::to_string(row->id), &row->unlockConditions);
    for (const auto& row : _tables->StaffStory().GetList())
        sets.emplace_back("story " + std::to_string(row->id), &row->unlockConditions);
    for (const auto& row : _tables->Animal().GetList())
        sets.emplace_back("animal " + std::to_string(row->id), &row->unlockConditions);
    for (const auto& row : _tables->Consumables().MakeList())
        sets.emplace_back("consumable " + std::to_string(row->id), &row->buyableConditions);
    ASSERT_GT(sets.size(), 100u);

    for (const auto& [where, conditions] : sets) {
        if (!conditions->checkItemAmount)
            continue;
        for (const auto& item : conditions->itemAmounts) {
            if (item.code != Code::AreaProduct || item.amount <= 0)
                continue;
            const auto product = _tables->AreaProduct().GetUnit(item.id);
            ASSERT_NE(product, nullptr) << where;
            EXPECT_NE(product->areaCode, AreaCode::FlowerShop) << where << " asks for a held amount of " << item.id;
        }
    }
}

// The economy's shape: whatever the line makes cheap at the start, each ladder still climbs. Areas cost more the
// later they open; within a facility slot a facility that opens later by experience costs more in the same currency;
// every grade of a staff member or a product costs more than the one before; the workbench florists cost more post by
// post.
TEST_F(TutorialWalkTest, EveryLadderOfTheEconomyKeepsRising) {
    const auto gate = [](const Conditions::Data& data) { return data.checkMoreExp ? data.moreExp : 0; };

    std::vector<std::pair<std::int64_t, std::int64_t>> areas;
    for (const auto& row : _tables->Area().GetList())
        areas.emplace_back(gate(row->buyableConditions), row->price.amount);
    std::sort(areas.begin(), areas.end());
    for (std::size_t i = 1; i < areas.size(); ++i)
        EXPECT_GT(areas[i].second, areas[i - 1].second) << "the area opened from experience " << areas[i].first;

    // Per slot and price currency: (experience gate, price, id) of the facilities that open by experience alone.
    std::map<std::pair<int, int>, std::vector<std::tuple<std::int64_t, std::int64_t, int>>> slots;
    for (const auto& row : _tables->Facility().MakeList())
        if (!row->unlockConditions.checkItemAmount && row->price.code == Code::Currency)
            slots[{static_cast<int>(row->facilityLayoutCode), row->price.id}].emplace_back(gate(row->unlockConditions),
                                                                                           row->price.amount, row->id);
    for (auto& [slot, rows] : slots) {
        std::sort(rows.begin(), rows.end());
        for (std::size_t i = 1; i < rows.size(); ++i)
            EXPECT_GE(std::get<1>(rows[i]), std::get<1>(rows[i - 1]))
                << "facility " << std::get<2>(rows[i]) << " in slot " << slot.first;
    }

    std::int64_t florist = 0;
    for (const auto& row : _tables->Staff().GetList()) {
        for (std::size_t i = 1; i < row->grades.size(); ++i)
            EXPECT_GT(row->grades[i].price.amount, row->grades[i - 1].price.amount) << "staff " << row->id;
        const int post = static_cast<int>(row->staffCode);
        if (post >= 201 && post <= 206 && !row->grades.empty()) {
            EXPECT_GT(row->grades.front().price.amount, florist) << "staff " << row->id;
            florist = row->grades.front().price.amount;
        }
    }
    for (const auto& row : _tables->AreaProduct().GetList())
        for (std::size_t i = 1; i < row->grades.size(); ++i)
            EXPECT_GT(row->grades[i].price.amount, row->grades[i - 1].price.amount) << "product " << row->id;
}

} // namespace
