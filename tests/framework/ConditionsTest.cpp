/*
 * Checks the verdict and the reason text that Checker gives for requirements on experience, opened
 * areas and collected items. Checker reads player progress and display names through a context
 * pointer held as static state, which the fixture points at an in-memory fake before each test and
 * clears afterwards. Tests fill the fake, build a Conditions::Data, call CheckConditions and
 * compare the returned pair. The text is put together in a fixed order, experience, areas, then
 * items, and its line breaks and choice of wording are pinned exactly.
 */
#include "engine/EngineTestFixture.h"
#include "engine/json/Json.h"
#include "engine/log/Format.h"
#include "engine/time/Runtime.h"
#include "vantor/Conditions/Checker.h"
#include "vantor/Conditions/Code.h"
#include "vantor/Conditions/Data.h"
#include "vantor/Conditions/IContext.h"
#include "vantor/Localization/LocalizationData.h"
#include "vantor/Managed/AreaCode.h"
#include "vantor/Managed/Code.h"
#include "vantor/Managed/Item.h"

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using Conditions::Checker;
using Managed::AreaCode;
using Managed::Code;
using Managed::Item;
using Vantor::Localization::LocalizationData;
using Vantor::Localization::LocalizationTable;

// Player data and tables in memory. No string tables are loaded, so a name reference reads back as its key.
class FakeContext : public Conditions::IContext {
public:
    std::int64_t exp = 0;
    std::set<AreaCode> openedAreas;
    // Keyed by kind and id together. A pair that is not listed counts as an amount of zero.
    std::map<std::pair<Code, int>, std::int64_t> collected;
    // AreaCode::Aquarium is left out on purpose of the name map, and facility 77 out of the one
    // below: the test for missing table rows needs things that have no name.
    std::map<AreaCode, std::string> areaNames = {
        {AreaCode::Forest, "Forest"}, {AreaCode::Desert, "Desert"}, {AreaCode::Farm, "Farm"}};
    std::map<std::pair<Code, int>, std::string> itemNames = {{{Code::Facility, 3}, "Bench"},
                                                             {{Code::Consumables, 9}, "Bait"},
                                                             {{Code::StaffDress, 2}, "Summer"},
                                                             {{Code::Currency, 1}, "Coin"}};

    std::int64_t GetExp() override { return exp; }
    bool IsOpenedArea(AreaCode areaCode) override { return openedAreas.contains(areaCode); }
    // Uses find instead of the index operator, so asking about an item does not add an entry for
    // it.
    std::int64_t GetCollectedAmount(Code code, int id) override {
        auto it = collected.find({code, id});
        return it == collected.end() ? 0 : it->second;
    }
    // An empty result means there is no table row. Checker then shows the number in place of the
    // name and logs a warning, so a name must not be made up here.
    std::optional<LocalizationData> GetAreaLocalName(AreaCode areaCode) override {
        auto it = areaNames.find(areaCode);
        if (it == areaNames.end())
            return std::nullopt;
        return LocalizationData(LocalizationTable::Model, it->second);
    }
    std::optional<LocalizationData> GetItemLocalName(Code code, int id) override {
        auto it = itemNames.find({code, id});
        if (it == itemNames.end())
            return std::nullopt;
        return LocalizationData(LocalizationTable::Model, it->second);
    }
    // The kind name becomes the prefix inside the brackets, as in [Facility-Bench]. An empty
    // string stands for a kind without one, and the name is then shown alone: currency 1 reads
    // [Coin].
    std::string ManagedCodeName(Code code) override {
        switch (code) {
        case Code::Facility:
            return "Facility";
        case Code::StaffDress:
            return "Dress";
        case Code::Consumables:
            return "Item";
        default:
            return "";
        }
    }
    // The target arrives as finished text: plain digits for experience, or bracketed names joined
    // by commas. The amount is used only by the ItemAmount wording, so the single-item wording
    // drops it.
    std::string UnlockCondition(Conditions::Code code, const std::string& target, std::int64_t amount) override {
        switch (code) {
        case Conditions::Code::MoreExp:
            return engine::Format("Reach {0} exp", target);
        case Conditions::Code::OpenedArea:
        case Conditions::Code::UnlockItem:
            return engine::Format("Unlock {0}", target);
        case Conditions::Code::ItemAmount:
            return engine::Format("Collect {0} x{1}", target, amount);
        default:
            return "";
        }
    }
};

class ConditionsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Checker keeps this address after the call, so the context has to outlive its use there.
        // TearDown clears it before the fixture, and the context with it, is destroyed.
        Checker::SetContext(&context);
    }
    void TearDown() override {
        Checker::SetContext(nullptr);
        EngineTest::TearDown();
    }

    // GoogleTest builds a new fixture object for each test, so progress filled in by one test does
    // not reach the next.
    FakeContext context;
};

// This and the two builders below switch on one requirement and leave the others at their default,
// off. A case that fails therefore points at a single check.
Conditions::Data ExpData(std::int64_t moreExp) {
    Conditions::Data data;
    data.checkMoreExp = true;
    data.moreExp = moreExp;
    return data;
}

Conditions::Data AreaData(std::vector<AreaCode> areas) {
    Conditions::Data data;
    data.checkOpenedArea = true;
    data.openedAreaCodes = std::move(areas);
    return data;
}

Conditions::Data ItemData(std::vector<Item> items) {
    Conditions::Data data;
    data.checkItemAmount = true;
    data.itemAmounts = std::move(items);
    return data;
}

TEST_F(ConditionsTest, DataRecordLayout) {
    Conditions::Data data;
    data.checkMoreExp = true;
    data.moreExp = 1500;
    // The lists are filled while their switches stay off. They must still be written, so that
    // switching a requirement off does not lose its content.
    data.openedAreaCodes = {AreaCode::Forest};
    data.itemAmounts = {Item(Code::Facility, 3, 2)};
    // The keys stand in their stored order and enumerations are written as numbers:
    // AreaCode::Forest is 101 and Code::Facility is 301.
    const std::string json = R"({"checkMoreExp":true,"moreExp":1500,"checkOpenedArea":false,"openedAreaCodes":[101],)"
                             R"("checkItemAmount":false,"itemAmounts":[{"code":301,"id":3,"amount":2}]})";
    EXPECT_EQ(engine::Json::ToJson(data), json);
    auto read = engine::Json::FromJson<Conditions::Data>(json, engine::JsonMode::Strict);
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read.value, data);
}

TEST_F(ConditionsTest, SwitchedOffRequirementsAreIgnored) {
    Conditions::Data data;
    // Each value would fail if it were tested, since the fake starts with no experience, no opened
    // areas and nothing collected. Only the switches make the result true.
    data.moreExp = 1000000;
    data.openedAreaCodes = {AreaCode::Forest};
    data.itemAmounts = {Item(Code::Facility, 3, 5)};
    EXPECT_EQ(Checker::CheckConditions(data), std::make_pair(true, std::string()));

    Checker::SetContext(nullptr);
    EXPECT_EQ(Checker::CheckConditions(data), std::make_pair(true, std::string()))
        << "a set that tests nothing needs no player data";
    // Covers both calls: neither the set with a context nor the one without may log anything.
    EXPECT_TRUE(logLines.empty());
}

TEST_F(ConditionsTest, EachRequirementAlone) {
    context.exp = 1000;
    context.openedAreas = {AreaCode::Farm};
    // Bait is listed with an amount of 0 and must count as not collected, just like an item that
    // has no entry.
    context.collected = {{{Code::Facility, 3}, 2}, {{Code::Consumables, 9}, 0}, {{Code::Currency, 1}, 10}};

    struct Case {
        const char* name;
        Conditions::Data data;
        std::string reasons;
    };
    // The last missing item picks the wording for the whole line: a required amount of 1 gives
    // "Unlock", a larger one gives "Collect" with that amount. So 5 then 1 reads "Unlock
    // [Facility-Bench],[Item-Bait]", and 1 then 5 ends in x5. The amount shown is the one
    // required, not the shortfall: with 2 of 5 benches held the text still says x5. Items already
    // collected are left out and do not affect the choice.
    const std::vector<Case> cases = {
        {"experience above", ExpData(999), ""},
        {"experience exactly reached", ExpData(1000), ""},
        {"experience short", ExpData(1001), "Reach 1001 exp"},
        {"experience in plain digits", ExpData(1234567), "Reach 1234567 exp"},
        {"area open", AreaData({AreaCode::Farm}), ""},
        {"no areas listed", AreaData({}), ""},
        {"one area closed", AreaData({AreaCode::Farm, AreaCode::Forest}), "Unlock [Forest]"},
        {"two areas closed", AreaData({AreaCode::Forest, AreaCode::Farm, AreaCode::Desert}),
         "Unlock [Forest],[Desert]"},
        {"items collected", ItemData({Item(Code::Facility, 3, 2), Item(Code::Currency, 1, 10)}), ""},
        {"one item short by one", ItemData({Item(Code::Consumables, 9, 1)}), "Unlock [Item-Bait]"},
        {"one item short of several", ItemData({Item(Code::Facility, 3, 5)}), "Collect [Facility-Bench] x5"},
        {"amounts 5 then 1 use the last one's", ItemData({Item(Code::Facility, 3, 5), Item(Code::Consumables, 9, 1)}),
         "Unlock [Facility-Bench],[Item-Bait]"},
        {"amounts 1 then 5 use the last one's", ItemData({Item(Code::Consumables, 9, 1), Item(Code::Facility, 3, 5)}),
         "Collect [Item-Bait],[Facility-Bench] x5"},
        {"collected item between missing ones", ItemData({Item(Code::Consumables, 9, 3), Item(Code::Facility, 3, 2)}),
         "Collect [Item-Bait] x3"},
        {"staff dress has a kind name", ItemData({Item(Code::StaffDress, 2, 1)}), "Unlock [Dress-Summer]"},
        {"currency has no kind name", ItemData({Item(Code::Currency, 1, 11)}), "Collect [Coin] x11"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto [satisfied, reasons] = Checker::CheckConditions(c.data);
        EXPECT_EQ(reasons, c.reasons);
        // The two results must agree: the verdict is true exactly when there is no reason text.
        EXPECT_EQ(satisfied, c.reasons.empty());
    }
}

TEST_F(ConditionsTest, CombinedRequirementsJoinTheirLinesInOrder) {
    context.exp = 10;
    context.openedAreas = {AreaCode::Forest, AreaCode::Desert};

    struct Case {
        const char* name;
        bool exp, areas, items;
        std::vector<AreaCode> areaCodes;
        std::string reasons;
    };
    // A tested requirement adds a line break when text already stands before it, even if it is met
    // itself. With experience short and areas held, the text is therefore "Reach 50 exp" and a
    // break, and short items after that leave a blank line. When areas come first and are held,
    // there is no text yet and so no break.
    const std::vector<Case> cases = {
        {"all short, areas held", true, true, true, {AreaCode::Forest}, "Reach 50 exp\n\nCollect [Facility-Bench] x4"},
        {"experience short, areas held, items off", true, true, false, {AreaCode::Forest}, "Reach 50 exp\n"},
        {"experience and areas short", true, true, false, {AreaCode::Farm}, "Reach 50 exp\nUnlock [Farm]"},
        {"areas held then items short", false, true, true, {AreaCode::Desert}, "Collect [Facility-Bench] x4"},
        {"everything short",
         true,
         true,
         true,
         {AreaCode::Farm},
         "Reach 50 exp\nUnlock [Farm]\nCollect [Facility-Bench] x4"},
        {"areas and items short", false, true, true, {AreaCode::Farm}, "Unlock [Farm]\nCollect [Facility-Bench] x4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Conditions::Data data;
        data.checkMoreExp = c.exp;
        data.moreExp = 50;
        data.checkOpenedArea = c.areas;
        data.openedAreaCodes = c.areaCodes;
        data.checkItemAmount = c.items;
        // The fake holds no facilities in this test, so the items are short in each case that
        // switches them on.
        data.itemAmounts = {Item(Code::Facility, 3, 4)};
        auto [satisfied, reasons] = Checker::CheckConditions(data);
        EXPECT_EQ(reasons, c.reasons);
        EXPECT_FALSE(satisfied);
    }

    Conditions::Data held;
    held.checkMoreExp = true;
    held.moreExp = 10;
    held.checkOpenedArea = true;
    held.openedAreaCodes = {AreaCode::Forest, AreaCode::Desert};
    // Both amounts are met exactly, and two met requirements in a row must leave no stray line
    // break.
    EXPECT_EQ(Checker::CheckConditions(held), std::make_pair(true, std::string()));
}

TEST_F(ConditionsTest, ThingsWithoutATableRowAreNamedByNumber) {
    Conditions::Data data = ItemData({Item(Code::Facility, 77, 1)});
    data.checkOpenedArea = true;
    data.openedAreaCodes = {AreaCode::Aquarium};
    // An unnamed thing still counts as unmet. The area has only its number, 5, while the item
    // keeps its kind name, which does not come from the item's table row.
    EXPECT_EQ(Checker::CheckConditions(data), std::make_pair(false, std::string("Unlock [5]\nUnlock [Facility-77]")));
    EXPECT_TRUE(Logged("warning: Conditions.Checker::CheckOpenedArea: no table row for code=201, id=5."));
    EXPECT_TRUE(Logged("warning: Conditions.Checker::CheckItemAmount: no table row for code=301, id=77."));
}

TEST_F(ConditionsTest, WithoutAContextEveryTestedRequirementFails) {
    Checker::SetContext(nullptr);
    struct Case {
        const char* name;
        Conditions::Data data;
        std::string reasons;
        std::string logLine;
    };
    // These requirements ask for nothing, so they would pass with a context. Failing them shows
    // that absent player data is treated as unmet and not as empty progress.
    const std::vector<Case> cases = {
        {"experience", ExpData(0), "Unknown", "error: Conditions.Checker::CheckMoreExp: condition context is not set."},
        {"areas", AreaData({}), "Unknown", "error: Conditions.Checker::CheckOpenedArea: condition context is not set."},
        {"items", ItemData({}), "Unknown", "error: Conditions.Checker::CheckItemAmount: condition context is not set."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Lines from the case before must go, because the whole log is compared with a single
        // expected line.
        logLines.clear();
        EXPECT_EQ(Checker::CheckConditions(c.data), std::make_pair(false, c.reasons));
        EXPECT_EQ(logLines, std::vector<std::string>{c.logLine});
    }

    // The kind name comes from the context, so without one the same call that would give
    // [Facility-Bench] falls back to the bare name.
    EXPECT_EQ(Checker::MakeNamesIncludingCodes(Code::Facility, "Bench"), "[Bench]");
}

TEST_F(ConditionsTest, ProcessResetDetachesTheContext) {
    ASSERT_EQ(Checker::Context(), &context);
    // The context pointer is static state, so a process reset has to clear it. Otherwise it would
    // still point at a context from before the reset.
    engine::Runtime::ResetAll();
    EXPECT_EQ(Checker::Context(), nullptr);
}

TEST_F(ConditionsTest, NameBuilders) {
    // The fake has no kind name for areas or experience, so both lose the prefix and the dash
    // along with it.
    EXPECT_EQ(Checker::MakeNamesIncludingCodes(Code::Area, "Forest"), "[Forest]");
    EXPECT_EQ(Checker::MakeNamesIncludingCodes(Code::Exp, "x"), "[x]");
    EXPECT_EQ(Checker::MakeNamesIncludingCodes(Code::StaffDress, "Summer"), "[Dress-Summer]");

    struct Case {
        std::vector<std::string> names;
        std::string joined;
    };
    // Names are joined by a comma without a space, and an empty list gives an empty string, not a
    // lone separator.
    const std::vector<Case> cases = {
        {{}, ""},
        {{"[a]"}, "[a]"},
        {{"[a]", "[b-c]", "[d]"}, "[a],[b-c],[d]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.joined);
        EXPECT_EQ(Checker::MakeMultipleNames(c.names), c.joined);
    }
}

} // namespace
