/*
 * Drives StorageContainer against an in-memory PlayerPrefs and checks what it registers, loads,
 * writes and reports. The usual path is to create a container with the fixture's start-up records,
 * call Initialize, change a storage, then compare the mask from SaveAndGetSaved with the text left
 * in PlayerPrefs. Start-up records must be assigned before Initialize, because a storage with
 * nothing stored falls back to them while loading. PlayerPrefs outlives a single container, so a
 * second container in the same test plays the part of a restart. One test leaves the fixture's
 * records aside, loads the shipped ones and holds them against the game's tables.
 */
#include "engine/EngineTestFixture.h"

#include "engine/core/GameObject.h"
#include "engine/json/Json.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/time/WallClock.h"
#include "game/data/StorageContainer.h"
#include "game/data/settings/AppSettingContainer.h"
#include "game/data/settings/StartupData.h"
#include "game/tables/AreaProductTable.h"
#include "game/tables/AreaTable.h"
#include "game/tables/ConsumablesTable.h"
#include "game/tables/CurrencyTable.h"
#include "game/tables/FacilityTable.h"
#include "game/tables/StaffTable.h"
#include "game/tables/VisitorTable.h"
#include "vantor/Managed/AreaCode.h"
#include "vantor/Managed/Code.h"
#include "vantor/Managed/CurrencyCode.h"
#include "vantor/Network/APIConnector.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <initializer_list>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Managed::CollectHow;
using Managed::CurrencyCode;
using StorageType = Vantor::Network::APIConnector::StorageType;
using Type = StorageContainer::Type;

// The names of the player's storages whose bits are set, in the order of saving.
std::vector<std::string_view> Named(const Vantor::Utility::LongBitFlags& mask) {
    // Walking Types instead of the bits gives the result the order of that table: a mask with bits
    // 4 and 1 set yields Preferences, then Currency. A bit that has no row in Types adds no name
    // here, so it has to be looked for separately with StrayBits.
    std::vector<std::string_view> names;
    for (const auto& info : StorageContainer::Types)
        if (mask.HasValue(StorageContainer::Bit(info.type)))
            names.push_back(info.name);
    return names;
}

// Every bit that names no storage of the player.
std::int64_t StrayBits() {
    // The fourteen storages use bits 1 to 8192, together 16383. Bit(Type::All) is INT64_MAX, so
    // what remains is bits 14 to 62, with the sign bit left out.
    std::int64_t known = 0;
    for (const auto& info : StorageContainer::Types)
        known |= StorageContainer::Bit(info.type);
    return StorageContainer::Bit(Type::All) & ~known;
}

// Lists the top level only, in the order of iteration. The layout checks rely on the JSON type
// keeping the order of the text; a type that sorted its keys would hide a moved field.
std::vector<std::string> KeysOf(const engine::JsonValue& object) {
    std::vector<std::string> keys;
    for (auto it = object.begin(); it != object.end(); ++it)
        keys.push_back(it.key());
    return keys;
}

// The two start-up records differ in coins, gems and nickname, so a test can tell from any of
// these values which record a storage was given.
class StorageContainerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Has to come before a container is initialised, because loading already writes the
        // preferences.
        engine::PlayerPrefs::UseMemory();
        // Gem is left out on purpose of this record: the tests expect a currency without an entry
        // to read as 0, while the sample record gives 50.
        normal.currency.currencies = {{CurrencyCode::Coin, 1000}};
        normal.user.nickname = "new";
        sample.currency.currencies = {{CurrencyCode::Coin, 77777}, {CurrencyCode::Gem, 50}};
        sample.user.nickname = "sample";
    }

    // The container comes back uninitialised, so a test can still change PlayerPrefs or the
    // settings before loading. A test that adjusts `normal` must do so before this call, since the
    // records are assigned here.
    StorageContainer* NewContainer() {
        auto* container = engine::GameObject::Create("Storages")->AddComponent<StorageContainer>();
        container->startupData = normal;
        container->startupDataForSampleBuild = sample;
        return container;
    }

    // The settings are not handed to any container. Creating the component is enough to influence
    // which start-up record is chosen, so a test that wants no settings must not call this first.
    AppSettingContainer* NewSettings(bool sampleBuild) {
        auto* settings = engine::GameObject::Create("Settings")->AddComponent<AppSettingContainer>();
        settings->system.sampleBuild = sampleBuild;
        return settings;
    }

    // `normal` is expected when the sample-build setting is off or no settings object exists,
    // `sample` when it is on.
    StartupData normal;
    StartupData sample;
};

// Position, bit, server number and name are separate facts about a storage: User is second, has
// bit 2 and is number 11 on the server. Changing one of them does not show up in the others, so
// each row pins all of them.
TEST_F(StorageContainerTest, TypesKeepTheFixedOrderWithTheirBitsAndServerNumbers) {
    struct Row {
        Type type;
        std::int64_t bit;
        int server;
        std::string_view name;
    };
    // The bit of row i is 1 shifted left by i, so Contents at index 11 has 2048. The server
    // numbers follow another rule: alphabetical from Animal 1 to World 13, with Social after them
    // at 14.
    const std::vector<Row> expected{
        {Type::Preferences, 1, 8, "Preferences"},
        {Type::User, 2, 11, "User"},
        {Type::Currency, 4, 5, "Currency"},
        {Type::World, 8, 13, "World"},
        {Type::Facility, 16, 7, "Facility"},
        {Type::Staff, 32, 9, "Staff"},
        {Type::AreaProduct, 64, 2, "AreaProduct"},
        {Type::Visitor, 128, 12, "Visitor"},
        {Type::Animal, 256, 1, "Animal"},
        {Type::Consumables, 512, 3, "Consumables"},
        {Type::DeliveryOrder, 1024, 6, "DeliveryOrder"},
        {Type::Contents, 2048, 4, "Contents"},
        {Type::Store, 4096, 10, "Store"},
        {Type::Social, 8192, 14, "Social"},
    };
    // Stops the test on a mismatch, since the loop indexes Types by the size of the expected list
    // and would run past the end of a shorter table.
    ASSERT_EQ(StorageContainer::Types.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const auto& info = StorageContainer::Types[i];
        SCOPED_TRACE(std::string(expected[i].name));
        EXPECT_EQ(info.type, expected[i].type);
        EXPECT_EQ(StorageContainer::Bit(info.type), expected[i].bit);
        EXPECT_EQ(static_cast<int>(info.storageType), expected[i].server);
        EXPECT_EQ(info.name, expected[i].name);
        EXPECT_EQ(Vantor::Network::APIConnector::StorageTypeName(info.storageType), expected[i].name)
            << "the server knows the category by the same name";
        // Compares addresses: the lookup must lead to the row inside Types itself, not to an equal
        // copy.
        EXPECT_EQ(StorageContainer::FindType(info.type), &info);
    }
    EXPECT_EQ(StorageContainer::Bit(Type::None), 0);
    // All is wider than the sum of the known bits, so a mask compared with it says nothing about
    // which storages exist.
    EXPECT_EQ(StorageContainer::Bit(Type::All), INT64_MAX);
    EXPECT_EQ(StorageContainer::FindType(Type::None), nullptr);
    EXPECT_EQ(StorageContainer::FindType(Type::All), nullptr);
    // 2 | 4 is User together with Currency. The lookup needs an exact match and does not settle
    // for the first bit it finds.
    EXPECT_EQ(StorageContainer::FindType(static_cast<Type>(2 | 4)), nullptr) << "a union names no single storage";
    // 15 is one past the highest number in the table; a number without a name is given as its
    // decimal digits.
    EXPECT_EQ(Vantor::Network::APIConnector::StorageTypeName(static_cast<StorageType>(15)), "15");

    // Each storage's key is the name of its type.
    EXPECT_EQ(PreferencesStorage::StorageKey, "Preferences");
    EXPECT_EQ(UserStorage::StorageKey, "User");
    EXPECT_EQ(CurrencyStorage::StorageKey, "Currency");
    EXPECT_EQ(SocialStorage::StorageKey, "Social");
}

TEST_F(StorageContainerTest, RegistersTheBuiltStoragesInTheirPlacesOnlyOnce) {
    StorageContainer* container = NewContainer();
    ASSERT_TRUE(container->Initialize());
    // The player's fourteen storages stand in the order of Types, followed by the four host
    // copies, which have no row in Types and so no bit in a save mask. Addresses are compared, so
    // two storages swapped by mistake are noticed even when their contents are equal.
    const std::vector<Vantor::Framework::BaseStorage*> order{
        &container->Preferences(),    &container->User(),        &container->Currency(),      &container->PlayerWorld(),
        &container->PlayerFacility(), &container->PlayerStaff(), &container->AreaProduct(),   &container->Visitor(),
        &container->Animal(),         &container->Consumables(), &container->DeliveryOrder(), &container->Contents(),
        &container->Store(),          &container->Social(),      &container->HostUser(),      &container->HostWorld(),
        &container->HostFacility(),   &container->HostStaff()};
    EXPECT_EQ(container->RegisteredStorages(), order);

    // Initialize has registered the storages once already, so this is the second registration.
    container->RegisterStorages();
    EXPECT_EQ(container->RegisteredStorages(), order) << "registering again replaces the list, it does not add";
}

TEST_F(StorageContainerTest, SaveBeforeInitialisationWritesNothing) {
    StorageContainer* container = NewContainer();
    // Makes a storage dirty before anything has been loaded. If a save went through now, it would
    // put a record built from nothing loaded over what the player had stored.
    container->Currency().Increase(CurrencyCode::Coin, 5, CollectHow::Test);
    ASSERT_TRUE(container->Currency().IsDirty());

    EXPECT_TRUE(Named(container->SaveAndGetSaved()).empty());
    // True is returned although nothing was written, so the result of Save is no proof of a write;
    // the mask of SaveAndGetSaved is.
    EXPECT_TRUE(container->Save());
    for (const auto& info : StorageContainer::Types)
        EXPECT_FALSE(engine::PlayerPrefs::HasKey(std::string(info.name))) << info.name;
    EXPECT_FALSE(Logged("CurrencyStorage::Save"));
}

TEST_F(StorageContainerTest, SaveMaskNamesExactlyTheStoragesWritten) {
    StorageContainer* container = NewContainer();
    ASSERT_TRUE(container->Initialize());
    ASSERT_TRUE(container->IsLoaded());
    EXPECT_TRUE(engine::PlayerPrefs::HasKey("Preferences")) << "the preferences write themselves while loading";

    // A new player: every storage holding its unwritten start-up record, but not the preferences and the contents,
    // which write themselves while loading and initialising.
    auto first = container->SaveAndGetSaved();
    EXPECT_EQ(Named(first),
              (std::vector<std::string_view>{"User", "Currency", "World", "Facility", "Staff", "AreaProduct", "Visitor",
                                             "Animal", "Consumables", "DeliveryOrder", "Store", "Social"}));
    // Named passes over bits outside Types, so the list above would look right even with such bits
    // set.
    EXPECT_FALSE(first.HasValue(StrayBits()));
    // The exact text is compared because it is the stored format: the currency is written as its
    // number, 1 for Coin, not as a name.
    EXPECT_EQ(engine::PlayerPrefs::GetString("Currency"), R"({"currencies":[{"code":1,"amount":1000}]})");

    EXPECT_TRUE(Named(container->SaveAndGetSaved()).empty()) << "nothing changed since the last save";

    container->Currency().Increase(CurrencyCode::Coin, 24, CollectHow::Test);
    container->Preferences().SetUsePush(false);
    // Currency was changed before Preferences, yet Preferences is named first, because the order
    // is that of Types and not of the changes. The stored coins become 1000 + 24 = 1024.
    EXPECT_EQ(Named(container->SaveAndGetSaved()), (std::vector<std::string_view>{"Preferences", "Currency"}));
    EXPECT_EQ(engine::PlayerPrefs::GetString("Currency"), R"({"currencies":[{"code":1,"amount":1024}]})");
    EXPECT_EQ(container->startupData.currency.currencies.at(0).amount, 1000) << "the asset is copied, not changed";

    container->User().SetNickName("petal");
    EXPECT_TRUE(container->Save()) << "Save always answers true";
    EXPECT_TRUE(Named(container->SaveAndGetSaved()).empty()) << "Save wrote the change already";

    // A restart: a new container reads what the first one wrote, and has nothing new to write.
    StorageContainer* again = NewContainer();
    // PlayerPrefs is the only link between the two containers. Had the stored records been passed
    // over, the checks below would find the start-up values 1000 and "new".
    ASSERT_TRUE(again->Initialize());
    EXPECT_EQ(again->Currency().GetAmount(CurrencyCode::Coin), 1024);
    EXPECT_EQ(again->User().Nickname(), "petal");
    EXPECT_FALSE(again->Preferences().GetUsePush());
    EXPECT_TRUE(Named(again->SaveAndGetSaved()).empty());
}

TEST_F(StorageContainerTest, SampleBuildSettingChoosesTheStartupRecords) {
    struct Case {
        const char* name;
        bool withSettings;
        bool sampleBuild;
        std::int64_t coins;
        std::int64_t gems;
        std::string nickname;
    };
    const std::vector<Case> cases{
        {"no settings object", false, false, 1000, 0, "new"},
        {"normal build", true, false, 1000, 0, "new"},
        {"sample build", true, true, 77777, 50, "sample"},
    };
    // Lives outside the loop because the object stays once it is created. The case without
    // settings must therefore come first in the list.
    AppSettingContainer* settings = nullptr;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A start-up record is used only where nothing is stored, and Initialize writes some
        // records by itself, so each round begins with an empty store.
        engine::PlayerPrefs::DeleteAll();
        if (c.withSettings && !settings)
            settings = NewSettings(c.sampleBuild);
        // In the third case the object exists already and this assignment alone turns the sample
        // build on.
        if (settings)
            settings->system.sampleBuild = c.sampleBuild;
        StorageContainer* container = NewContainer();
        ASSERT_TRUE(container->Initialize());
        EXPECT_EQ(container->Currency().GetAmount(CurrencyCode::Coin), c.coins);
        EXPECT_EQ(container->Currency().GetAmount(CurrencyCode::Gem), c.gems);
        EXPECT_EQ(container->User().Nickname(), c.nickname);
    }

    // The setting counts when a storage loads, so a clear after switching it takes the other record.
    StorageContainer* container = NewContainer();
    // Must come before Initialize, so that the currency is taken from the start-up record and not
    // from an earlier container's text.
    engine::PlayerPrefs::DeleteAll();
    settings->system.sampleBuild = false;
    ASSERT_TRUE(container->Initialize());
    // The currency has been loaded with 1000 coins by now. Clear asks for the start-up record
    // afresh and so ends at 77777; a record chosen once at Initialize would give 1000 again.
    settings->system.sampleBuild = true;
    container->Currency().Clear();
    EXPECT_EQ(container->Currency().GetAmount(CurrencyCode::Coin), 77777);
}

TEST_F(StorageContainerTest, StartupRecordKeepsItsFieldsInOrder) {
    // A default record is enough, as only its top-level keys matter. There are thirteen for the
    // player and four for the host; the preferences have no part in it.
    auto json = engine::JsonValue::parse(engine::Json::ToJson(StartupData{}));
    EXPECT_EQ(KeysOf(json),
              (std::vector<std::string>{"user", "currency", "world", "facility", "staff", "areaProduct", "visitor",
                                        "animal", "consumables", "deliveryOrder", "contents", "store", "social",
                                        "hostUser", "hostWorld", "hostFacility", "hostStaff"}));
}

TEST_F(StorageContainerTest, ShippedStartupRecordsReadCleanlyAndFitTheTables) {
    // Built without NewContainer, whose records from the fixture would otherwise be assigned to
    // the container under test.
    StorageContainer* container = engine::GameObject::Create("Storages")->AddComponent<StorageContainer>();
    ASSERT_TRUE(container->LoadFromContent());
    // rfind with position 0 matches only at the start of the line, so a line that merely mentions
    // an error further on is accepted. The loop runs before the tables are loaded and therefore
    // covers only what was logged up to here.
    for (const auto& line : logLines)
        EXPECT_NE(line.rfind("error: ", 0), 0u) << line;

    CurrencyTable currencies;
    AreaTable areas;
    VisitorTable visitors;
    FacilityTable facilities;
    AreaProductTable products;
    ConsumablesTable consumables;
    // Initialize runs only if LoadTable succeeded. The other tables of this test are looked up
    // straight after loading.
    for (Vantor::Framework::BaseTable* table :
         std::initializer_list<Vantor::Framework::BaseTable*>{&facilities, &products, &consumables})
        ASSERT_TRUE(table->LoadTable() && table->Initialize());
    ASSERT_TRUE(currencies.LoadTable());
    ASSERT_TRUE(areas.LoadTable());
    ASSERT_TRUE(visitors.LoadTable());
    StaffTable staffTable;
    ASSERT_TRUE(staffTable.LoadTable());

    const std::vector<std::string> worldKeys{
        "openedAreas", "calledFlowerBuyers", "droppedItems", "tryGarbageDropTimeStamp", "tryFishingBaitDropTimeStamp",
        "fishInTank",  "plazaShop",          "plazaGamble"};
    // Pointers to the container's own records, not copies, because the loop tells the sample
    // build's record by its address.
    const std::vector<std::pair<const char*, const StartupData*>> assets{
        {"StartupData", &container->StartupData()},
        {"StartupDataForSampleBuild", &container->StartupDataForSampleBuild()},
    };
    for (const auto& [name, asset] : assets) {
        SCOPED_TRACE(name);
        // Ends the test before at(0) below could throw on an empty list.
        ASSERT_FALSE(asset->Currency().currencies.empty());
        for (const auto& entry : asset->Currency().currencies) {
            EXPECT_NE(currencies.GetUnit(entry.code), nullptr) << static_cast<int>(entry.code);
            EXPECT_GE(entry.amount, 0);
        }
        EXPECT_GT(container->StartupData().Currency().currencies.at(0).amount, 0) << "a new player has coins";
        EXPECT_EQ(asset->Currency().currencies.at(0).code, CurrencyCode::Coin);

        for (const auto* user : {&asset->User(), &asset->HostUser()}) {
            // The icon is a code and an id, and the id can be looked up among the visitors only if
            // the code says Visitor.
            EXPECT_EQ(user->userIcon.code, Managed::Code::Visitor);
            EXPECT_NE(visitors.GetUnit(user->userIcon.id), nullptr) << "the icon is a visitor of the table";
            EXPECT_EQ(user->fishingLevel.level, 1);
            EXPECT_EQ(user->exp, 0);
        }
        EXPECT_TRUE(asset->Social().visitingGifts.empty());

        for (const auto* world : {&asset->world, &asset->hostWorld}) {
            EXPECT_EQ(KeysOf(engine::Json::ToJsonValue(*world)), worldKeys);
            // A new player has only the flower shop; the sample build's quick start also has the workshop, where
            // its workbench stands.
            const bool quickStart = asset == &container->StartupDataForSampleBuild();
            // An assertion, because the elements are indexed right after it: one area for a new
            // player, two for the quick start.
            ASSERT_EQ(world->openedAreas.size(), quickStart ? 2u : 1u);
            EXPECT_EQ(world->openedAreas[0].areaCode, Managed::AreaCode::FlowerShop);
            for (const auto& opened : world->openedAreas)
                EXPECT_NE(areas.GetUnit(opened.areaCode), nullptr) << static_cast<int>(opened.areaCode);
            if (quickStart) {
                EXPECT_EQ(world->openedAreas[1].areaCode, Managed::AreaCode::FlowerWorkshop);
            }
        }

        // Every starting facility is owned, of the table, and stands in the slot its row names, once.
        for (const auto* facility : {&asset->facility, &asset->hostFacility}) {
            ASSERT_FALSE(facility->layouts.empty()) << "a new shop has something to sell from";
            // A fresh set for each shop: the player's and the host's layouts may use the same
            // slots, but one shop may not use a slot twice.
            std::set<FacilityLayout::Code> slots;
            for (const auto& layout : facility->layouts) {
                EXPECT_TRUE(slots.insert(layout.code).second) << "one record per slot";
                const auto row = facilities.GetUnit(layout.settedID);
                // Must stop here on an unknown id, as the row is dereferenced on the next line.
                ASSERT_NE(row, nullptr) << layout.settedID;
                EXPECT_EQ(row->facilityLayoutCode, layout.code);
                // Checks one direction only: what is placed must be owned, while an owned facility
                // may stand nowhere.
                EXPECT_NE(std::find(facility->facilityIDs.begin(), facility->facilityIDs.end(), layout.settedID),
                          facility->facilityIDs.end());
            }
        }
        // The loops over staff, products and consumables pass on empty lists; a start-up record
        // need not contain any, but what it contains must exist in its table.
        for (const auto* staff : {&asset->staff, &asset->hostStaff})
            for (const auto& member : staff->members)
                EXPECT_NE(staffTable.GetUnit(member.id), nullptr) << member.id;
        for (const auto& product : asset->areaProduct.products)
            EXPECT_NE(products.GetUnit(product.id), nullptr) << product.id;
        for (const auto& consumable : asset->consumables.consumalbesList)
            EXPECT_NE(consumables.GetUnit(consumable.id), nullptr) << consumable.id;
        EXPECT_EQ(asset->contents.dailyBonus.day, 1);
    }
    // The first entries can be compared directly because the loop has established that both are
    // Coin.
    EXPECT_GT(container->StartupDataForSampleBuild().Currency().currencies.at(0).amount,
              container->StartupData().Currency().currencies.at(0).amount);
}

TEST_F(StorageContainerTest, VisitModeChoosesTheFriendsCopies) {
    StorageContainer* container = NewContainer();
    // Addresses are compared, so equal but separate copies cannot be confused. The container is
    // not initialised: choosing between player and host needs no loaded data.
    EXPECT_EQ(&container->GetWorld(true), &container->HostWorld());
    EXPECT_EQ(&container->GetFacility(true), &container->HostFacility());
    EXPECT_EQ(&container->GetStaff(true), &container->HostStaff());
    EXPECT_EQ(&container->GetWorld(false), &container->PlayerWorld());
    // Without an application data manager nobody is visiting.
    EXPECT_EQ(&container->World(), &container->PlayerWorld());
    EXPECT_EQ(&container->Staff(), &container->PlayerStaff());
}

TEST_F(StorageContainerTest, MistypedStaffAndCurrencyRecordsStartOverAndEveryTextIsKeptAside) {
    // 2026-01-01T00:00:00Z, then a second later.
    std::int64_t now = 1767225600;
    // `now` is captured by reference, so increasing it at the end of a round moves the clock the
    // storages see.
    engine::WallClock::SetSource([&now] { return engine::WallClock::TimePoint(std::chrono::seconds(now)); });
    // One member makes the start-up staff differ from an empty record, so starting over can be
    // told from merely losing the data.
    normal.staff.members = {StaffStorage::MemberData(3, 0, 100)};
    struct Round {
        std::string staff;
        std::string currency;
        std::string stamp;
    };
    // Each text is valid JSON with a value of the wrong kind. The first has the id "7" and the
    // amount "5000" as strings; the second has an object for the list storyIDs and the fractional
    // amount 2.5. The well-formed 9 gems beside 2.5 must not survive either: the whole record is
    // given up, and Gem reads 0.
    const std::vector<Round> rounds{
        {R"({"members":[{"id":"7","grade":2}],"dressIDs":[],"storyIDs":[]})",
         R"({"currencies":[{"code":1,"amount":"5000"}]})", "20260101T000000Z"},
        {R"({"members":[],"dressIDs":[1],"storyIDs":{"first":1}})",
         R"({"currencies":[{"code":1,"amount":2.5},{"code":2,"amount":9}]})", "20260101T000001Z"},
    };
    const std::string startupStaff = engine::Json::ToJson(normal.staff);
    const std::string startupCurrency = engine::Json::ToJson(normal.currency);
    for (const Round& round : rounds) {
        SCOPED_TRACE(round.stamp);
        // Stored before the container loads. In the second round this replaces the good records
        // that the first round's save wrote.
        engine::PlayerPrefs::SetString("Staff", round.staff);
        engine::PlayerPrefs::SetString("Currency", round.currency);
        StorageContainer* container = NewContainer();
        ASSERT_TRUE(container->Initialize());

        EXPECT_EQ(container->PlayerStaff().ToJson(), startupStaff) << "nothing half read: no member without an id";
        EXPECT_EQ(container->Currency().GetAmount(CurrencyCode::Coin), 1000) << "the start-up coins, not 0";
        EXPECT_EQ(container->Currency().GetAmount(CurrencyCode::Gem), 0);
        // The copy's key is the storage's name, ".unreadable." and the clock's time in UTC, and
        // its value is the original text unchanged, so the player's data can still be examined.
        EXPECT_EQ(engine::PlayerPrefs::GetString("Staff.unreadable." + round.stamp), round.staff);
        EXPECT_EQ(engine::PlayerPrefs::GetString("Currency.unreadable." + round.stamp), round.currency);
        EXPECT_TRUE(Logged("StaffStorage::Load: the stored record of \"Staff\" could not be read"));
        EXPECT_TRUE(Logged("CurrencyStorage::Load: the stored record of \"Currency\" could not be read"));

        // Written once by the next save, so the same error does not come back at the next start.
        const std::vector<std::string_view> written = Named(container->SaveAndGetSaved());
        // Looks for the two names instead of comparing the whole list, because in the first round
        // the other storages write their start-up records in the same save.
        EXPECT_NE(std::find(written.begin(), written.end(), "Staff"), written.end());
        EXPECT_NE(std::find(written.begin(), written.end(), "Currency"), written.end());
        EXPECT_EQ(engine::PlayerPrefs::GetString("Staff"), startupStaff);
        EXPECT_EQ(engine::PlayerPrefs::GetString("Currency"), startupCurrency);
        EXPECT_TRUE(Named(container->SaveAndGetSaved()).empty());
        // Removes the container together with its game object at once, so the next round does not
        // run beside it.
        engine::Object::DestroyImmediate(&container->gameObject());
        // The stamp counts whole seconds, so one second is enough to give the next copies their
        // own keys.
        ++now;
    }
    // The first round's copies are still there beside the second's.
    EXPECT_EQ(engine::PlayerPrefs::GetString("Staff.unreadable.20260101T000000Z"), rounds[0].staff);
    EXPECT_EQ(engine::PlayerPrefs::GetString("Currency.unreadable.20260101T000000Z"), rounds[0].currency);

    // A clean start after that reads the written record without any error.
    StorageContainer* container = NewContainer();
    // Reads what the second round's save wrote. A storage that had fallen back to its start-up
    // record would be dirty here.
    ASSERT_TRUE(container->Initialize());
    EXPECT_FALSE(container->PlayerStaff().IsDirty());
    EXPECT_FALSE(container->Currency().IsDirty());
}

} // namespace
