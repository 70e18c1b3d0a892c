/*
 * Pins the JSON text, defaults, small operations and enumeration numbers of the game's domain
 * records. Writing tests compare exact text, so key order, number format and default values all
 * count. Reading tests parse JSON and compare the record or its fields, using builders shared with
 * the writing tests for the two most deeply nested records. The remaining tests call the lookup,
 * copy, flag and emptiness operations directly on records built in place.
 */
#include "engine/EngineTestFixture.h"
#include "engine/json/Json.h"
#include "vantor/Domain/Animal.h"
#include "vantor/Domain/AreaProduct.h"
#include "vantor/Domain/DeliveryOrder.h"
#include "vantor/Domain/Dialogue.h"
#include "vantor/Domain/Facility.h"
#include "vantor/Domain/Fishing.h"
#include "vantor/Domain/PlazaShop.h"
#include "vantor/Domain/Staff.h"
#include "vantor/Domain/Store.h"
#include "vantor/Domain/Visitor.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using engine::Json;
using engine::JsonMode;
using Vantor::Localization::LocalizationData;
using Vantor::Localization::LocalizationTable;

// The text of a default set of conditions, with each switch off and both lists empty. The grade
// cases splice it in, so a change to the layout of conditions is made here once.
const std::string kEmptyConditions = R"({"checkMoreExp":false,"moreExp":0,"checkOpenedArea":false,)"
                                     R"("openedAreaCodes":[],"checkItemAmount":false,"itemAmounts":[]})";
// The text of a default item. A record holding an item that was never set still writes the whole
// object with zeros, not null and not a missing key.
const std::string kEmptyItem = R"({"code":0,"id":0,"amount":0})";

// Holds text on both sides, not records. The records have unrelated types, so each is serialised
// while the table is built, and one loop can compare them all.
struct JsonCase {
    std::string name;
    std::string actual;
    std::string expected;
};

// Returns an equal record on each call, which the read-back test needs because it builds the
// expected value anew. The upgrade conditions stay at their default, so the written text contains
// kEmptyConditions.
Staff::Grade MakeStaffGrade() {
    Staff::Grade grade;
    grade.price = Managed::Item(Managed::Code::Currency, 1, 500);
    grade.cycle.workingTime = 60;
    grade.cycle.breakTime = 30;
    // The two codes are written as 1 and 201, so the numbers follow the enumeration and not the
    // position in the list.
    grade.parameters = {{Staff::Parameter::Code::ActionTime, 4},
                        {Staff::Parameter::Code::FW_Workbench_TimeEfficiency, 15}};
    return grade;
}

// Fills each of the four sections with at least one value that differs from its default, so a
// section lost in writing or reading cannot pass unnoticed.
Dialogue::Phase MakePhase() {
    Dialogue::Phase phase;
    phase.view.type = Dialogue::ViewType::IntroBuyFacility;
    phase.view.spriteReference = "Dialogue/Intro05";
    // Both numbers are exact as floats. They are written as 640.0 and 480.5, so a whole number
    // keeps its decimal point.
    phase.view.imageSize = engine::Vector2(640.0f, 480.5f);
    phase.background.type = Dialogue::BackgroundType::Basic;
    phase.background.clickable = true;
    phase.background.backGroundColor = Dialogue::Color(0.0f, 0.0f, 0.0f, 0.5f);
    phase.dialog.type = Dialogue::DialogType::Basic;
    // Top is stored as 0 while the default is Bottom, stored as 2. The zero in the text thus
    // proves that the position was written and not skipped as an empty value.
    phase.dialog.position = Dialogue::DialogPosition::Top;
    phase.dialog.character = "Characters/Gini";
    phase.dialog.localContents = {LocalizationData(LocalizationTable::Dialogue, "Intro_01"),
                                  LocalizationData(LocalizationTable::Dialogue, "Intro_02")};
    // Only one of the two buttons is switched on, so the expected text would show it if they were
    // swapped.
    phase.button.isNextButtonOn = true;
    return phase;
}

// The stored and authored form of every record: keys in declaration order, enumerations as numbers.
TEST(DomainRecordsJson, RecordsKeepTheirKeyLayout) {
    Visitor::Drop drop;
    drop.dropCode = Visitor::DropCode::StaffItem;
    drop.dropProbability = 10000;
    drop.items = {Managed::Item(Managed::Code::StaffDress, 7, 1)};

    Store::LimitData limit;
    // The kinds are bit flags, so PurchaseCount and Season together are stored as 1 + 4 = 5.
    limit.kind = Store::LimitedKind::PurchaseCount | Store::LimitedKind::Season;
    limit.purchaseCount = 3;
    limit.days = 7;
    // This season runs from 24 December to 2 January, across the end of the year. The record must
    // keep both dates as given, without sorting or adjusting them.
    limit.beginMonth = 12;
    limit.beginDay = 24;
    limit.endMonth = 1;
    limit.endDay = 2;

    // oneStore is left unset and must still appear in the text as an empty string, between the two
    // keys that are set.
    Store::ProductIDs productIds;
    productIds.google = "petal.gem.small";
    productIds.appStore = "petal_gem_small";

    Facility::Parameter afterpayment;
    afterpayment.code = Facility::Parameter::Code::Afterpayment;
    // The value and the item are separate: 12 is the parameter's own number, while the item
    // carries its own kind, id and amount of 30.
    afterpayment.value = 12;
    afterpayment.item = Managed::Item(Managed::Code::Currency, 1, 30);

    Facility::GrowthStep growthStep;
    growthStep.icon = "Icons/Sprout";
    growthStep.supplyInterval = 600;
    growthStep.numSupplies = 3;
    growthStep.spriteCategoryName = "Step1";

    Facility::HarvestStep harvestStep;
    harvestStep.spriteCategoryName = "Ripe";

    AreaProduct::Grade productGrade;
    productGrade.price = Managed::Item(Managed::Code::Currency, 2, 40);
    productGrade.incomes = {Managed::Item(Managed::Code::Currency, 1, 12), Managed::Item(Managed::Code::Exp, 0, 2)};
    // The values here are floats, unlike those of the staff parameters, so 3.0f is written as 3.0.
    // The items are left at their default and show up as kEmptyItem.
    productGrade.parameters = {{AreaProduct::Parameter::Code::RequiredTime, 2.5f, Managed::Item()},
                               {AreaProduct::Parameter::Code::Output, 3.0f, Managed::Item()}};

    // Cases marked "new" pin what an untouched record writes, for example 1 and not 0 for each
    // month and day of a limit. The price 9000000000 is above 2147483647, the largest 32-bit
    // signed value, so it would come out wrong if the price were narrowed. The value 0.1f must be
    // written as 0.1 and not with the extra digits of its float value. Text outside the raw
    // strings is joined in where the default conditions or items belong.
    const std::vector<JsonCase> cases = {
        {"Visitor::Call", Json::ToJson(Visitor::Call(1201, Visitor::CallType::Staff)), R"({"id":1201,"callType":3})"},
        {"Visitor::Weight", Json::ToJson(Visitor::Weight(1202, 40)), R"({"id":1202,"weight":40})"},
        {"Visitor::AutoCallWeight", Json::ToJson(Visitor::AutoCallWeight(Visitor::Kind::CoinDropper, 5)),
         R"({"kind":7,"weight":5})"},
        {"Visitor::Drop", Json::ToJson(drop),
         R"({"dropCode":2,"dropProbability":10000,"items":[{"code":402,"id":7,"amount":1}]})"},
        {"Visitor::Drop new", Json::ToJson(Visitor::Drop()), R"({"dropCode":0,"dropProbability":0,"items":[]})"},
        {"Store::LimitData", Json::ToJson(limit),
         R"({"kind":5,"purchaseCount":3,"days":7,"beginMonth":12,"beginDay":24,"endMonth":1,"endDay":2})"},
        {"Store::LimitData new", Json::ToJson(Store::LimitData()),
         R"({"kind":0,"purchaseCount":0,"days":0,"beginMonth":1,"beginDay":1,"endMonth":1,"endDay":1})"},
        {"Store::ProductIDs", Json::ToJson(productIds),
         R"({"google":"petal.gem.small","oneStore":"","appStore":"petal_gem_small"})"},
        {"Staff::Cycle", Json::ToJson(Staff::Cycle{60, 30}), R"({"workingTime":60,"breakTime":30})"},
        {"Staff::Parameter", Json::ToJson(Staff::Parameter{Staff::Parameter::Code::ChasingSpeedScale, 2}),
         R"({"code":2,"value":2})"},
        {"Staff::Grade", Json::ToJson(MakeStaffGrade()),
         R"({"upgradableConditions":)" + kEmptyConditions +
             R"(,"price":{"code":101,"id":1,"amount":500},"cycle":{"workingTime":60,"breakTime":30},)"
             R"("parameters":[{"code":1,"value":4},{"code":201,"value":15}]})"},
        {"Staff::Grade new", Json::ToJson(Staff::Grade()),
         R"({"upgradableConditions":)" + kEmptyConditions + R"(,"price":)" + kEmptyItem +
             R"(,"cycle":{"workingTime":0,"breakTime":0},"parameters":[]})"},
        {"PlazaShop::Item", Json::ToJson(PlazaShop::Item(3, 9000000000)),
         R"({"id":3,"price":9000000000,"soldOut":false})"},
        {"Fishing::Weight", Json::ToJson(Fishing::Weight(8, 25)), R"({"id":8,"weight":25})"},
        {"Facility::Parameter", Json::ToJson(afterpayment),
         R"({"code":1,"value":12,"item":{"code":101,"id":1,"amount":30}})"},
        {"Facility::Parameter new", Json::ToJson(Facility::Parameter()),
         R"({"code":0,"value":0,"item":)" + kEmptyItem + "}"},
        {"Facility::GrowthStep", Json::ToJson(growthStep),
         R"({"icon":"Icons/Sprout","supplyInterval":600,"numSupplies":3,"spriteCategoryName":"Step1"})"},
        {"Facility::HarvestStep", Json::ToJson(harvestStep), R"({"spriteCategoryName":"Ripe"})"},
        {"Dialogue::Phase", Json::ToJson(MakePhase()),
         R"({"view":{"type":105,"spriteReference":"Dialogue/Intro05","imageSize":{"x":640.0,"y":480.5}},)"
         R"("background":{"type":1,"clickable":true,"backGroundColor":{"r":0.0,"g":0.0,"b":0.0,"a":0.5}},)"
         R"("dialog":{"type":1,"position":0,"clickable":false,"character":"Characters/Gini","localContents":[)"
         R"({"table":4,"key":"Intro_01"},{"table":4,"key":"Intro_02"}]},)"
         R"("button":{"isNextButtonOn":true,"isSkipButtonOn":false}})"},
        {"Dialogue::Phase new", Json::ToJson(Dialogue::Phase()),
         R"({"view":{"type":0,"spriteReference":"","imageSize":{"x":0.0,"y":0.0}},)"
         R"("background":{"type":0,"clickable":false,"backGroundColor":{"r":0.0,"g":0.0,"b":0.0,"a":1.0}},)"
         R"("dialog":{"type":0,"position":2,"clickable":false,"character":"","localContents":[]},)"
         R"("button":{"isNextButtonOn":false,"isSkipButtonOn":false}})"},
        {"DeliveryOrder::Weight", Json::ToJson(DeliveryOrder::Weight(30001, 60)), R"({"id":30001,"weight":60})"},
        {"AreaProduct::Parameter",
         Json::ToJson(AreaProduct::Parameter{AreaProduct::Parameter::Code::FishSoupExp, 0.1f,
                                             Managed::Item(Managed::Code::Exp, 0, 5)}),
         R"({"code":6,"value":0.1,"item":{"code":1,"id":0,"amount":5}})"},
        {"AreaProduct::Grade", Json::ToJson(productGrade),
         R"({"upgradableConditions":)" + kEmptyConditions +
             R"(,"price":{"code":101,"id":2,"amount":40},)"
             R"("incomes":[{"code":101,"id":1,"amount":12},{"code":1,"id":0,"amount":2}],)"
             R"("parameters":[{"code":1,"value":2.5,"item":)" +
             kEmptyItem + R"(},{"code":3,"value":3.0,"item":)" + kEmptyItem + "}]}"},
        {"Animal::Weight", Json::ToJson(Animal::Weight(701, 1)), R"({"id":701,"weight":1})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The comparison is on plain text, so a reordered key fails even though a JSON reader
        // would accept it.
        EXPECT_EQ(c.actual, c.expected);
    }
}

// Adds nothing to the engine fixture. It gives the reading tests a suite name of their own, apart
// from the plain tests that run without the engine set-up.
class DomainRecordsRead : public EngineTest {};

// What is written reads back as the same record, shipped-content strictness included.
TEST_F(DomainRecordsRead, WrittenRecordsReadBackStrictly) {
    auto grade = Json::FromJson<Staff::Grade>(Json::ToJson(MakeStaffGrade()), JsonMode::Strict);
    // Stops the test when parsing fails, so that a failure is reported as such and not as a
    // difference in values.
    ASSERT_TRUE(grade.ok());
    EXPECT_EQ(grade.value, MakeStaffGrade());

    auto phase = Json::FromJson<Dialogue::Phase>(Json::ToJson(MakePhase()), JsonMode::Strict);
    ASSERT_TRUE(phase.ok());
    EXPECT_EQ(phase.value, MakePhase());

    // The constructor leaves soldOut false, so it is set to true here. If the key were lost on the
    // way, the default would return and the comparison would fail.
    PlazaShop::Item offer(12, 450);
    offer.soldOut = true;
    auto readOffer = Json::FromJson<PlazaShop::Item>(Json::ToJson(offer), JsonMode::Strict);
    ASSERT_TRUE(readOffer.ok());
    EXPECT_EQ(readOffer.value, offer);
}

// Authored rows name only what differs from the defaults, so a missing key keeps the default.
TEST_F(DomainRecordsRead, MissingKeysKeepTheDefaults) {
    // Two keys out of seven are given. The months and days must come back as 1, which shows that
    // reading starts from a default record and not from one filled with zeros.
    auto limit = Json::FromJson<Store::LimitData>(R"({"kind":2,"days":30})", JsonMode::Strict);
    ASSERT_TRUE(limit.ok());
    EXPECT_EQ(limit.value.kind, Store::LimitedKind::Period);
    EXPECT_EQ(limit.value.days, 30);
    EXPECT_EQ(limit.value.beginMonth, 1);
    EXPECT_EQ(limit.value.endDay, 1);

    // Only the type is given, so the colour has to stay opaque black. An alpha of 0 here would
    // mean that the colour's default was lost.
    auto background = Json::FromJson<Dialogue::BackgroundData>(R"({"type":1})", JsonMode::Strict);
    ASSERT_TRUE(background.ok());
    EXPECT_EQ(background.value.backGroundColor, Dialogue::Color(0.0f, 0.0f, 0.0f, 1.0f));

    auto dialog = Json::FromJson<Dialogue::DialogData>(R"({"clickable":true})", JsonMode::Strict);
    ASSERT_TRUE(dialog.ok());
    // Bottom is 2 and Top is 0, so a position that had merely been zeroed would read as Top and
    // fail here.
    EXPECT_EQ(dialog.value.position, Dialogue::DialogPosition::Bottom);
}

// The records store numbers, so a stored code without a name here is kept, not refused or changed.
TEST_F(DomainRecordsRead, UnnamedEnumerationNumbersSurvive) {
    // No mode is passed, unlike in the strict reads above, so this shows what the default mode
    // does with the number.
    auto call = Json::FromJson<Visitor::Call>(R"({"id":5,"callType":99})");
    ASSERT_TRUE(call.ok());
    EXPECT_EQ(static_cast<int>(call.value.callType), 99);
    // Writing the record again must give 99 as well, so loading and saving data does not drop a
    // code that this build has no name for.
    EXPECT_EQ(Json::ToJson(call.value), R"({"id":5,"callType":99})");
}

TEST(DomainRecordsDefaults, NewRecordsStartAsGiven) {
    Store::LimitData limit;
    EXPECT_EQ(limit.kind, Store::LimitedKind::None);
    EXPECT_EQ(limit.purchaseCount, 0);
    EXPECT_EQ(limit.days, 0);
    // The season of a new limit runs from 1 January to 1 January.
    EXPECT_EQ(limit.beginMonth, 1);
    // Days and months count from 1, so these defaults name real dates. Zeros would not.
    EXPECT_EQ(limit.beginDay, 1);
    EXPECT_EQ(limit.endMonth, 1);
    EXPECT_EQ(limit.endDay, 1);

    EXPECT_EQ(Dialogue::DialogData().position, Dialogue::DialogPosition::Bottom);
    EXPECT_EQ(Dialogue::BackgroundData().backGroundColor, Dialogue::Color(0.0f, 0.0f, 0.0f, 1.0f));
    // The constructor takes only the id and the price, so a new offer always starts as available.
    EXPECT_FALSE(PlazaShop::Item(4, 100).soldOut);
}

TEST(DomainRecordsOperations, StaffCycleIsEmptyWhenEitherPartIsMissing) {
    struct Case {
        int workingTime;
        int breakTime;
        bool empty;
    };
    // Both parts have to be above zero for the cycle to count. Negative numbers are treated like
    // zero, so 60/-1 is empty, while 1/1 is the smallest cycle that is not.
    const std::vector<Case> cases = {
        {60, 30, false}, {0, 30, true}, {0, 0, true}, {-5, 30, true}, {60, 0, true}, {60, -1, true}, {1, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.workingTime) + "/" + std::to_string(c.breakTime));
        EXPECT_EQ((Staff::Cycle{c.workingTime, c.breakTime}).IsEmpty(), c.empty);
    }
}

TEST(DomainRecordsOperations, FacilityGrowthStepIsLastWithoutSupplies) {
    struct Case {
        int supplyInterval;
        int numSupplies;
        bool maxStep;
    };
    // A step needs both an interval and a count above zero to lead on to another. With 600/0 or
    // 0/3 no supply can ever complete it, so it is the last step; 1/1 is the smallest step that is
    // not.
    const std::vector<Case> cases = {
        {600, 3, false}, {600, 0, true}, {0, 3, true}, {-1, 3, true}, {600, -2, true}, {1, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.supplyInterval) + "/" + std::to_string(c.numSupplies));
        Facility::GrowthStep step;
        step.supplyInterval = c.supplyInterval;
        step.numSupplies = c.numSupplies;
        EXPECT_EQ(step.IsMaxStep(), c.maxStep);
    }
}

TEST(DomainRecordsOperations, StaffGradeFindsTheFirstParameterOfACode) {
    using Code = Staff::Parameter::Code;
    Staff::Grade grade;
    // ActionTime is listed twice, with 4 and then 9. The lookup goes by list order, so it must
    // give 4, and the later entry has no effect.
    grade.parameters = {{Code::ActionTime, 4}, {Code::FW_Workbench_TimeEfficiency, 15}, {Code::ActionTime, 9}};

    struct Case {
        Code code;
        bool found;
        int value;
    };
    // A code that is not found reads as the value 0. GetParameterValue alone therefore cannot tell
    // an absent parameter from one stored as 0; GetParameter can, because it returns null.
    const std::vector<Case> cases = {
        {Code::ActionTime, true, 4},
        {Code::FW_Workbench_TimeEfficiency, true, 15},
        {Code::ChasingSpeedScale, false, 0},
        {Code::None, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.code));
        const Staff::Parameter* parameter = grade.GetParameter(c.code);
        // Compares presence with the expectation and stops on a mismatch, so the code below
        // neither reads through null nor skips its checks unnoticed.
        ASSERT_EQ(parameter != nullptr, c.found);
        if (parameter != nullptr) {
            // The result points into the grade's own list and is not a copy. It stays valid only
            // while the grade lives and its list is not resized.
            EXPECT_EQ(parameter, &grade.parameters[c.code == Code::ActionTime ? 0 : 1]);
            EXPECT_EQ(parameter->value, c.value);
        }
        EXPECT_EQ(grade.GetParameterValue(c.code), c.value);
    }

    // Looking in an empty list gives null and 0, not an error. The grade is a temporary, but null
    // points nowhere, so nothing dangles.
    EXPECT_EQ(Staff::Grade().GetParameter(Code::ActionTime), nullptr);
    EXPECT_EQ(Staff::Grade().GetParameterValue(Code::ActionTime), 0);
}

TEST(DomainRecordsOperations, AreaProductGradeFindsTheFirstParameterOfACode) {
    using Code = AreaProduct::Parameter::Code;
    AreaProduct::Grade grade;
    // The second RequiredTime of 99 would be returned if the lookup kept the last match or
    // overwrote earlier ones.
    grade.parameters = {{Code::RequiredTime, 30.0f, Managed::Item()},
                        {Code::Output, 2.0f, Managed::Item()},
                        {Code::RequiredTime, 99.0f, Managed::Item()}};

    const AreaProduct::Parameter* requiredTime = grade.GetParameter(Code::RequiredTime);
    ASSERT_NE(requiredTime, nullptr);
    // Checks the address before the value, which proves that the entry itself was found and not an
    // equal copy.
    EXPECT_EQ(requiredTime, &grade.parameters[0]);
    EXPECT_FLOAT_EQ(requiredTime->value, 30.0f);

    const AreaProduct::Parameter* output = grade.GetParameter(Code::Output);
    ASSERT_NE(output, nullptr);
    EXPECT_FLOAT_EQ(output->value, 2.0f);

    // The first lookup misses in a filled list and the second in an empty one. Both give null, so
    // callers must test the pointer before reading the value.
    EXPECT_EQ(grade.GetParameter(Code::FishLife), nullptr);
    EXPECT_EQ(AreaProduct::Grade().GetParameter(Code::RequiredTime), nullptr);
}

TEST(DomainRecordsOperations, ClonesCopyEveryField) {
    PlazaShop::Item offer(21, 1500);
    // Set after construction, because the constructor cannot set it. A Clone that only passed id
    // and price to the constructor would lose it.
    offer.soldOut = true;
    PlazaShop::Item offerCopy = offer.Clone();
    EXPECT_EQ(offerCopy.id, 21);
    EXPECT_EQ(offerCopy.price, 1500);
    EXPECT_TRUE(offerCopy.soldOut);

    Visitor::Call call(1203, Visitor::CallType::Ad);
    // Call is compared as a whole, so a field added to its equality is covered here without a
    // change to the test.
    EXPECT_EQ(call.Clone(), call);
}

// A fish tank without fish empties the payment of its copy; the table row must still pay afterwards.
TEST(DomainRecordsOperations, FacilityParameterCloneOwnsItsItem) {
    // The first parameter plays the table row and the second the copy that a running facility
    // would change.
    Facility::Parameter row;
    row.code = Facility::Parameter::Code::Afterpayment;
    row.value = 20;
    row.item = Managed::Item(Managed::Code::Currency, 1, 35);

    Facility::Parameter copy = row.Clone();
    EXPECT_EQ(copy, row);
    // Emptying the copy's item must not reach the row. If the two shared one item, the payment of
    // 35 would be gone from the row as well.
    copy.item.SetEmpty();
    EXPECT_TRUE(copy.item.Equal(Managed::Item()));
    EXPECT_TRUE(row.item.Equal(Managed::Item(Managed::Code::Currency, 1, 35)));
    // Emptying the item touches nothing else in the copy, so its code and value are still those of
    // the row.
    EXPECT_EQ(copy.code, Facility::Parameter::Code::Afterpayment);
    EXPECT_EQ(copy.value, 20);

    // A parameter without an item copies as one without an item.
    Facility::Parameter bare;
    // Only the value is set, so the clone must hold the same default item as its source.
    bare.value = 5;
    EXPECT_TRUE(bare.Clone().item.Equal(Managed::Item()));
}

TEST(DomainRecordsOperations, ProductIdsNameNoPlatformProduct) {
    Store::ProductIDs ids;
    // All three ids are filled in, so an empty result below cannot come from an empty field.
    ids.google = "petal.gem.small";
    ids.oneStore = "petal_gem_small_one";
    ids.appStore = "petal_gem_small";
    for (const char* storeCode : {"GooglePlay", "ONESTORE", "AppStore", "google", ""}) {
        SCOPED_TRACE(storeCode);
        EXPECT_FALSE(ids.GetProdectID(storeCode).has_value());
    }
}

TEST(DomainRecordsOperations, LimitedKindsCombineAsFlags) {
    using Store::LimitedKind;
    // PurchaseCount is 1 and Period is 2, so together they are stored as 3. Masking with Period
    // gives 2 again, while masking with Season, which is 4, gives 0 and so equals None.
    LimitedKind kind = LimitedKind::PurchaseCount | LimitedKind::Period;
    EXPECT_EQ(static_cast<int>(kind), 3);
    EXPECT_EQ(kind & LimitedKind::Period, LimitedKind::Period);
    EXPECT_EQ(kind & LimitedKind::Season, LimitedKind::None);
}

// The numbers are shared with the tables, the stored records and the server; the irregular ones are pinned here.
TEST(DomainRecordsNumbering, EnumerationsKeepTheirNumbers) {
    // The enumerations have different types, so each value is cast to a 32-bit integer to fit one
    // table. The expected numbers are written out and not derived from the enumerations, or the
    // comparison would prove nothing.
    struct Case {
        const char* name;
        std::int32_t actual;
        std::int32_t expected;
    };
    // Digits in a name do not give its number: Label_5 is 7, Currency04 is 106 and AQ_Fishing3 is
    // 704. Values also jump between groups, as from 110 for IntroGuideQuest to 201 for
    // AppearDisrupter. An enumerator inserted ahead of one of these without its own number would
    // shift it and fail here.
    const std::vector<Case> cases = {
        {"Visitor::Kind::CoinDropper", static_cast<std::int32_t>(Visitor::Kind::CoinDropper), 7},
        {"Visitor::CallType::Staff", static_cast<std::int32_t>(Visitor::CallType::Staff), 3},
        {"Visitor::DropCode::StaffItem", static_cast<std::int32_t>(Visitor::DropCode::StaffItem), 2},
        {"Store::Category::Game", static_cast<std::int32_t>(Store::Category::Game), 3},
        {"Store::PaymentMethod::RewardedAd", static_cast<std::int32_t>(Store::PaymentMethod::RewardedAd), 3},
        {"Store::LimitedKind::Season", static_cast<std::int32_t>(Store::LimitedKind::Season), 4},
        {"Store::LabelKind::Label_5", static_cast<std::int32_t>(Store::LabelKind::Label_5), 7},
        {"Store::Layout::SkipAds", static_cast<std::int32_t>(Store::Layout::SkipAds), 101},
        {"Store::Layout::Currency04", static_cast<std::int32_t>(Store::Layout::Currency04), 106},
        {"Store::Layout::FishingBait", static_cast<std::int32_t>(Store::Layout::FishingBait), 201},
        {"Store::Layout::RandomBox_C", static_cast<std::int32_t>(Store::Layout::RandomBox_C), 211},
        {"Staff::Code::Security", static_cast<std::int32_t>(Staff::Code::Security), 5},
        {"Staff::Code::FW_Workbench1", static_cast<std::int32_t>(Staff::Code::FW_Workbench1), 201},
        {"Staff::Code::FW_Workbench6", static_cast<std::int32_t>(Staff::Code::FW_Workbench6), 206},
        {"Staff::Code::FA_Delivery2", static_cast<std::int32_t>(Staff::Code::FA_Delivery2), 602},
        {"Staff::Code::AQ_Fishing3", static_cast<std::int32_t>(Staff::Code::AQ_Fishing3), 704},
        {"Staff::Parameter::Code::FW_Workbench_TimeEfficiency",
         static_cast<std::int32_t>(Staff::Parameter::Code::FW_Workbench_TimeEfficiency), 201},
        {"PlazaShop::Category::Sell", static_cast<std::int32_t>(PlazaShop::Category::Sell), 2},
        {"PlazaShop::RefreshState::Ads", static_cast<std::int32_t>(PlazaShop::RefreshState::Ads), 2},
        {"PlazaShop::Error::Insufficient", static_cast<std::int32_t>(PlazaShop::Error::Insufficient), 5},
        {"Facility::Kind::Factory", static_cast<std::int32_t>(Facility::Kind::Factory), 7},
        {"Facility::Parameter::Code::Afterpayment", static_cast<std::int32_t>(Facility::Parameter::Code::Afterpayment),
         1},
        {"Dialogue::Code::Intro", static_cast<std::int32_t>(Dialogue::Code::Intro), 1},
        {"Dialogue::Code::OpenDeliveryUI", static_cast<std::int32_t>(Dialogue::Code::OpenDeliveryUI), 30},
        {"Dialogue::Category::StaffStory", static_cast<std::int32_t>(Dialogue::Category::StaffStory), 3},
        {"Dialogue::ViewType::Basic", static_cast<std::int32_t>(Dialogue::ViewType::Basic), 1},
        {"Dialogue::ViewType::IntroManualCall", static_cast<std::int32_t>(Dialogue::ViewType::IntroManualCall), 101},
        {"Dialogue::ViewType::IntroGuideQuest", static_cast<std::int32_t>(Dialogue::ViewType::IntroGuideQuest), 110},
        {"Dialogue::ViewType::AppearDisrupter", static_cast<std::int32_t>(Dialogue::ViewType::AppearDisrupter), 201},
        {"Dialogue::ViewType::FirstBuyFlowerShopFS_salestand6_02",
         static_cast<std::int32_t>(Dialogue::ViewType::FirstBuyFlowerShopFS_salestand6_02), 232},
        {"Dialogue::ViewType::OpenDeliveryUI_02", static_cast<std::int32_t>(Dialogue::ViewType::OpenDeliveryUI_02),
         248},
        {"Dialogue::BackgroundType::Basic", static_cast<std::int32_t>(Dialogue::BackgroundType::Basic), 1},
        {"Dialogue::DialogType::Basic", static_cast<std::int32_t>(Dialogue::DialogType::Basic), 1},
        {"Dialogue::DialogPosition::Top", static_cast<std::int32_t>(Dialogue::DialogPosition::Top), 0},
        {"Dialogue::DialogPosition::Bottom", static_cast<std::int32_t>(Dialogue::DialogPosition::Bottom), 2},
        {"DeliveryOrder::Category::Bouquet", static_cast<std::int32_t>(DeliveryOrder::Category::Bouquet), 1},
        {"DeliveryOrder::State::Rewarded", static_cast<std::int32_t>(DeliveryOrder::State::Rewarded), 4},
        {"AreaProduct::Parameter::Code::FishSoupExp",
         static_cast<std::int32_t>(AreaProduct::Parameter::Code::FishSoupExp), 6},
    };
    for (const auto& c : cases) {
        // The comparison sees two bare integers, so the trace is what tells which enumerator has
        // moved.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.actual, c.expected);
    }
}

} // namespace
