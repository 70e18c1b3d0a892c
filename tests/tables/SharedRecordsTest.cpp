/*
 * Pins the JSON layout of the shared records, the numbers of their enumerations, and the hand-over
 * of the server's start-up lists to the app's own record. MakeServerInfo gives the sample server
 * record; SetDataFromDB copies it into an AppStartingInformation, and the tests then inspect the
 * coupon inside. JSON is compared as whole strings, so key names and key order count as much as
 * the values. The test that reads JSON runs on the EngineTest fixture, the others on plain gtest.
 */
#include "engine/EngineTestFixture.h"
#include "engine/json/Json.h"
#include "game/tables/shared/AppStartingInformation.h"
#include "game/tables/shared/CumulativeParametersTypes.h"
#include "game/tables/shared/DBInitialInfo.h"
#include "game/tables/shared/SpriteComponentSetTypes.h"
#include "game/tables/shared/UIItemPanelTypes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace {

using engine::Json;
using engine::JsonMode;

// The actual text is produced while the case table is being built, so the loop that follows does
// nothing but compare strings.
struct JsonCase {
    std::string name;
    std::string actual;
    std::string expected;
};

// The three lists have two, one and no entries, so a mix-up between stores shows in a comparison
// and the empty list is covered too.
DBInitialInfo MakeServerInfo() {
    DBInitialInfo info;
    info.coupon.playstore = {"1.0.3", "1.0.4"};
    info.coupon.onestore = {"1.0.3"};
    info.coupon.appstore = {};
    return info;
}

TEST(SharedRecordsJson, RecordsKeepTheirKeyLayout) {
    AppStartingInformation startingInfo;
    startingInfo.coupon.disableGoogleVersions = {"1.0.3"};
    startingInfo.coupon.disableAppStoreVersions = {"1.1.0", "1.1.1"};

    // Enumerations are written as their numbers, so PLGamble_DailyChance appears as 20008. Lists
    // that were never filled, such as disableOneStoreVersions here, are written as [] and not left
    // out.
    const std::vector<JsonCase> cases = {
        {"CumulativeParametersTypes::Parameter",
         Json::ToJson(CumulativeParametersTypes::Parameter{CumulativeParametersTypes::Code::PLGamble_DailyChance, 2}),
         R"({"code":20008,"value":2})"},
        {"CumulativeParametersTypes::Parameter new", Json::ToJson(CumulativeParametersTypes::Parameter()),
         R"({"code":0,"value":0})"},
        {"SpriteComponentSetTypes::SpriteLibrarySetting",
         Json::ToJson(
             SpriteComponentSetTypes::SpriteLibrarySetting{engine::AssetReference("Facilities/FS_SaleStand1"), true}),
         R"({"assetReference":"Facilities/FS_SaleStand1","flipX":true})"},
        {"DBInitialInfo", Json::ToJson(MakeServerInfo()),
         R"({"coupon":{"playstore":["1.0.3","1.0.4"],"onestore":["1.0.3"],"appstore":[]}})"},
        {"DBInitialInfo new", Json::ToJson(DBInitialInfo()),
         R"({"coupon":{"playstore":[],"onestore":[],"appstore":[]}})"},
        {"AppStartingInformation", Json::ToJson(startingInfo),
         R"({"coupon":{"disableGoogleVersions":["1.0.3"],"disableOneStoreVersions":[],)"
         R"("disableAppStoreVersions":["1.1.0","1.1.1"]}})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.actual, c.expected);
    }
}

class SharedRecordsRead : public EngineTest {};

// The login scene reads the start-up answer's data as a DBInitialInfo; a list the server leaves out stays empty.
TEST_F(SharedRecordsRead, ServerStartInfoReadsWithMissingListsEmpty) {
    struct Case {
        const char* name;
        const char* text;
        DBInitialInfo::Coupon expected;
    };
    // A missing list, a missing coupon and a null list must all read as empty lists without an
    // error. The third case also carries a key that the written form of the record does not have,
    // and the read must still succeed.
    const std::vector<Case> cases = {
        {"all lists",
         R"({"coupon":{"playstore":["1.0.3"],"onestore":["1.0.2"],"appstore":["1.0.1"]}})",
         {{"1.0.3"}, {"1.0.2"}, {"1.0.1"}}},
        {"one list", R"({"coupon":{"onestore":["1.0.2","1.0.3"]}})", {{}, {"1.0.2", "1.0.3"}, {}}},
        {"no coupon", R"({"event":"spring"})", {}},
        {"null list", R"({"coupon":{"playstore":null,"appstore":["2.0"]}})", {{}, {}, {"2.0"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // No JsonMode is passed, so this covers the reader's default mode.
        auto read = Json::FromJson<DBInitialInfo>(c.text);
        ASSERT_TRUE(read.ok());
        EXPECT_EQ(read.value.coupon, c.expected);
    }
}

TEST(SharedRecordsAppStartingInformation, ServerInfoIsCopiedIntoTheCoupon) {
    AppStartingInformation startingInfo;
    DBInitialInfo serverInfo = MakeServerInfo();
    // The sample leaves this list empty, which could not show whether the third list is copied at
    // all.
    serverInfo.coupon.appstore = {"2.0.0"};

    EXPECT_TRUE(startingInfo.SetDataFromDB(serverInfo));
    EXPECT_EQ(startingInfo.coupon.disableGoogleVersions, (std::vector<std::string>{"1.0.3", "1.0.4"}));
    EXPECT_EQ(startingInfo.coupon.disableOneStoreVersions, (std::vector<std::string>{"1.0.3"}));
    EXPECT_EQ(startingInfo.coupon.disableAppStoreVersions, (std::vector<std::string>{"2.0.0"}));

    // The kept lists are copies: the server record may go away or change afterwards.
    serverInfo.coupon.playstore.push_back("9.9.9");
    EXPECT_EQ(startingInfo.coupon.disableGoogleVersions.size(), 2u);

    // A second answer replaces the lists rather than adding to them.
    DBInitialInfo emptyInfo;
    // The result is true although all three lists are empty: it tells that a server record was
    // given, not that the record held anything.
    EXPECT_TRUE(startingInfo.SetDataFromDB(emptyInfo));
    EXPECT_TRUE(startingInfo.coupon.disableGoogleVersions.empty());
    EXPECT_TRUE(startingInfo.coupon.disableOneStoreVersions.empty());
    EXPECT_TRUE(startingInfo.coupon.disableAppStoreVersions.empty());
}

// Without a server record SetDataFromDB returns false and leaves the object as it was. The first
// half starts from filled lists, so that clearing them would be noticed; the second starts from a
// new object, which must stay equal to a default one.
TEST(SharedRecordsAppStartingInformation, NoServerInfoChangesNothing) {
    AppStartingInformation startingInfo;
    ASSERT_TRUE(startingInfo.SetDataFromDB(MakeServerInfo()));
    const AppStartingInformation before = startingInfo;

    EXPECT_FALSE(startingInfo.SetDataFromDB(std::nullopt));
    EXPECT_EQ(startingInfo, before);

    AppStartingInformation fresh;
    EXPECT_FALSE(fresh.SetDataFromDB(std::nullopt));
    EXPECT_EQ(fresh, AppStartingInformation());
}

// The coupon converts back to exactly the server's coupon, while the conversion of the whole
// record gives no value even when its coupon is filled. Callers that need the server form have to
// go through the coupon.
TEST(SharedRecordsAppStartingInformation, ConversionBackToTheServerForm) {
    AppStartingInformation startingInfo;
    ASSERT_TRUE(startingInfo.SetDataFromDB(MakeServerInfo()));
    EXPECT_EQ(startingInfo.coupon.ConvertToDBData(), MakeServerInfo().coupon);
    EXPECT_FALSE(startingInfo.ConvertToDBData().has_value());
}

TEST(SharedRecordsAppStartingInformation, NoCouponIsActiveForAnyStore) {
    AppStartingInformation startingInfo;
    ASSERT_TRUE(startingInfo.SetDataFromDB(MakeServerInfo()));
    // The codes mix store names, the server's key playstore and an empty text. The answer must be
    // false for each of them, both for a coupon filled with versions and for a default one.
    for (const char* storeCode : {"GooglePlay", "ONESTORE", "AppStore", "playstore", ""}) {
        SCOPED_TRACE(storeCode);
        EXPECT_FALSE(startingInfo.coupon.IsActiveCoupone(storeCode));
        EXPECT_FALSE(AppStartingInformation::Coupon().IsActiveCoupone(storeCode));
    }
}

// These numbers are what the JSON records carry in place of names, so renumbering an enumerator
// would change the meaning of data already written.
TEST(SharedRecordsNumbering, EnumerationsKeepTheirNumbers) {
    using Code = CumulativeParametersTypes::Code;
    struct Case {
        const char* name;
        // Casting to a plain integer lets one table hold values of two different enumerations and
        // makes a failure print the number.
        std::int32_t actual;
        std::int32_t expected;
    };
    const std::vector<Case> cases = {
        {"Inventory_Capacity", static_cast<std::int32_t>(Code::Inventory_Capacity), 1},
        {"FS_IdleReward", static_cast<std::int32_t>(Code::FS_IdleReward), 10001},
        {"FS_MaxIdleReward", static_cast<std::int32_t>(Code::FS_MaxIdleReward), 10002},
        {"FSSaleStand1_TimeEfficiency", static_cast<std::int32_t>(Code::FSSaleStand1_TimeEfficiency), 20001},
        {"FSSaleStand6_TimeEfficiency", static_cast<std::int32_t>(Code::FSSaleStand6_TimeEfficiency), 20006},
        {"PLGamble_DailyChance", static_cast<std::int32_t>(Code::PLGamble_DailyChance), 20008},
        {"UIItemPanelTypes::Category::Facility", static_cast<std::int32_t>(UIItemPanelTypes::Category::Facility), 1},
        {"UIItemPanelTypes::Category::Product", static_cast<std::int32_t>(UIItemPanelTypes::Category::Product), 2},
        {"UIItemPanelTypes::Category::Staff", static_cast<std::int32_t>(UIItemPanelTypes::Category::Staff), 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.actual, c.expected);
    }
}

} // namespace
