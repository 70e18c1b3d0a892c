/*
 * Checks that settings files become typed records and that problems are reported without stopping
 * the load. Text or a file goes through SettingsAsset, which gives back a flag and a record; the
 * tests compare the record as JSON and look for problems in the captured log. The first tests use
 * texts written here, later ones the shipped content folder, and the last ones the container that
 * holds three of the records. Unreadable values take their defaults, so the flag and the log are
 * what tell a broken file from a sparse one.
 */
#include "engine/EngineTestFixture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Paths.h"
#include "engine/json/Json.h"
#include "engine/tween/Ease.h"
#include "game/data/settings/AppSettingContainer.h"
#include "game/data/settings/DownloadSettings.h"
#include "game/data/settings/OrbelAdsItemData.h"
#include "game/data/settings/PlaySettings.h"
#include "game/data/settings/PreloadContainer.h"
#include "game/data/settings/SettingsAsset.h"
#include "game/data/settings/StartupData.h"
#include "game/data/settings/SystemSettings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Reads text as the named asset and gives back its flag and the JSON of the record it produced.
struct LoadedAsset {
    // False as soon as a problem was reported, even when most of the record could be read.
    bool ok = false;
    std::string json;
};

// Turns the typed record into JSON at once, so loaders of different record types share one
// signature and fit in one map.
template <class T> LoadedAsset LoadAs(const std::string& text, const std::string& fileName) {
    auto [ok, record] = SettingsAsset::LoadText<T>(text, fileName);
    return {ok, engine::Json::ToJson(record)};
}

using Loader = std::function<LoadedAsset(const std::string& text, const std::string& fileName)>;

// Keyed by file name without its extension, which is how the shipped files find their loader. Two
// start-up files share the StartupData type. A new settings file needs a row here, or the test
// over the shipped folder fails on it.
const std::map<std::string, Loader>& LoadersByType() {
    static const std::map<std::string, Loader> loaders{
        {"SystemSettings", LoadAs<SystemSettings>},         {"PlaySettings", LoadAs<PlaySettings>},
        {"DownloadSettings", LoadAs<DownloadSettings>},     {"PreloadContainer", LoadAs<PreloadContainer>},
        {"OrbelAdsItemData", LoadAs<OrbelAdsItemData>},     {"StartupData", LoadAs<StartupData>},
        {"StartupDataForSampleBuild", LoadAs<StartupData>},
    };
    return loaders;
}

class SettingsTest : public EngineTest {
protected:
    // Counts lines that begin with the prefix: rfind with position 0 can match only at the start,
    // so "error: x" counts and "no error: x" does not.
    int ErrorCount() const {
        int count = 0;
        for (const auto& line : logLines)
            count += line.rfind("error: ", 0) == 0 ? 1 : 0;
        return count;
    }
};

// ---- Defaults -----------------------------------------------------------------------------------------------------

const std::string kSystemDefaults =
    R"({"frameRate":60,"standardScreenSize":{"x":1080.0,"y":2160.0},"defaultVolume":0.5,"autoSaveInterval":30.0,)"
    R"("oneStorePackageName":"","logEnabled":true,"sampleBuild":false,"developOnly":false,"gamebaseAppID":"",)"
    R"("liveServerURL":"","developServerURL":"","homeURL":"","discordURL":"","instagramURL":"",)"
    R"("orbelLinkURL1":"","orbelLinkURL2":"",)"
    R"("customerServiceEMail":"","serviceCenterHost":"","serviceCenterInviteKey":"","serviceCenterAuthKey":"",)"
    R"("serviceCenterGroupCode":"","couponMaxGrantAmount":1000000,)"
    R"("disableGamebase":{"disabled":false,"developUUID":""},"clientOnly":false,)"
    R"("developTestPlayers":{"visitUserID":"","giftReceiverID":""}})";

// Also the text a failed load must produce, so later tests compare against it as well. Whole
// numbers in float fields appear with ".0", as in "maxFish":0 beside "radiusRandomPosition":0.0.
const std::string kPlayDefaults =
    R"({"scaleOnTouch":{"scale":1.1,"time":0.25,"ease":"OutBack"},"adsReward":{"IdleRewardScale":0.5},)"
    R"("maxWaitingVisitor":0,"visitorCall":{"autoCallInterval":30,"manualClickCount":10,"numManualCall":1,)"
    R"("numAdsCall":10,"aquariumAutoCallInterval":30},)"
    R"("garbage":{"generationIntervalSec":1800,"maxNumDrop":6,"minNumDirty":3},)"
    R"("fishingBait":{"generationIntervalSec":1800,"maxNumDrop":6,"item":{"code":0,"id":0,"amount":0}},)"
    R"("fishTank":{"maxFish":0,"radiusRandomPosition":0.0},"opinionPollExp":0,"visitingGifts":[]})";

// The first key is spelled as the record and its files spell it; correcting it here alone would
// break the comparison.
const std::string kDownloadDefaults = R"({"clearDownloadCashe":false,"downloadFirst":false,"downloadLabels":[]})";

const std::string kPreloadDefaults = R"({"list":[]})";

TEST_F(SettingsTest, EveryAbsentValueTakesItsDefault) {
    struct Case {
        std::string type;
        std::string expectedJson;
        std::string builtInJson;
    };
    // Each default is checked twice: as the record constructs itself and as reading an empty
    // object leaves it. Both must equal the text written out above, so a default changed in the
    // code shows up here.
    const std::vector<Case> cases{
        {"SystemSettings", kSystemDefaults, engine::Json::ToJson(SystemSettings{})},
        {"PlaySettings", kPlayDefaults, engine::Json::ToJson(PlaySettings{})},
        {"DownloadSettings", kDownloadDefaults, engine::Json::ToJson(DownloadSettings{})},
        {"PreloadContainer", kPreloadDefaults, engine::Json::ToJson(PreloadContainer{})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(c.builtInJson, c.expectedJson);
        LoadedAsset empty = LoadersByType().at(c.type)("{}", c.type + ".json");
        EXPECT_TRUE(empty.ok);
        EXPECT_EQ(empty.json, c.expectedJson);
    }
    // Absent keys are no problem, so nothing may have been logged as an error in the four loads.
    EXPECT_EQ(ErrorCount(), 0);
}

TEST_F(SettingsTest, ValuesPresentAreReadAndTheRestKeepDefaults) {
    // Only y is given for the screen size, so x must stay at 1080: defaults are kept for single
    // fields inside a nested object, not just for whole objects.
    auto [ok, system] = SettingsAsset::LoadText<SystemSettings>(
        R"({"frameRate":30,"standardScreenSize":{"y":1920},"disableGamebase":{"developUUID":"abc"}})",
        "SystemSettings.json");
    EXPECT_TRUE(ok);
    EXPECT_EQ(system.FrameRate(), 30);
    EXPECT_EQ(system.StandardScreenSize(), engine::Vector2(1080.0f, 1920.0f));
    EXPECT_EQ(system.DisableGameBase().developUUID, "abc");
    EXPECT_FALSE(system.DisableGameBase().disabled);
    EXPECT_FLOAT_EQ(system.AutoSaveInterval(), 30.0f);
    EXPECT_TRUE(system.LogEnabled());

    // Items arrive as plain numbers and 801 must come out as Consumables. The second gift has no
    // amount and reads as 0, while the bait keeps its interval of 1800 although its item was
    // given.
    auto [playOk, play] = SettingsAsset::LoadText<PlaySettings>(
        R"({"scaleOnTouch":{"ease":"InOutQuad"},"fishingBait":{"item":{"code":801,"id":7,"amount":2}},)"
        R"("visitingGifts":[{"code":101,"id":1,"amount":50},{"code":801,"id":3}]})",
        "PlaySettings.json");
    EXPECT_TRUE(playOk);
    EXPECT_EQ(play.scaleOnTouch.ease, engine::Ease::InOutQuad);
    EXPECT_FLOAT_EQ(play.scaleOnTouch.scale, 1.1f);
    EXPECT_EQ(play.fishingBait.item, Managed::Item(Managed::Code::Consumables, 7, 2));
    EXPECT_EQ(play.fishingBait.generationIntervalSec, 1800);
    ASSERT_EQ(play.visitingGifts.size(), 2u);
    EXPECT_EQ(play.visitingGifts[1], Managed::Item(Managed::Code::Consumables, 3, 0));
    EXPECT_EQ(ErrorCount(), 0);
}

TEST_F(SettingsTest, EveryEaseNameReadsBackAsItsEase) {
    // Casts each index below EaseCount, so an ease added to the enum and its count is covered
    // without a change here.
    for (int i = 0; i < engine::EaseCount; ++i) {
        auto ease = static_cast<engine::Ease>(i);
        std::string name(engine::EaseName(ease));
        SCOPED_TRACE(name);
        PlaySettings::ScaleOnTouchData data;
        data.ease = ease;
        std::string json = engine::Json::ToJson(data);
        // The name itself is looked for in the text, because a round trip alone would also pass if
        // eases were written as numbers.
        EXPECT_NE(json.find("\"ease\":\"" + name + "\""), std::string::npos) << json;
        auto [ok, read] = SettingsAsset::LoadText<PlaySettings::ScaleOnTouchData>(json, "ScaleOnTouch.json");
        EXPECT_TRUE(ok);
        EXPECT_EQ(read.ease, ease);
    }
}

// ---- Problems in a file -------------------------------------------------------------------------------------------

TEST_F(SettingsTest, AFieldThatDoesNotFitIsReportedWithFileAndKeyAndTheRestIsRead) {
    // expectedProblem begins with the path of the broken field and may stop short of the full
    // message, as "frameRate: " does, so the test does not depend on the rest of the wording.
    struct Case {
        std::string name;
        std::string type;
        std::string text;
        std::string expectedProblem;
        // A fragment of the record's JSON that shows the readable values were kept and the broken one defaulted.
        std::vector<std::string> expectedJson;
    };
    // Paths join nested keys with dots and give list positions from zero, as in
    // "visitingGifts[1].amount". A bad list element keeps its place with a default value, so
    // ["a",3] becomes ["a",""] and does not shrink. An unknown key is a problem too, which is how
    // a misspelling is noticed. The number 4294967296 is 2^32, one more than 32 bits can hold.
    const std::vector<Case> cases{
        {"wrong type at the top",
         "SystemSettings",
         R"({"frameRate":"sixty","logEnabled":false})",
         "frameRate: expected integer, got string",
         {R"("frameRate":60)", R"("logEnabled":false)"}},
        {"fraction for an integer",
         "SystemSettings",
         R"({"frameRate":29.97,"clientOnly":true})",
         "frameRate: ",
         {R"("frameRate":60)", R"("clientOnly":true)"}},
        {"wrong type in a nested record",
         "SystemSettings",
         R"({"disableGamebase":{"disabled":1,"developUUID":"x"}})",
         "disableGamebase.disabled: expected boolean",
         {R"("disableGamebase":{"disabled":false,"developUUID":"x"})"}},
        {"misspelt key",
         "SystemSettings",
         R"({"autoSaveIntervall":5,"frameRate":30})",
         "autoSaveIntervall: unknown key",
         {R"("autoSaveInterval":30.0)", R"("frameRate":30)"}},
        {"test player id that is no text",
         "SystemSettings",
         R"({"developTestPlayers":{"visitUserID":7,"giftReceiverID":"AB12"}})",
         "developTestPlayers.visitUserID: expected string",
         {R"("developTestPlayers":{"visitUserID":"","giftReceiverID":"AB12"})"}},
        {"misspelt nested key",
         "PlaySettings",
         R"({"fishTank":{"maxFishes":4,"radiusRandomPosition":2}})",
         "fishTank.maxFishes: unknown key",
         {R"("fishTank":{"maxFish":0,"radiusRandomPosition":2.0})"}},
        {"unknown ease",
         "PlaySettings",
         R"({"scaleOnTouch":{"ease":"Bouncy","time":0.5}})",
         "scaleOnTouch.ease: unknown ease \"Bouncy\"",
         {R"("scaleOnTouch":{"scale":1.1,"time":0.5,"ease":"OutBack"})"}},
        {"ease given as a number",
         "PlaySettings",
         R"({"scaleOnTouch":{"ease":27}})",
         "scaleOnTouch.ease: expected ease name, got integer",
         {R"("ease":"OutBack")"}},
        {"wrong type in a list element",
         "PlaySettings",
         R"({"visitingGifts":[{"code":101,"id":1,"amount":5},{"code":101,"id":2,"amount":"many"}]})",
         "visitingGifts[1].amount: expected integer",
         {R"("visitingGifts":[{"code":101,"id":1,"amount":5},{"code":101,"id":2,"amount":0}])"}},
        {"misspelt key in a list element",
         "PreloadContainer",
         R"({"list":[{"name":"a","code":1,"preloadNum":2},{"name":"b","code":2,"preloadNumber":3}]})",
         "list[1].preloadNumber: unknown key",
         {R"({"name":"b","code":2,"objectTemplate":"","preloadNum":0})"}},
        {"integer beyond its range",
         "PreloadContainer",
         R"({"list":[{"name":"a","preloadNum":4294967296}]})",
         "list[0].preloadNum: expected integer in",
         {R"({"name":"a","code":0,"objectTemplate":"","preloadNum":0})"}},
        {"label that is no text",
         "DownloadSettings",
         R"({"clearDownloadCashe":true,"downloadLabels":["a",3]})",
         "downloadLabels[1]: expected string",
         {R"({"clearDownloadCashe":true,"downloadFirst":false,"downloadLabels":["a",""]})"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The log is shared by the cases, so it is emptied for the error count below to belong to
        // this one.
        logLines.clear();
        // The text is passed in directly; the name is there to be found in the message.
        std::string fileName = "settings/" + c.type + ".json";
        LoadedAsset loaded = LoadersByType().at(c.type)(c.text, fileName);
        // The flag is false although the rest of the record is usable, so a caller can tell a
        // partly defaulted record from a complete one.
        EXPECT_FALSE(loaded.ok);
        EXPECT_TRUE(Logged("error: SettingsAsset::Load: " + fileName + " - " + c.expectedProblem))
            << ::testing::PrintToString(logLines);
        // One broken field gives one error, with no further errors caused by the first.
        EXPECT_EQ(ErrorCount(), 1) << ::testing::PrintToString(logLines);
        for (const auto& fragment : c.expectedJson)
            EXPECT_NE(loaded.json.find(fragment), std::string::npos) << loaded.json << "\nlacks " << fragment;
    }
}

TEST_F(SettingsTest, AnUnreadableFileGivesTheDefaultsAndNamesTheFile) {
    struct Case {
        std::string name;
        std::string text;
        std::string expectedProblem;
    };
    // The first two texts are not JSON at all, while an array and null parse well but are no
    // object, so their message names the root and the type that was found.
    const std::vector<Case> cases{
        {"malformed", R"({"frameRate":30,)", "malformed JSON"},
        {"empty", "", "malformed JSON"},
        {"not an object", R"([{"frameRate":30}])", "(root): expected object, got array"},
        {"null", "null", "(root): expected object, got null"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        logLines.clear();
        auto [ok, system] = SettingsAsset::LoadText<SystemSettings>(c.text, "settings/SystemSettings.json");
        EXPECT_FALSE(ok);
        // The malformed text does contain a frameRate of 30, yet the record has the default 60:
        // nothing is taken from text that does not parse.
        EXPECT_EQ(engine::Json::ToJson(system), kSystemDefaults);
        EXPECT_TRUE(Logged("error: SettingsAsset::Load: settings/SystemSettings.json - " + c.expectedProblem))
            << ::testing::PrintToString(logLines);
    }
}

TEST_F(SettingsTest, AFileThatCannotBeReadGivesTheDefaultsAndNamesThePath) {
    namespace fs = std::filesystem;
    struct Case {
        std::string name;
        std::string path;
        std::string expectedProblem;
    };
    // The first path lies in a folder that should not exist, the second is one that does. They
    // fail for different reasons and must be told apart in the log.
    const std::vector<Case> cases{
        {"missing", (fs::temp_directory_path() / "petaltown-no-such-folder" / "PlaySettings.json").string(),
         "the file cannot be opened"},
        {"a folder", fs::temp_directory_path().string(), "the path is a folder, not a file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        logLines.clear();
        // LoadFile takes the path itself, and the message below must repeat it in full.
        auto [ok, play] = SettingsAsset::LoadFile<PlaySettings>(c.path);
        EXPECT_FALSE(ok);
        EXPECT_EQ(engine::Json::ToJson(play), kPlayDefaults);
        EXPECT_TRUE(Logged("error: SettingsAsset::Load: " + c.path + " - " + c.expectedProblem))
            << ::testing::PrintToString(logLines);
    }
}

// ---- Shipped content ----------------------------------------------------------------------------------------------

TEST_F(SettingsTest, EveryShippedSettingsFileLoadsCleanly) {
    namespace fs = std::filesystem;
    // Takes the folder from the engine's own content path, so the files checked are the ones the
    // program would load.
    fs::path folder = fs::path(engine::Paths::ContentDir()) / "settings";
    // Must stop the test here, because iterating over a missing folder throws.
    ASSERT_TRUE(fs::is_directory(folder)) << folder;
    // The loop checks only files that exist; this set is compared at the end to notice one that is
    // missing. A set also makes the unspecified order of the directory listing irrelevant.
    std::set<std::string> seen;
    for (const auto& entry : fs::directory_iterator(folder)) {
        // The name without its extension selects the loader, so "PlaySettings.json" is read as
        // PlaySettings.
        std::string stem = entry.path().stem().string();
        // The interface's style and its dialogue views are read by the interface layer, whose own tests check them.
        if (stem == "UIStyle" || stem == "DialogueViews")
            continue;
        SCOPED_TRACE(entry.path().string());
        ASSERT_EQ(entry.path().extension(), ".json");
        auto loader = LoadersByType().find(stem);
        // Stops at a file without a loader, before the iterator is used below.
        ASSERT_NE(loader, LoadersByType().end()) << "no settings asset is named " << stem;
        std::ifstream file(entry.path(), std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        logLines.clear();
        LoadedAsset loaded = loader->second(text.str(), entry.path().string());
        EXPECT_TRUE(loaded.ok);
        // Stricter than counting errors: a shipped file may not cause a log line of another kind
        // either.
        EXPECT_TRUE(logLines.empty()) << ::testing::PrintToString(logLines);
        seen.insert(stem);
    }
    EXPECT_EQ(seen, (std::set<std::string>{"DownloadSettings", "OrbelAdsItemData", "PlaySettings", "PreloadContainer",
                                           "StartupData", "StartupDataForSampleBuild", "SystemSettings"}));
}

TEST_F(SettingsTest, ShippedSystemSettingsPlayOfflineWithoutServerAddresses) {
    auto [ok, system] = SettingsAsset::Load<SystemSettings>();
    // Several values below, such as the empty addresses and the frame rate of 60, equal the
    // defaults. They would also hold after a failed load, so success has to be established first.
    ASSERT_TRUE(ok);
    // This and ClientOnly are false by default, so they must have been set in the file.
    EXPECT_TRUE(system.DisableGameBase().disabled);
    EXPECT_TRUE(system.ClientOnly());
    EXPECT_EQ(system.LiveServerUrl(), "");
    EXPECT_EQ(system.DevelopServerURL(), "");
    EXPECT_EQ(system.FrameRate(), 60);
    EXPECT_TRUE(system.LogEnabled());
    EXPECT_FLOAT_EQ(system.AutoSaveInterval(), 30.0f);
    EXPECT_EQ(system.developTestPlayers.visitUserID, "") << "the shipped build names no test player";
    EXPECT_EQ(system.developTestPlayers.giftReceiverID, "");
}

TEST_F(SettingsTest, ShippedAdvertItemDataNamesStoreRowsWithTheirViews) {
    auto [ok, ads] = SettingsAsset::Load<OrbelAdsItemData>();
    ASSERT_TRUE(ok);
    // An empty list would let the loop below pass without checking a row.
    ASSERT_FALSE(ads.adsItemDataList.empty());
    for (const OrbelAdsItemData::AdsItemData& row : ads.adsItemDataList) {
        SCOPED_TRACE(row.code);
        // Comes before the digit check because all_of is true for an empty text.
        ASSERT_FALSE(row.code.empty());
        EXPECT_TRUE(std::all_of(row.code.begin(), row.code.end(), [](unsigned char c) { return std::isdigit(c); }))
            << "a store row's id";
        // A row must ask for at least one advert, while its day count may be zero.
        EXPECT_GT(row.watchAds, 0);
        EXPECT_GE(row.dayCount, 0);
    }
}

TEST_F(SettingsTest, ShippedPreloadListHasOneEntryForEveryKind) {
    auto [ok, preload] = SettingsAsset::Load<PreloadContainer>();
    ASSERT_TRUE(ok);
    using Code = PreloadContainer::Code;
    // Lists the kinds by hand, leaving out None, which stands for no entry. A kind added to the
    // enum has to be added here to be checked.
    for (Code code :
         {Code::FSProduct, Code::FishInTank, Code::FloatingCollectText, Code::MovableMark, Code::LayoutMenu}) {
        SCOPED_TRACE(static_cast<int>(code));
        const PreloadContainer::Data* data = preload.GetPreloadData(code);
        // Ends the test at a missing kind, since the lines below read through the pointer.
        ASSERT_NE(data, nullptr);
        EXPECT_FALSE(data->name.empty());
        EXPECT_FALSE(data->objectTemplate.empty());
        EXPECT_GT(data->preloadNum, 0);
    }
}

// ---- Operations ---------------------------------------------------------------------------------------------------

TEST_F(SettingsTest, DevelopUUIDPrefixesTheSuffixUnchanged) {
    struct Case {
        std::string suffix;
        std::string expected;
    };
    // The suffix is taken as it is: an empty one leaves the bare "Develop_" and surrounding spaces
    // stay.
    const std::vector<Case> cases{{"abc", "Develop_abc"}, {"", "Develop_"}, {" x_1 ", "Develop_ x_1 "}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.suffix);
        SystemSettings::DisableGamebase data;
        data.developUUID = c.suffix;
        EXPECT_EQ(data.DevelopUUID(), c.expected);
    }
}

TEST_F(SettingsTest, GetPreloadDataGivesTheFirstEntryOfTheCodeOrNull) {
    using Code = PreloadContainer::Code;
    PreloadContainer preload;
    // Two entries share MovableMark; the lookup must give "mark", the earlier one, and not
    // "mark-again". LayoutMenu and None have no entry and give null.
    preload.list = {{"mark", Code::MovableMark, "UI/MovableMark", 1},
                    {"text", Code::FloatingCollectText, "UI/Text", 5},
                    {"mark-again", Code::MovableMark, "UI/Other", 2}};
    const PreloadContainer::Data* mark = preload.GetPreloadData(Code::MovableMark);
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->name, "mark");
    EXPECT_EQ(preload.GetPreloadData(Code::LayoutMenu), nullptr);
    EXPECT_EQ(preload.GetPreloadData(Code::None), nullptr);
    // An empty list is answered with null as well.
    EXPECT_EQ(PreloadContainer{}.GetPreloadData(Code::FSProduct), nullptr);
}

// ---- The container ------------------------------------------------------------------------------------------------

TEST_F(SettingsTest, ContainerAnswersFromItsSystemSettings) {
    auto* container = engine::GameObject::Create("Settings")->AddComponent<AppSettingContainer>();
    // The getters are called through the base class, the way code that knows only the framework
    // type would call them.
    Vantor::Framework::BaseAppSettingContainer& base = *container;
    EXPECT_EQ(base.GetFrameRate(), 60);
    EXPECT_TRUE(base.GetLogEnabled());
    EXPECT_FLOAT_EQ(base.GetAutoSaveInterval(), 30.0f);

    // Changed after creation and to values unlike the defaults, which shows that the getters read
    // the record at each call and keep no copy from the start. An interval of 0 is passed on as it
    // is.
    container->system.frameRate = 24;
    container->system.logEnabled = false;
    container->system.autoSaveInterval = 0.0f;
    EXPECT_EQ(base.GetFrameRate(), 24);
    EXPECT_FALSE(base.GetLogEnabled());
    EXPECT_FLOAT_EQ(base.GetAutoSaveInterval(), 0.0f);
    // Compares addresses: the accessors must give the container's own records, so a change to a
    // member is visible through them.
    EXPECT_EQ(&container->System(), &container->system);
    EXPECT_EQ(&container->Play(), &container->play);
    EXPECT_EQ(&container->Download(), &container->download);
}

TEST_F(SettingsTest, ContainerLoadsItsThreeAssetsFromTheContent) {
    auto* container = engine::GameObject::Create("Settings")->AddComponent<AppSettingContainer>();
    EXPECT_TRUE(container->LoadFromContent());
    // Both sides are turned into JSON, which compares the records field by field without needing
    // an equality operator. The second member of the loaded pair is the record.
    EXPECT_EQ(engine::Json::ToJson(container->System()),
              engine::Json::ToJson(SettingsAsset::Load<SystemSettings>().second));
    EXPECT_EQ(engine::Json::ToJson(container->Play()),
              engine::Json::ToJson(SettingsAsset::Load<PlaySettings>().second));
    EXPECT_EQ(engine::Json::ToJson(container->Download()),
              engine::Json::ToJson(SettingsAsset::Load<DownloadSettings>().second));
    // False by default, so it proves that the content was read; the comparisons above would also
    // match if both sides had fallen back to defaults.
    EXPECT_TRUE(container->System().DisableGameBase().disabled);
    EXPECT_TRUE(logLines.empty()) << ::testing::PrintToString(logLines);
}

TEST_F(SettingsTest, ContainerWithABrokenContentFolderKeepsDefaultsAndSaysSo) {
    // Kept to be put back, since the content folder is a global setting that later tests in the
    // same process depend on.
    std::string shipped = engine::Paths::ContentDir();
    engine::Paths::SetContentDir((std::filesystem::temp_directory_path() / "petaltown-no-such-content").string());
    auto* container = engine::GameObject::Create("Settings")->AddComponent<AppSettingContainer>();
    // The result is held in a variable so that the folder can be restored before the first check.
    bool ok = container->LoadFromContent();
    engine::Paths::SetContentDir(shipped);
    EXPECT_FALSE(ok);
    EXPECT_EQ(engine::Json::ToJson(container->System()), kSystemDefaults);
    EXPECT_EQ(engine::Json::ToJson(container->Play()), kPlayDefaults);
    // One error for each of the three assets: a failure in the first does not stop the other two
    // from being tried.
    EXPECT_EQ(ErrorCount(), 3);
}

} // namespace
