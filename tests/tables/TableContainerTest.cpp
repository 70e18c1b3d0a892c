/*
 * Checks, against the shipped content, how a table container loads, links and validates its
 * tables, and how a conditions context built on it supplies names for unmet requirements. Each
 * container loads as it wakes, but the look-ups by id and the kept lists that the tests read are
 * ready only after Initialize() has succeeded, so most tests call it before touching rows. The
 * failure tests break one container's tables in memory or point the content directory at a damaged
 * copy, then repair them and expect the same container to recover. The last tests place a
 * player-data stub between the checker and the tables and compare the reason texts it gets back.
 */
#include "engine/EngineTestFixture.h"

#include "game/tables/TableConditionsContext.h"
#include "game/tables/TableContainer.h"
#include "vantor/Conditions/Checker.h"

#include "engine/core/GameObject.h"
#include "engine/core/Paths.h"
#include "engine/localization/Localization.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// The experience row's name and description must exist in each of these, so a locale added here
// makes that test demand both texts for it.
const std::vector<std::string> kLocales = {"en", "ko", "id-ID", "zh-Hans"};

class TableContainerTest : public EngineTest {
protected:
    // The locale is chosen before a test creates its container. The reason tests compare localized
    // names, and both sides of those comparisons are read under "en".
    void SetUp() override {
        EngineTest::SetUp();
        engine::Localization::Initialize();
        engine::Localization::SetSelectedLocale("en");
    }

    // A container in the scene; it loads the shipped content as it wakes.
    static TableContainer* MakeContainer() {
        return engine::GameObject::Create("Tables")->AddComponent<TableContainer>();
    }

    // Picks the log lines that begin with "error: "; rfind with position 0 can match only at the
    // start, so the same words later in a line do not count. The result holds copies, so it stays
    // valid after a test clears logLines.
    std::vector<std::string> Errors() const {
        std::vector<std::string> errors;
        for (const auto& line : logLines)
            if (line.rfind("error: ", 0) == 0)
                errors.push_back(line);
        return errors;
    }
};

TEST_F(TableContainerTest, ShippedContentLoadsAndValidatesTwice) {
    TableContainer* tables = MakeContainer();
    // The streamed message is evaluated only when the check fails, that is, when there is at least
    // one error, so front() is never called on an empty vector.
    EXPECT_TRUE(Errors().empty()) << Errors().front();
    // Loading on wake does not count as validation; only a successful Initialize() sets this flag.
    EXPECT_FALSE(tables->IsValidated());

    // The content has already been loaded once on wake, so this also shows that loading again over
    // filled tables succeeds.
    EXPECT_TRUE(tables->LoadAll());
    ASSERT_TRUE(tables->Initialize());
    EXPECT_TRUE(tables->IsValidated());
    // A second run rebuilds the kept lists and the store's look-ups from scratch and comes to the same result.
    const auto products = tables->AreaProduct().GetList().size();
    EXPECT_TRUE(tables->Initialize());
    // If the second run appended to the kept list rather than rebuilding it, the size would double
    // here.
    EXPECT_EQ(tables->AreaProduct().GetList().size(), products);
    EXPECT_TRUE(Errors().empty()) << Errors().front();

    // Loading links every slot to the facilities that name it.
    size_t linked = 0;
    // A slot may be null, so it is skipped. The sum only has to be above zero, which proves that
    // linking took place without tying the test to the amount of content.
    for (const auto& area : tables->FacilityLayout().areaDataList)
        for (const auto& slot : area.list)
            if (slot)
                linked += slot->facilities.size();
    EXPECT_GT(linked, 0u);
}

TEST_F(TableContainerTest, ExperienceRowIsAuthoredAndNamedInEveryLocale) {
    TableContainer* tables = MakeContainer();
    // This row is read without Initialize(), because loading alone is enough to fill it.
    const ManagedTableUnit& exp = tables->ExpTableUnit();
    EXPECT_EQ(exp.code, Managed::Code::Exp);
    EXPECT_EQ(exp.id, 1);
    EXPECT_FALSE(exp.icon.empty());
    for (const auto* text : {&exp.localName, &exp.localDescription}) {
        SCOPED_TRACE(text->key);
        EXPECT_EQ(text->table, Vantor::Localization::LocalizationTable::Model);
        // The locale is passed explicitly, so the selected "en" plays no part and a text missing
        // from one language is reported with that locale's name.
        for (const std::string& locale : kLocales)
            EXPECT_TRUE(engine::Localization::Has("Model", text->key, locale)) << locale;
    }
    // Name look-ups by kind use the lone row for experience, whatever id an item carries.
    EXPECT_EQ(tables->GetManagedTableUnit(Managed::Code::Exp, 0), &exp);
    EXPECT_EQ(tables->GetManagedTableUnit(Managed::Code::Exp, 1), &exp);
}

TEST_F(TableContainerTest, ValidatesInTheFixedOrder) {
    TableContainer* tables = MakeContainer();
    // The order decides which problem is reported when several tables are broken, since validation
    // ends at the first failure. A new table has to be added here and, at the same position, to
    // the property list below.
    const std::vector<std::string> expected = {
        "LocalizationDataTable",
        "CurrencyTable",
        "AreaTable",
        "AreaProductTable",
        "FacilityLayoutTable",
        "FacilityTable",
        "StaffTable",
        "StaffDressTable",
        "StaffStoryTable",
        "VisitorTable",
        "VisitorStoryTable",
        "VisitorCallTable",
        "AnimalTable",
        "AnimalCallTable",
        "ConsumablesTable",
        "DropItemTable",
        "DeliveryOrderTable",
        "DeliveryOrderGroupTable",
        "FishingLevelTable",
        "FishingGroupTable",
        "EmotionalBalloonTable",
        "ItemMakingTable",
        "PlazaShopTable",
        "PlazaGambleTable",
        "StoreTable",
        "DialogueTable",
        "QuestTable",
        "DailyBonusTable",
        "PassTable",
        "ReconnectionRewardTable",
        "BannedWordTable",
    };
    std::vector<std::string> names;
    for (Vantor::Framework::BaseTable* table : tables->ValidationOrder())
        names.push_back(table->TypeName());
    EXPECT_EQ(names, expected);

    // Each entry is the table the matching property exposes.
    const std::vector<Vantor::Framework::BaseTable*> order = tables->ValidationOrder();
    // Names alone would not notice an entry that has the right type but is a different object from
    // the one the property returns, so the addresses are compared as well.
    const std::vector<const Vantor::Framework::BaseTable*> properties = {
        &tables->LocalData(),    &tables->Currency(),       &tables->Area(),
        &tables->AreaProduct(),  &tables->FacilityLayout(), &tables->Facility(),
        &tables->Staff(),        &tables->StaffDress(),     &tables->StaffStory(),
        &tables->Visitor(),      &tables->VisitorStory(),   &tables->VisitorCall(),
        &tables->Animal(),       &tables->AnimalCall(),     &tables->Consumables(),
        &tables->DropItem(),     &tables->DeliveryOrder(),  &tables->DeliveryOrderGroup(),
        &tables->FishingLevel(), &tables->FishingGroup(),   &tables->EmotionalBalloon(),
        &tables->ItemMaking(),   &tables->PlazaShop(),      &tables->PlazaGamble(),
        &tables->Store(),        &tables->Dialogue(),       &tables->Quest(),
        &tables->DailyBonus(),   &tables->Pass(),           &tables->ReconnectionReward(),
        &tables->BannedWord(),
    };
    // This has to be fatal: the loop below indexes properties by positions in order, and a longer
    // order would read past its end.
    ASSERT_EQ(order.size(), properties.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        EXPECT_EQ(order[i], properties[i]) << expected[i];
}

// The first failing table ends the validation: the tables after it are neither validated nor prepared, so a broken
// area table behind a broken currency table says nothing, and the look-ups that validation prepares find nothing.
TEST_F(TableContainerTest, FailingTableStopsTheValidationBeforeTheLaterOnes) {
    // An untouched container supplies ids that are known to be found after a good validation. A
    // null look-up in the broken container then means that the table was not prepared, not that
    // the id is absent from the content.
    TableContainer* reference = MakeContainer();
    ASSERT_TRUE(reference->Initialize());
    ASSERT_FALSE(reference->AreaProduct().GetList().empty());
    const int productID = reference->AreaProduct().GetList().front()->id;
    ASSERT_FALSE(reference->Store().GetCategoryList().empty());
    const auto* storeRows = reference->Store().GetList(reference->Store().GetCategoryList().front());
    // The category look-up returns a pointer, so null is ruled out before the list is read.
    ASSERT_TRUE(storeRows != nullptr && !storeRows->empty());
    const int storeID = storeRows->front()->id;
    ASSERT_NE(reference->Store().GetItemWithID(storeID), nullptr);

    TableContainer* tables = MakeContainer();
    // These are references to the containers' own lists, so the edits reach the tables directly,
    // and the later erase calls undo them without a reload.
    auto& currencies = tables->Currency().list;
    // The null goes in at position 1 here and at position 0 in the areas. The expected messages
    // carry those positions as idx=1 and idx=0, which shows that the index is reported and not a
    // fixed value.
    currencies.insert(currencies.begin() + 1, nullptr);
    auto& areas = tables->Area().list;
    areas.insert(areas.begin(), nullptr);
    // Cleared so that the error count below covers only the coming Initialize() call and not what
    // was logged while loading.
    logLines.clear();

    EXPECT_FALSE(tables->Initialize());
    EXPECT_FALSE(tables->IsValidated());
    // Two tables are broken but one error is expected, as the currencies come before the areas in
    // the validation order.
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_TRUE(Logged("CurrencyTable::Initialize - 테이블내 데이터가 비어있음. idx=1"));
    EXPECT_FALSE(Logged("AreaTable"));
    EXPECT_TRUE(tables->AreaProduct().GetList().empty());
    EXPECT_EQ(tables->AreaProduct().GetUnit(productID), nullptr);
    EXPECT_EQ(tables->Store().GetItemWithID(storeID), nullptr);

    // Mending the currencies lets the validation reach the next broken table.
    currencies.erase(currencies.begin() + 1);
    logLines.clear();
    EXPECT_FALSE(tables->Initialize());
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_TRUE(Logged("AreaTable::Initialize: 테이블내 데이터가 비어있음. idx=0"));

    areas.erase(areas.begin());
    logLines.clear();
    // A failed validation leaves no lasting block: once the rows are repaired, the same container
    // validates and its look-ups start to answer.
    EXPECT_TRUE(tables->Initialize());
    EXPECT_TRUE(Errors().empty());
    EXPECT_NE(tables->AreaProduct().GetUnit(productID), nullptr);
    EXPECT_NE(tables->Store().GetItemWithID(storeID), nullptr);
}

// Content that failed to load must not validate as if it were there.
TEST_F(TableContainerTest, FailedLoadIsReportedAndBlocksTheValidation) {
    // The content directory is shared by the whole process, so the old value is kept and put back
    // below. The checks made while it is changed are non-fatal ones, so a failing check does not
    // leave the test before the restore.
    const std::string previous = engine::Paths::ContentDir();
    // mkdtemp overwrites the X characters with the name it picked, so this has to be a writable
    // array and not a string literal.
    char pattern[] = "/tmp/tablecontainer-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::filesystem::path dir = pattern;
    // Without the recursive option, copy takes the files directly inside the directory and no
    // subdirectories. Working on a copy keeps the deletions below away from the shipped content.
    std::filesystem::copy(std::filesystem::path(previous) / "tables", dir / "tables");
    std::filesystem::remove(dir / "tables" / "CurrencyTable.json");
    // The experience row is loaded from this file, which is why its absence is reported as
    // ExpTableUnit and not under the file's name.
    std::filesystem::remove(dir / "tables" / "TableContainer.json");
    engine::Paths::SetContentDir(dir.string());

    TableContainer* tables = MakeContainer();
    EXPECT_TRUE(Logged("TableContainer::LoadAll: failed to load the table. table=CurrencyTable"));
    EXPECT_TRUE(Logged("TableContainer::LoadAll: failed to load the table. table=ExpTableUnit"));
    EXPECT_FALSE(Logged("table=AreaTable"));
    // The tables after the missing one were still loaded.
    EXPECT_FALSE(tables->BannedWord().bannedWords.empty());
    // Tables that did load are not validated on their own; one missing table is enough to refuse
    // the whole run.
    EXPECT_FALSE(tables->Initialize());
    EXPECT_TRUE(Logged("TableContainer::Initialize: the tables did not load completely; nothing is validated."));

    engine::Paths::SetContentDir(previous);
    // The container remembers that its load was incomplete, so a complete LoadAll() has to come
    // before Initialize() can succeed.
    EXPECT_TRUE(tables->LoadAll());
    EXPECT_TRUE(tables->Initialize());
    std::filesystem::remove_all(dir);
}

TEST_F(TableContainerTest, RowOfAThingIsFoundInTheTableOfItsKind) {
    TableContainer* tables = MakeContainer();
    ASSERT_TRUE(tables->Initialize());

    struct Case {
        Managed::Code code;
        std::vector<std::shared_ptr<ManagedTableUnit>> rows;
    };
    // The tables hold different row types. The range constructor converts each shared pointer to
    // the common base, so one loop can check them all, and the copies keep the rows alive whether
    // the list was returned by reference or as a temporary.
    auto rowsOf = [](const auto& list) {
        std::vector<std::shared_ptr<ManagedTableUnit>> rows(list.begin(), list.end());
        return rows;
    };
    const std::vector<Case> cases = {
        {Managed::Code::Currency, rowsOf(tables->Currency().GetList())},
        {Managed::Code::AreaProduct, rowsOf(tables->AreaProduct().GetList())},
        {Managed::Code::Facility, rowsOf(tables->Facility().MakeList())},
        {Managed::Code::Staff, rowsOf(tables->Staff().GetList())},
        {Managed::Code::StaffDress, rowsOf(tables->StaffDress().GetList())},
        {Managed::Code::StaffStory, rowsOf(tables->StaffStory().GetList())},
        {Managed::Code::Visitor, rowsOf(tables->Visitor().GetList())},
        {Managed::Code::VisitorStory, rowsOf(tables->VisitorStory().GetList())},
        {Managed::Code::Animal, rowsOf(tables->Animal().GetList())},
        {Managed::Code::Consumables, rowsOf(tables->Consumables().MakeList())},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.code));
        // An empty table would let the inner loop pass without checking anything.
        ASSERT_FALSE(c.rows.empty());
        for (const auto& row : c.rows) {
            // Pointers are compared, so an equal-looking row from another table does not pass.
            // Asking by kind matters because the id is only looked up within that kind's table.
            EXPECT_EQ(tables->GetManagedTableUnit(c.code, row->id), row.get()) << row->id;
            EXPECT_EQ(row->code, c.code) << row->id;
        }
        EXPECT_EQ(tables->GetManagedTableUnit(c.code, -7), nullptr);
    }
    // The id belongs to a real area, so the null below comes from the kind not being served by
    // this look-up, not from a missing row.
    const int areaID = tables->Area().GetList().front()->id;
    EXPECT_EQ(tables->GetManagedTableUnit(Managed::Code::Area, areaID), nullptr);
    EXPECT_EQ(tables->GetManagedTableUnit(Managed::Code::None, 1), nullptr);
    // A value outside the handled kinds must also give null rather than fall through to some
    // table.
    EXPECT_EQ(tables->GetManagedTableUnit(static_cast<Managed::Code>(999), 1), nullptr);
}

// The player-data side the checker needs besides the tables.
class PlayerConditions : public TableConditionsContext {
public:
    using TableConditionsContext::TableConditionsContext;

    std::int64_t GetExp() override { return exp; }
    bool IsOpenedArea(Managed::AreaCode areaCode) override { return openAreas.count(areaCode) > 0; }
    // A pair that was never set counts as 0. Using find instead of the index operator means that
    // asking does not add an entry to the map.
    std::int64_t GetCollectedAmount(Managed::Code code, int id) override {
        auto it = amounts.find({code, id});
        return it == amounts.end() ? 0 : it->second;
    }

    // The tests write these fields directly. With the defaults the player has no experience, no
    // open area and no items, so any positive requirement is unmet.
    std::int64_t exp = 0;
    std::set<Managed::AreaCode> openAreas;
    std::map<std::pair<Managed::Code, int>, std::int64_t> amounts;
};

class TableConditionsContextTest : public TableContainerTest {
protected:
    // The checker keeps the raw pointer it was given, and the contexts are locals of the test
    // bodies, already destroyed when this runs. Clearing it here also covers tests that end early
    // on a fatal check.
    void TearDown() override {
        Conditions::Checker::SetContext(nullptr);
        TableContainerTest::TearDown();
    }
};

TEST_F(TableConditionsContextTest, CheckerWritesReasonsFromTheTables) {
    TableContainer* tables = MakeContainer();
    ASSERT_TRUE(tables->Initialize());
    PlayerConditions player(tables);
    Conditions::Checker::SetContext(&player);
    const LocalizationDataTable& texts = tables->LocalData();

    const auto& areaRows = tables->Area().GetList();
    ASSERT_GE(areaRows.size(), 2u);
    const auto& dress = tables->StaffDress().GetList().front();
    const auto& product = tables->AreaProduct().GetList().front();
    const std::string areaName0 = areaRows[0]->localName.GetLocalizedString();
    const std::string areaName1 = areaRows[1]->localName.GetLocalizedString();
    const std::string dressName = dress->localName.GetLocalizedString();
    const std::string productName = product->localName.GetLocalizedString();

    Conditions::Data data;
    data.checkMoreExp = true;
    data.moreExp = 1500;
    data.checkOpenedArea = true;
    data.openedAreaCodes = {areaRows[0]->areaCode, areaRows[1]->areaCode};
    data.checkItemAmount = true;
    data.itemAmounts = {Managed::Item(Managed::Code::AreaProduct, product->id, 5),
                        Managed::Item(Managed::Code::StaffDress, dress->id, 1)};
    // One short of the required 1500. The open areas and amounts are still empty, so all three
    // requirements fail and each contributes a line.
    player.exp = 1499;

    const auto [satisfied, reasons] = Conditions::Checker::CheckConditions(data);
    EXPECT_FALSE(satisfied);
    // Reasons are joined by line breaks in the order experience, areas, items, with no break at
    // the end. Several names in one reason are each put in brackets and separated by a comma
    // without a space, and an item is written as its kind, a hyphen and its name, such as
    // "[kind-name]". The required amounts 5 and 1 are not part of the item text.
    const std::string expected =
        texts.UnlockCondition(Conditions::Code::MoreExp, "1500", 0) + "\n" +
        texts.UnlockCondition(Conditions::Code::OpenedArea, "[" + areaName0 + "],[" + areaName1 + "]", 0) + "\n" +
        texts.UnlockCondition(Conditions::Code::UnlockItem,
                              "[" + texts.ManagedCodeName(Managed::Code::AreaProduct) + "-" + productName + "],[" +
                                  texts.ManagedCodeName(Managed::Code::StaffDress) + "-" + dressName + "]",
                              0);
    EXPECT_EQ(reasons, expected);
    // The expected text comes from the same UnlockCondition calls, so the comparison above would
    // still hold if the number were dropped on both sides. This check catches that.
    EXPECT_NE(reasons.find("1500"), std::string::npos);

    // Each value now equals its requirement exactly: 1500 experience, 5 of the product and 1
    // dress. The limits are therefore inclusive.
    player.exp = 1500;
    player.openAreas = {areaRows[0]->areaCode, areaRows[1]->areaCode};
    player.amounts[{Managed::Code::AreaProduct, product->id}] = 5;
    player.amounts[{Managed::Code::StaffDress, dress->id}] = 1;
    // When everything is met the reason is an empty string, not a list of the met requirements.
    EXPECT_EQ(Conditions::Checker::CheckConditions(data), std::make_pair(true, std::string()));
}

TEST_F(TableConditionsContextTest, NamesComeFromTheRowsOfTheirTables) {
    TableContainer* tables = MakeContainer();
    ASSERT_TRUE(tables->Initialize());
    PlayerConditions player(tables);

    const auto& area = tables->Area().GetList().front();
    EXPECT_EQ(player.GetAreaLocalName(area->areaCode), std::optional(area->localName));
    // No area row carries this code, and the answer is an empty optional rather than an empty
    // name, so a caller can tell the two apart.
    EXPECT_EQ(player.GetAreaLocalName(static_cast<Managed::AreaCode>(77)), std::nullopt);

    const auto& visitor = tables->Visitor().GetList().front();
    EXPECT_EQ(player.GetItemLocalName(Managed::Code::Visitor, visitor->id), std::optional(visitor->localName));
    // Id 0 differs from the row's own id 1, yet the name is found, because experience ignores the
    // id here too.
    EXPECT_EQ(player.GetItemLocalName(Managed::Code::Exp, 0), std::optional(tables->ExpTableUnit().localName));
    EXPECT_EQ(player.GetItemLocalName(Managed::Code::Visitor, -1), std::nullopt);

    EXPECT_EQ(player.ManagedCodeName(Managed::Code::Facility),
              tables->LocalData().ManagedCodeName(Managed::Code::Facility));
    // A kind without a name of its own gives an empty string, unlike the name look-ups above,
    // which return no value.
    EXPECT_EQ(player.ManagedCodeName(Managed::Code::Currency), "");
}

// Without tables nothing can be named, and a requirement that is not met still reads as not met.
TEST_F(TableConditionsContextTest, WithoutTablesReasonsReadUnknown) {
    // Built without a container, and the checker is still able to use it; experience stays at 0,
    // below the 10 required further down.
    PlayerConditions player;
    Conditions::Checker::SetContext(&player);

    Conditions::Data data;
    data.checkMoreExp = true;
    data.moreExp = 10;
    const auto [satisfied, reasons] = Conditions::Checker::CheckConditions(data);
    EXPECT_FALSE(satisfied);
    // The missing tables affect only the wording: the result stays false and the text falls back
    // to this fixed word, with the cause written to the log.
    EXPECT_EQ(reasons, "Unknown");
    EXPECT_TRUE(Logged("TableConditionsContext::UnlockCondition: the table container is not set."));
    EXPECT_EQ(player.GetAreaLocalName(Managed::AreaCode::FlowerShop), std::nullopt);
    EXPECT_EQ(player.GetItemLocalName(Managed::Code::Exp, 1), std::nullopt);
    EXPECT_EQ(player.ManagedCodeName(Managed::Code::Facility), "");

    // A container destroyed under the context counts as none.
    TableContainer* tables = MakeContainer();
    // The container can be set after construction, so the same context moves from having none to
    // having one.
    player.SetTables(tables);
    EXPECT_EQ(player.Tables(), tables);
    // Destroying the game object takes its component with it. Nothing tells the context, so
    // Tables() itself has to notice that the container is gone.
    engine::Object::DestroyImmediate(&tables->gameObject());
    EXPECT_EQ(player.Tables(), nullptr);
}

} // namespace
