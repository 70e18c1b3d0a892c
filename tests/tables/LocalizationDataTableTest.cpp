/*
 * Checks the localized texts of the game in two halves. The first loads the shipped table, walks
 * it as JSON and compares each entry's placeholders with the values its operation supplies, in
 * each listed locale. The second builds a table by hand, writes its texts to a temporary
 * System.json, points the localization at it and compares composed strings literally. That set-up
 * depends on order: entries are registered first, then the file is written, then the localization
 * is initialized and a locale selected. A last test covers the sprite tags that such strings
 * embed, and needs no fixture.
 */
#include "engine/EngineTestFixture.h"

#include "game/tables/CurrencyTable.h"
#include "game/tables/LocalizationDataTable.h"
#include "game/tables/SpriteTag.h"

#include "engine/core/Paths.h"
#include "engine/json/Json.h"
#include "engine/localization/Localization.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

using Vantor::Localization::LocalizationData;
using Vantor::Localization::LocalizationTable;

// The shipped-data test demands each key in all of these locales, so a locale added here must
// already have a complete System text file.
const std::vector<std::string> kTextLocales = {"en", "ko", "id-ID", "zh-Hans"};

// Every {table, key} reference in a record's JSON, with the path of fields that leads to it.
void CollectEntries(const engine::JsonValue& value, const std::string& path,
                    std::vector<std::pair<std::string, LocalizationData>>& out) {
    // Plain values end the recursion, and so do arrays: entries kept inside an array would not be
    // collected and would be absent from the count checked below.
    if (!value.is_object())
        return;
    // An object holding both fields counts as a reference and is a leaf, so this test has to come
    // before the descent into its fields.
    if (value.contains("table") && value.contains("key")) {
        // The table is read as a number and cast to the enum, which means the walk relies on the
        // JSON storing it as an integer and not as a name.
        out.push_back({path, LocalizationData(static_cast<LocalizationTable>(value["table"].get<int>()),
                                              value["key"].get<std::string>())});
        return;
    }
    // Paths are joined with dots and start without one: showFailed inside advertisement becomes
    // "advertisement.showFailed", while a field at the root such as notEnough keeps its bare name.
    // The expectations in the placeholder test use exactly these paths as keys.
    for (const auto& [name, field] : value.items())
        CollectEntries(field, path.empty() ? name : path + "." + name, out);
}

// The argument indices a composite format refers to; "{{" and "}}" are literal braces.
std::set<int> PlaceholdersOf(const std::string& text) {
    // Escaped braces go first, otherwise the literal "{{0}}" would match as an argument. After
    // this step it is just "0", which the pattern below ignores.
    std::string plain = std::regex_replace(text, std::regex(R"(\{\{|\}\})"), "");
    std::set<int> found;
    // Group 1 is the index; an alignment after a comma and a format after a colon are accepted and
    // dropped. "{2:#,##0}" gives 2, because the format part runs up to the closing brace and may
    // itself contain commas.
    const std::regex item(R"(\{(\d+)(?:,[^}:]*)?(?::[^}]*)?\})");
    // Collecting into a set makes order and repetition irrelevant: "{1} {0} {0}" yields {0, 1}, so
    // translators may reorder or repeat values.
    for (auto it = std::sregex_iterator(plain.begin(), plain.end(), item); it != std::sregex_iterator(); ++it)
        found.insert(std::stoi((*it)[1].str()));
    return found;
}

// Fixture for the shipped data. It initializes the localization without a directory, unlike the
// operations fixture, which passes its own temporary one.
class ShippedLocalizationDataTable : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Localization::Initialize();
    }
};

TEST_F(ShippedLocalizationDataTable, LoadsAndPassesTheBaseValidation) {
    LocalizationDataTable table;
    // Fatal on failure, since the checks after it would only describe an unfilled table.
    ASSERT_TRUE(table.LoadTable());
    EXPECT_TRUE(table.Initialize());
    // One reference at the root and one inside a group are sampled, to show that loading fills
    // both levels.
    EXPECT_FALSE(table.appShutdown.IsEmpty());
    EXPECT_FALSE(table.gamebaseMessages.recommendUpdate.IsEmpty());
}

// Every entry points at a System text that exists in every locale and takes exactly the values its operation
// hands it: a missing placeholder would drop a value, an extra one would show up literally.
TEST_F(ShippedLocalizationDataTable, EveryEntryHasItsPlaceholdersInEveryLocale) {
    LocalizationDataTable table;
    ASSERT_TRUE(table.LoadTable());

    // Lists only the fields whose text takes values; a field not named here is expected to have no
    // placeholder at all. Some indices stand for a line break and not for data: {0} in askItemUse,
    // advertisement.showFailed and both gamebaseMessages entries receives one, as the composed
    // results in the operations tests show.
    const std::map<std::string, std::set<int>> withValues = {
        {"notEnough", {0}},
        {"insufficient", {0}},
        {"askItemUse", {0, 1, 2}},
        {"advertisement.showFailed", {0}},
        {"itemConditions.unlockByTarget", {0}},
        {"itemConditions.unlockByTargetAmount", {0, 1}},
        {"itemConditions.unlockByExp", {0}},
        {"cumulativeParameters.inventoryCapacity", {0}},
        {"cumulativeParameters.timeEfficiency", {0}},
        {"facilityParameters.holdingExp", {0}},
        {"foodBowl.prepareMeal", {0}},
        {"foodBowl.releaseBowl", {0}},
        {"harvester.releaseHarvester", {0}},
        {"gamebaseMessages.unknownError", {0, 1, 2}},
        {"gamebaseMessages.recommendUpdate", {0}},
    };

    std::vector<std::pair<std::string, LocalizationData>> entries;
    // Going through the serialized form finds the fields without naming them, so a new entry is
    // checked as soon as the table serializes it.
    CollectEntries(engine::JsonValue::parse(engine::Json::ToJson(table)), "", entries);
    // The count is 16 entries at the root plus 45 in the groups. It has to change along with the
    // table's fields, and it also keeps the loop below from passing on an empty or partial walk.
    ASSERT_EQ(entries.size(), 61u);

    std::set<std::string> keys;
    for (const auto& [path, entry] : entries) {
        SCOPED_TRACE(path);
        EXPECT_EQ(entry.table, LocalizationTable::System);
        // The insertion reports false when the key is already in the set, so two fields sharing
        // one text are reported even if their placeholders agree.
        EXPECT_TRUE(keys.insert(entry.key).second) << "key used twice: " << entry.key;
        const auto expected = withValues.find(path);
        // A path missing from the map becomes an empty set, which turns an unexpected placeholder
        // in a plain text into a failure.
        const std::set<int> placeholders = expected == withValues.end() ? std::set<int>{} : expected->second;
        for (const std::string& locale : kTextLocales) {
            SCOPED_TRACE(locale);
            // Existence is asserted before the text is read, so that the placeholder comparison
            // below runs on a real translation. A missing text ends the whole test, and later
            // entries are then not examined.
            ASSERT_TRUE(engine::Localization::Has("System", entry.key, locale)) << entry.key;
            // GetLocalizedString takes no locale and reads the selected one, so the selection must
            // be switched before each lookup.
            engine::Localization::SetSelectedLocale(locale);
            // The text is fetched without arguments, which leaves its placeholders in place to be
            // counted.
            EXPECT_EQ(PlaceholdersOf(entry.GetLocalizedString()), placeholders) << entry.GetLocalizedString();
        }
    }
    // The reverse direction: a path in the map that matches no entry would never be looked up by
    // the loop above, so a misspelled or outdated expectation is caught here.
    for (const auto& [path, indices] : withValues)
        EXPECT_TRUE(std::any_of(entries.begin(), entries.end(), [&](const auto& e) { return e.first == path; }))
            << path;
}

// The operations are checked against texts of their own, so that each result shows exactly what the operation
// added around the authored words.
class LocalizationDataTableOperations : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Remembered before the localization is pointed at the temporary directory, so that
        // TearDown can put the content directory back for later tests.
        _previous = engine::Paths::ContentDir();
        // mkdtemp replaces the X characters in place, so this has to be a writable array and not a
        // pointer to a literal. The unique name keeps test processes that run at the same time out
        // of each other's files.
        char pattern[] = "/tmp/localdatatable-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        _dir = pattern;
        // Opening an output stream does not create missing directories, so the path for the
        // English texts must exist before the file is written.
        std::filesystem::create_directories(_dir / "localization" / "en");

        LocalizationDataTable& t = table;
        // Each field gets its own wording, so an operation that reads the wrong entry produces a
        // visibly wrong string.
        t.appShutdown = Entry("AppShutdown", "Quit?");
        t.networkFailed = Entry("NetworkFailed", "No network");
        t.getDBDataFailed = Entry("GetDBDataFailed", "No data");
        t.duplicatedUser = Entry("DuplicatedUser", "Taken over");
        t.notEnough = Entry("NotEnough", "Not enough {0}");
        t.insufficient = Entry("Insufficient", "Short by {0:#,##0}");
        t.buyFailed = Entry("BuyFailed", "Buy failed");
        t.buyOrUpgradeFailed = Entry("BuyOrUpgradeFailed", "Buy or upgrade failed");
        t.notAvailablePurchase = Entry("NotAvailablePurchase", "Not for sale");
        // The line break is argument 0 although it comes after the name in the text. With "Ticket"
        // and 1200 this becomes "Use Ticket?", a line break and "(1,200)".
        t.askItemUse = Entry("AskItemUse", "Use {1}?{0}({2:#,##0})");
        t.month = Entry("Month", "mo");
        t.day = Entry("Day", "d");
        t.hour = Entry("Hour", "h");
        t.mitnute = Entry("Minute", "m");
        t.second = Entry("Second", "s");
        t.free = Entry("Free", "Free");
        // The brace lists from here on fill each group by position, so their order has to follow
        // the members of the group. All elements have the same type, which means a swapped pair
        // still compiles and shows up only as a wrong word in a test.
        t.managedCodeNames = {Entry("Name/AreaProduct", "Product"),
                              Entry("Name/Facility", "Facility"),
                              Entry("Name/Staff", "Staff"),
                              Entry("Name/StaffDress", "Outfit"),
                              Entry("Name/StaffStory", "StaffTale"),
                              Entry("Name/Visitor", "Visitor"),
                              Entry("Name/VisitorStory", "VisitorTale"),
                              Entry("Name/Animal", "Animal"),
                              Entry("Name/Consumables", "Item")};
        t.advertisement = {Entry("Ad/Title", "Ad"), Entry("Ad/Default", "Watch?"), Entry("Ad/Call", "Call?"),
                           Entry("Ad/Collection", "Collect?"), Entry("Ad/Failed", "Failed.{0}Later.")};
        t.itemConditions = {Entry("Unlock/Target", "Needs {0}"), Entry("Unlock/TargetAmount", "Needs {0} x{1}"),
                            Entry("Unlock/Exp", "Needs {0} EXP")};
        // The percent sign of the time entry belongs to the text. The gamble entry is a bare label
        // instead, and the operation adds the space, the plus and the value: "Draws" with 2
        // becomes "Draws +2".
        t.cumulativeParameters = {Entry("Cumulative/Inventory", "Storage +{0}"), Entry("Cumulative/Idle", "Idle"),
                                  Entry("Cumulative/MaxIdle", "MaxIdle"), Entry("Cumulative/Time", "Speed +{0}%"),
                                  Entry("Cumulative/Gamble", "Draws")};
        t.facilityParameters = {Entry("Facility/Exp", "EXP +{0:#,##0}"), Entry("Facility/After", "Pays later"),
                                Entry("Facility/Harvester", "Grows")};
        // These are labels without placeholders; the value and its unit, "s" or "%", are appended
        // by the operations.
        t.staffParameters = {Entry("Staff/Work", "Work"), Entry("Staff/Break", "Break"),
                             Entry("Staff/Action", "Action"), Entry("Staff/Chase", "Chase"),
                             Entry("Staff/Time", "Craft")};
        t.areaProductParameters = {Entry("Product/Income", "Price"),       Entry("Product/Time", "Time"),
                                   Entry("Product/Cost", "Cost"),          Entry("Product/Output", "Yield"),
                                   Entry("Product/FishingExp", "FishEXP"), Entry("Product/FishLife", "Life"),
                                   Entry("Product/SoupExp", "SoupEXP")};
        t.foodBowl = {Entry("Bowl/None", "No animals"), Entry("Bowl/Meal", "Meal for {0}?"),
                      Entry("Bowl/Release", "Remove {0}?")};
        // The release text differs from the bowl's only in its last character, which is enough to
        // reveal a mix-up between the two.
        t.harvester = {Entry("Harvester/None", "No storehouse"), Entry("Harvester/Release", "Remove {0}!")};
        t.inventory = {Entry("Inventory/Full", "Full")};
        t.gamebaseMessages = {Entry("Login/Error", "Failed.{0}[{1}] {2}"), Entry("Login/Update", "Update{0}now")};

        // Writes out what the Entry calls gathered. An entry created after this point would have a
        // reference but no text in the file.
        engine::JsonValue system = engine::JsonValue::object();
        for (const auto& [key, text] : _texts)
            system[key] = text;
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before Initialize reads the directory.
        std::ofstream(_dir / "localization" / "en" / "System.json") << system.dump();
        engine::Localization::Initialize(_dir.string());
        engine::Localization::SetSelectedLocale("en");

        // The single currency row: id 7 is Acorn. The cost cases refer to it by that id, and use
        // 99 for a currency that has no row.
        auto acorn = std::make_shared<CurrencyTableUnit>();
        acorn->id = 7;
        acorn->currencyCode = Managed::CurrencyCode::Acorn;
        currencies.list.push_back(acorn);
    }

    // Undoes the set-up in roughly reverse order: the localization is reset before its files are
    // deleted, the content directory is restored, and the base fixture is torn down last.
    void TearDown() override {
        engine::Localization::Reset();
        std::filesystem::remove_all(_dir);
        engine::Paths::SetContentDir(_previous);
        EngineTest::TearDown();
    }

    // Keeps reference and text together: the text is recorded for the file and the matching System
    // reference is returned for the table. Reusing a key would overwrite the earlier text and make
    // both fields show the later one.
    LocalizationData Entry(const std::string& key, const std::string& text) {
        _texts[key] = text;
        return LocalizationData(LocalizationTable::System, key);
    }

    LocalizationDataTable table;
    CurrencyTable currencies;

private:
    std::map<std::string, std::string> _texts;
    std::filesystem::path _dir;
    std::string _previous;
};

// One expected string with the call that produces it. The call is stored and not run at once, so
// that it executes while the case's name is already on the trace.
struct TextCase {
    std::string name;
    std::function<std::string(const LocalizationDataTable&)> compose;
    std::string expected;
};

// Mismatches are not fatal, so one run reports each failing case by name.
void ExpectCases(const LocalizationDataTable& table, const std::vector<TextCase>& cases) {
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.compose(table), c.expected);
    }
}

// Spelled out instead of being taken from SpriteTag, so that the composed lines are compared with
// fixed text and a change in the tag format shows up here.
const std::string kNext = "<sprite name=NextSymbol>";

TEST_F(LocalizationDataTableOperations, PlainTextsAndValueMessagesUseTheirOwnEntries) {
    using T = LocalizationDataTable;
    // Three cases need a second look. The reason "timeout" passed to AdShowailed does not appear
    // in the result, as its only placeholder takes the line break. 1234567 is grouped by the
    // "#,##0" written in the text. A name of "{1}" comes out unchanged, which shows that inserted
    // values are not scanned for placeholders again.
    ExpectCases(table,
                {
                    {"AppShutdown", [](const T& t) { return t.AppShutdown(); }, "Quit?"},
                    {"NetworkFailed", [](const T& t) { return t.NetworkFailed(); }, "No network"},
                    {"GetDBDataFailed", [](const T& t) { return t.GetDBDataFailed(); }, "No data"},
                    {"DuplicatedUser", [](const T& t) { return t.DuplicatedUser(); }, "Taken over"},
                    {"BuyFailed", [](const T& t) { return t.BuyFailed(); }, "Buy failed"},
                    {"BuyOrUpgradeFailed", [](const T& t) { return t.BuyOrUpgradeFailed(); }, "Buy or upgrade failed"},
                    {"NotAvailablePurchase", [](const T& t) { return t.NotAvailablePurchase(); }, "Not for sale"},
                    {"Month", [](const T& t) { return t.Month(); }, "mo"},
                    {"Day", [](const T& t) { return t.Day(); }, "d"},
                    {"Hour", [](const T& t) { return t.Hour(); }, "h"},
                    {"Minute", [](const T& t) { return t.Minute(); }, "m"},
                    {"Second", [](const T& t) { return t.Second(); }, "s"},
                    {"Free", [](const T& t) { return t.Free(); }, "Free"},
                    {"AdShowTitle", [](const T& t) { return t.AdShowTitle(); }, "Ad"},
                    {"AdShowDefault", [](const T& t) { return t.AdShowDefault(); }, "Watch?"},
                    {"AdShowForCallVisitor", [](const T& t) { return t.AdShowForCallVisitor(); }, "Call?"},
                    {"AdShowForCollectionReward", [](const T& t) { return t.AdShowForCollectionReward(); }, "Collect?"},
                    {"AdShowailed", [](const T& t) { return t.AdShowailed("timeout"); }, "Failed.\nLater."},
                    {"HarvesterPlant", [](const T& t) { return t.HarvesterPlant(); }, "Grows"},
                    {"NoAnimalCall", [](const T& t) { return t.NoAnimalCall(); }, "No animals"},
                    {"NoHarvesterFacility", [](const T& t) { return t.NoHarvesterFacility(); }, "No storehouse"},
                    {"InventoryFull", [](const T& t) { return t.InventoryFull(); }, "Full"},
                    {"NotEnough", [](const T& t) { return t.NotEnough("Acorns"); }, "Not enough Acorns"},
                    {"Insufficient keeps the authored format", [](const T& t) { return t.Insufficient(1234567); },
                     "Short by 1,234,567"},
                    {"AskItemUse: line break, name, amount", [](const T& t) { return t.AskItemUse("Ticket", 1200); },
                     "Use Ticket?\n(1,200)"},
                    {"FacilityHoldingExp", [](const T& t) { return t.FacilityHoldingExp(2500); }, "EXP +2,500"},
                    {"PrepareMeal", [](const T& t) { return t.PrepareMeal(30); }, "Meal for 30?"},
                    {"ReleaseBowl", [](const T& t) { return t.ReleaseBowl("Bowl"); }, "Remove Bowl?"},
                    {"ReleaseHarvester", [](const T& t) { return t.ReleaseHarvester("Field"); }, "Remove Field!"},
                    {"GamebaseUnknownError uses unknownError",
                     [](const T& t) { return t.GamebaseUnknownError(503, "busy"); }, "Failed.\n[503] busy"},
                    {"GamebaseRecommendUpdate uses recommendUpdate",
                     [](const T& t) { return t.GamebaseRecommendUpdate(); }, "Update\nnow"},
                    {"a name with braces is inserted as it is", [](const T& t) { return t.NotEnough("{1}"); },
                     "Not enough {1}"},
                });
}

TEST_F(LocalizationDataTableOperations, KindNamesExistOnlyForKindsThatReasonsQuote) {
    // Several words differ from the code's own name, such as "Outfit" for StaffDress and "Item"
    // for Consumables, which proves that the result comes from the entry. The other kinds, and the
    // undefined value 999, must give an empty string.
    const std::vector<std::pair<Managed::Code, std::string>> cases = {
        {Managed::Code::AreaProduct, "Product"},
        {Managed::Code::Facility, "Facility"},
        {Managed::Code::Staff, "Staff"},
        {Managed::Code::StaffDress, "Outfit"},
        {Managed::Code::StaffStory, "StaffTale"},
        {Managed::Code::Visitor, "Visitor"},
        {Managed::Code::VisitorStory, "VisitorTale"},
        {Managed::Code::Animal, "Animal"},
        {Managed::Code::Consumables, "Item"},
        {Managed::Code::Exp, ""},
        {Managed::Code::Currency, ""},
        {Managed::Code::Area, ""},
        {Managed::Code::None, ""},
        {static_cast<Managed::Code>(999), ""},
    };
    for (const auto& [code, expected] : cases) {
        SCOPED_TRACE(static_cast<int>(code));
        EXPECT_EQ(table.ManagedCodeName(code), expected);
    }
}

TEST_F(LocalizationDataTableOperations, UnlockReasonsPickTheirFormatByCode) {
    using T = LocalizationDataTable;
    using C = Conditions::Code;
    // The target arrives as finished text and is inserted as it is, so "1500" gets no digit
    // grouping. Only ItemAmount uses the number: UnlockItem is passed 9 and does not show it,
    // while ItemAmount with 5 ends in "x5". None gives an empty string even with a target and an
    // amount.
    ExpectCases(
        table,
        {
            {"MoreExp", [](const T& t) { return t.UnlockCondition(C::MoreExp, "1500", 0); }, "Needs 1500 EXP"},
            {"OpenedArea", [](const T& t) { return t.UnlockCondition(C::OpenedArea, "[Farm]", 0); }, "Needs [Farm]"},
            {"UnlockItem", [](const T& t) { return t.UnlockCondition(C::UnlockItem, "[A],[B]", 9); }, "Needs [A],[B]"},
            {"ItemAmount", [](const T& t) { return t.UnlockCondition(C::ItemAmount, "[Rose]", 5); }, "Needs [Rose] x5"},
            {"None", [](const T& t) { return t.UnlockCondition(C::None, "[Rose]", 5); }, ""},
        });
}

TEST_F(LocalizationDataTableOperations, CumulativeBonusLines) {
    using P = CumulativeParametersTypes::Parameter;
    using C = CumulativeParametersTypes::Code;
    using T = LocalizationDataTable;
    // Only the two idle rewards show a currency; the other cases pass a default one.
    ExpectCases(table, {
                           {"inventory capacity",
                            [](const T& t) {
                                return t.CumulativeParameter(P{C::Inventory_Capacity, 20}, {});
                            },
                            "Storage +20"},
                           {"idle reward with the currency's icon",
                            [](const T& t) {
                                // The icon touches the number, with the space only between label
                                // and icon.
                                return t.CumulativeParameter(P{C::FS_IdleReward, 30}, Managed::CurrencyCode::Coin);
                            },
                            "Idle <sprite name=Coin>30"},
                           {"max idle reward",
                            [](const T& t) {
                                return t.CumulativeParameter(P{C::FS_MaxIdleReward, 900}, Managed::CurrencyCode::Gem);
                            },
                            "MaxIdle <sprite name=Gem>900"},
                           {"idle reward in no currency has no icon",
                            [](const T& t) {
                                // The tag for no currency is empty, so just the label, one space
                                // and the value remain.
                                return t.CumulativeParameter(P{C::FS_IdleReward, 30}, Managed::CurrencyCode::None);
                            },
                            "Idle 30"},
                           {"first sale stand",
                            [](const T& t) {
                                return t.CumulativeParameter(P{C::FSSaleStand1_TimeEfficiency, 5}, {});
                            },
                            "Speed +5%"},
                           {"sixth sale stand",
                            [](const T& t) {
                                // Stands one and six are both tried with different values, and
                                // they share a single text entry.
                                return t.CumulativeParameter(P{C::FSSaleStand6_TimeEfficiency, 7}, {});
                            },
                            "Speed +7%"},
                           {"gamble chance is label, space, plus and value",
                            [](const T& t) {
                                return t.CumulativeParameter(P{C::PLGamble_DailyChance, 2}, {});
                            },
                            "Draws +2"},
                           {"none",
                            [](const T& t) {
                                return t.CumulativeParameter(P{C::None, 2}, {});
                            },
                            ""},
                           {"the missing 20007",
                            [](const T& t) {
                                // A number cast into the code type that has no line of its own
                                // must give an empty string, just as None does.
                                return t.CumulativeParameter(P{static_cast<C>(20007), 2}, {});
                            },
                            ""},
                       });
}

TEST_F(LocalizationDataTableOperations, FacilityAndStaffLines) {
    using T = LocalizationDataTable;
    using SP = Staff::Parameter;
    const SP efficiency{SP::Code::FW_Workbench_TimeEfficiency, 10};
    const SP efficiencyNext{SP::Code::FW_Workbench_TimeEfficiency, 15};
    const SP chase{SP::Code::ChasingSpeedScale, 120};
    const SP action{SP::Code::ActionTime, 4};
    // The next value is lower than the current one on purpose: the arrow depends on a next
    // parameter being given, not on the value rising.
    const SP actionNext{SP::Code::ActionTime, 3};
    const SP none{SP::Code::None, 4};
    // For StaffCycle the flag picks the work or break label, and a next time of 0 or less means
    // there is none: 30 and 0 give "Work 30s", while 30 and 25 add the arrow and "25s" in colour.
    // StaffParameter takes pointers, where a null current parameter or a None code gives an empty
    // string even if a next one is supplied. The lambdas capture the locals by reference, which
    // works because ExpectCases calls them before it returns.
    ExpectCases(
        table,
        {
            {"afterpayment",
             [](const T& t) {
                 // The 10 must not appear in the result, because this line is the label alone.
                 return t.FacilityParameter({Facility::Parameter::Code::Afterpayment, 10, {}});
             },
             "Pays later"},
            {"facility parameter none",
             [](const T& t) {
                 return t.FacilityParameter({Facility::Parameter::Code::None, 10, {}});
             },
             ""},
            {"work cycle without a next time", [](const T& t) { return t.StaffCycle(true, 30, 0); }, "Work 30s"},
            {"break with a negative next time", [](const T& t) { return t.StaffCycle(false, 12, -1); }, "Break 12s"},
            {"work cycle with a next time", [](const T& t) { return t.StaffCycle(true, 30, 25); },
             "Work 30s " + kNext + " <color=#258617>25s</color>"},
            {"time efficiency", [&](const T& t) { return t.StaffParameter(&efficiency); }, "Craft 10%"},
            {"time efficiency with next", [&](const T& t) { return t.StaffParameter(&efficiency, &efficiencyNext); },
             "Craft 10% " + kNext + " <color=#258617>15%</color>"},
            {"chasing speed", [&](const T& t) { return t.StaffParameter(&chase); }, "Chase 120%"},
            {"action time", [&](const T& t) { return t.StaffParameter(&action); }, "Action 4s"},
            {"action time with next", [&](const T& t) { return t.StaffParameter(&action, &actionNext); },
             "Action 4s " + kNext + " <color=#258617>3s</color>"},
            {"staff parameter none", [&](const T& t) { return t.StaffParameter(&none, &actionNext); }, ""},
            {"no staff parameter", [&](const T& t) { return t.StaffParameter(nullptr, &actionNext); }, ""},
        });
}

TEST_F(LocalizationDataTableOperations, AreaProductLines) {
    using T = LocalizationDataTable;
    using AP = AreaProduct::Parameter;
    using Code = AP::Code;
    const AP time{Code::RequiredTime, 1.5f, {}};
    const AP timeNext{Code::RequiredTime, 1.25f, {}};
    // A cost takes its currency id and amount from the third field, so the 0.0 in the second never
    // shows. The next cost contributes only its amount: 50 and 80 give the icon, "50", the arrow
    // and "80".
    const AP cost{Code::Cost, 0.0f, {Managed::Code::Currency, 7, 50}};
    const AP costNext{Code::Cost, 0.0f, {Managed::Code::Currency, 7, 80}};
    // No row has id 99, so the icon is empty while the spaces on both sides of it stay. That is
    // why the expected text "Cost  50" contains two spaces.
    const AP costUnknownCurrency{Code::Cost, 0.0f, {Managed::Code::Currency, 99, 50}};
    // A cost paid in something other than currency produces no line at all, not even the label.
    const AP costInItems{Code::Cost, 0.0f, {Managed::Code::Consumables, 800101, 2}};
    const AP output{Code::Output, 3.0f, {}};
    const AP outputNext{Code::Output, 4.5f, {}};
    const AP fishingExp{Code::FishingExp, 12.0f, {}};
    // 0.1 has no exact binary form, so this case requires the shortest text that identifies the
    // float, "0.1" and not a longer run of digits. In the same way 3.0 is shown as "3".
    const AP fishLife{Code::FishLife, 0.1f, {}};
    const AP soup{Code::FishSoupExp, 2.75f, {}};
    const AP none{Code::None, 1.0f, {}};
    const CurrencyTable& c = currencies;
    // Income shows a next value only above zero: 1 brings the arrow, 0 and -3 do not. Its icon
    // touches the number, as in "<sprite name=Coin>120", whereas the cost line puts a space
    // between them.
    ExpectCases(
        table,
        {
            {"income without next", [](const T& t) { return t.AreaProductIncome(Managed::CurrencyCode::Coin, 120, 0); },
             "Price <sprite name=Coin>120"},
            {"income with next 1 shows the arrow",
             [](const T& t) { return t.AreaProductIncome(Managed::CurrencyCode::Shell, 120, 1); },
             "Price <sprite name=Shell>120 " + kNext + " <color=#258617>1</color>"},
            {"income with a negative next",
             [](const T& t) { return t.AreaProductIncome(Managed::CurrencyCode::Acorn, 5, -3); },
             "Price <sprite name=Acorn>5"},
            {"required time", [&](const T& t) { return t.AreaProductParameter(&time, nullptr, c); }, "Time 1.5s"},
            {"required time with next", [&](const T& t) { return t.AreaProductParameter(&time, &timeNext, c); },
             "Time 1.5s " + kNext + " <color=#258617>1.25s</color>"},
            {"cost names the currency of the row",
             [&](const T& t) { return t.AreaProductParameter(&cost, nullptr, c); }, "Cost <sprite name=Acorn> 50"},
            {"cost with next", [&](const T& t) { return t.AreaProductParameter(&cost, &costNext, c); },
             "Cost <sprite name=Acorn> 50 " + kNext + " <color=#258617>80</color>"},
            {"cost in a currency without a row",
             [&](const T& t) { return t.AreaProductParameter(&costUnknownCurrency, nullptr, c); }, "Cost  50"},
            {"cost in items is not shown", [&](const T& t) { return t.AreaProductParameter(&costInItems, nullptr, c); },
             ""},
            {"output", [&](const T& t) { return t.AreaProductParameter(&output, nullptr, c); }, "Yield 3"},
            {"output with next", [&](const T& t) { return t.AreaProductParameter(&output, &outputNext, c); },
             "Yield 3 " + kNext + " <color=#258617>4.5</color>"},
            {"fishing exp", [&](const T& t) { return t.AreaProductParameter(&fishingExp, nullptr, c); }, "FishEXP 12"},
            {"fish life in the shortest form",
             [&](const T& t) { return t.AreaProductParameter(&fishLife, nullptr, c); }, "Life 0.1"},
            {"fish soup exp", [&](const T& t) { return t.AreaProductParameter(&soup, nullptr, c); }, "SoupEXP 2.75"},
            {"none", [&](const T& t) { return t.AreaProductParameter(&none, &output, c); }, ""},
            {"no parameter", [&](const T& t) { return t.AreaProductParameter(nullptr, &output, c); }, ""},
        });
}

TEST(SpriteTagTest, TagsByCodeIndexCurrencyAndDrop) {
    using S = SpriteTag::Code;
    // The argument type picks the overload: a sprite code or currency gives a tag by name, a plain
    // integer a tag by index. The fallbacks differ as well. The undefined sprite code 42 is
    // written as its number and S::None still gives a tag, but the None or undefined currency and
    // the None or Garbage drop give an empty string, so callers can append the result
    // unconditionally.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {SpriteTag::GetTag(S::None), "<sprite name=None>"},
        {SpriteTag::GetTag(S::BulletPoint), "<sprite name=BulletPoint>"},
        {SpriteTag::GetTag(S::NextSymbol), "<sprite name=NextSymbol>"},
        {SpriteTag::GetTag(S::Coin), "<sprite name=Coin>"},
        {SpriteTag::GetTag(S::FishingBait), "<sprite name=FishingBait>"},
        {SpriteTag::GetTag(static_cast<S>(42)), "<sprite name=42>"},
        {SpriteTag::GetTag(3), "<sprite=3>"},
        {SpriteTag::GetTag(-1), "<sprite=-1>"},
        {SpriteTag::GetTag(Managed::CurrencyCode::Coin), "<sprite name=Coin>"},
        {SpriteTag::GetTag(Managed::CurrencyCode::Acorn), "<sprite name=Acorn>"},
        {SpriteTag::GetTag(Managed::CurrencyCode::Shell), "<sprite name=Shell>"},
        {SpriteTag::GetTag(Managed::CurrencyCode::Gem), "<sprite name=Gem>"},
        {SpriteTag::GetTag(Managed::CurrencyCode::None), ""},
        {SpriteTag::GetTag(static_cast<Managed::CurrencyCode>(4)), ""},
        {SpriteTag::GetTag(DropItem::Code::Coin), "<sprite name=Coin>"},
        {SpriteTag::GetTag(DropItem::Code::Acorn), "<sprite name=Acorn>"},
        {SpriteTag::GetTag(DropItem::Code::Shell), "<sprite name=Shell>"},
        {SpriteTag::GetTag(DropItem::Code::Gem), "<sprite name=Gem>"},
        {SpriteTag::GetTag(DropItem::Code::StaffDress), "<sprite name=StaffDress>"},
        {SpriteTag::GetTag(DropItem::Code::StaffStory), "<sprite name=StaffStory>"},
        {SpriteTag::GetTag(DropItem::Code::VisitorStory), "<sprite name=VisitorStory>"},
        {SpriteTag::GetTag(DropItem::Code::FishingBait), "<sprite name=FishingBait>"},
        {SpriteTag::GetTag(DropItem::Code::Garbage), ""},
        {SpriteTag::GetTag(DropItem::Code::None), ""},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // Cases that expect an empty string would have a blank trace, so they are identified by
        // their index in the list instead.
        SCOPED_TRACE(cases[i].second.empty() ? "case " + std::to_string(i) : cases[i].second);
        EXPECT_EQ(cases[i].first, cases[i].second);
    }
}

} // namespace
