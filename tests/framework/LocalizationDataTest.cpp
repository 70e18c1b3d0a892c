/*
 * Checks the look-up of localized text against real table files in a temporary folder. The fixture
 * writes the JSON tables first, then starts the localization service on that folder and selects
 * English, so each test begins in the same state. Tests resolve a reference made of table and key
 * through the service and compare the text, also after a language switch. Others check the stored
 * JSON form and the mapping from language codes to locales.
 */
#include "vantor/Localization/LocalizationData.h"
#include "engine/EngineTestFixture.h"
#include "engine/json/Json.h"
#include "engine/localization/Localization.h"
#include "vantor/Localization/LocaleIndex.h"
#include "vantor/Localization/LocalizationTable.h"
#include "vantor/Localization/LocalizationUtility.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Vantor::Localization::LocaleIndex;
using Vantor::Localization::LocalizationData;
using Vantor::Localization::LocalizationTable;
using Vantor::Localization::LocalizationUtility;

// A content folder of its own with a few System and UI entries in English and Korean.
class LocalizationDataTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The process id and the test name keep this folder apart from that of another test
        // process running at the same time.
        _contentDir =
            std::filesystem::temp_directory_path() / ("petaltown-localization-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // In a raw string \r\n stays a JSON escape, so the file holds the backslashes and the
        // parser makes the control characters.
        WriteTable("en", "System",
                   R"({"Greeting":"Hello{0}World","WindowsLines":"one\r\ntwo\r\n","":"blank","Braces":"{{a}} {1}"})");
        WriteTable("ko", "System", R"({"Greeting":"안녕{0}세계"})");
        WriteTable("en", "UI", R"({"Greeting":"UI hello"})");
        engine::Localization::Initialize(_contentDir.string());
        engine::Localization::SetSelectedLocale("en");
    }
    void TearDown() override {
        std::error_code ignored;
        // The error_code overload does not throw on a failed removal, so the base tear-down still
        // runs.
        std::filesystem::remove_all(_contentDir, ignored);
        EngineTest::TearDown();
    }

    void WriteTable(const std::string& locale, const std::string& table, const std::string& json) {
        const auto folder = _contentDir / "localization" / locale;
        std::filesystem::create_directories(folder);
        // The temporary stream closes at the end of the statement, so the file is complete on
        // return. Binary mode keeps the bytes as given.
        std::ofstream(folder / (table + ".json"), std::ios::binary) << json;
    }

private:
    std::filesystem::path _contentDir;
};

TEST_F(LocalizationDataTest, IsEmptyWithoutATableOrAKey) {
    struct Case {
        LocalizationData data;
        bool empty;
    };
    const std::vector<Case> cases = {
        {{LocalizationTable::None, "Greeting"}, true},
        {{LocalizationTable::System, ""}, true},
        {{LocalizationTable::None, ""}, true},
        {{LocalizationTable::UI, "Greeting"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::Json::ToJson(c.data));
        EXPECT_EQ(c.data.IsEmpty(), c.empty);
    }
}

TEST_F(LocalizationDataTest, RecordStoresTableAndKey) {
    LocalizationData data(LocalizationTable::Dialogue, "Line_1");
    EXPECT_EQ(engine::Json::ToJson(data), R"({"table":4,"key":"Line_1"})");

    // The extra _tableName names System while table 3 is UI. Both tables hold Greeting with
    // different texts, so the result shows which field was used.
    auto read = engine::Json::FromJson<LocalizationData>(R"({"table":3,"key":"Greeting","_tableName":"System"})",
                                                         engine::JsonMode::Strict);
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read.value, LocalizationData(LocalizationTable::UI, "Greeting"));
    EXPECT_EQ(read.value.GetLocalizedString(), "UI hello") << "the table comes from `table` alone";
}

TEST_F(LocalizationDataTest, ReferenceWithoutATableGivesUnknownAndLogs) {
    LocalizationData data(LocalizationTable::None, "Greeting");
    EXPECT_EQ(data.GetLocalizedString(), "Unknown");
    EXPECT_EQ(data.GetLocalizedString(true), "Unknown");
    EXPECT_TRUE(Logged("Vantor.Localization.LocalizationData::GetLocalizedString: localization table is not set."));
}

TEST_F(LocalizationDataTest, LookUpInTheSelectedLanguage) {
    struct Case {
        const char* name;
        LocalizationData data;
        bool includeNewLine;
        std::string expected;
    };
    // With includeNewLine the text is a format whose item 0 is a line break: doubled braces become
    // single ones, and {1}, which has no argument, stays as written. An empty key still finds its
    // entry although IsEmpty is true for it. No Model table is written, so Absent comes back as
    // the key itself.
    const std::vector<Case> cases = {
        {"placeholder becomes a line break", {LocalizationTable::System, "Greeting"}, true, "Hello\nWorld"},
        {"placeholder stays without includeNewLine", {LocalizationTable::System, "Greeting"}, false, "Hello{0}World"},
        {"carriage returns removed", {LocalizationTable::System, "WindowsLines"}, false, "one\ntwo\n"},
        {"empty key still asks the service", {LocalizationTable::System, ""}, false, "blank"},
        {"other table", {LocalizationTable::UI, "Greeting"}, false, "UI hello"},
        {"missing entry gives the service's fallback", {LocalizationTable::Model, "Absent"}, false, "Absent"},
        {"braces and stray items formatted as composite text", {LocalizationTable::System, "Braces"}, true, "{a} {1}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.data.GetLocalizedString(c.includeNewLine), c.expected);
    }

    LocalizationData greeting(LocalizationTable::System, "Greeting");
    EXPECT_EQ(greeting.GetLocalizedString(), "Hello{0}World");
    // The same object is resolved before and after the switch, so the text itself must be looked
    // up anew each time.
    LocalizationUtility::SetLanguage(LocalizationUtility::Korean);
    EXPECT_EQ(greeting.GetLocalizedString(true), "안녕\n세계") << "the cached table name serves every language";
}

TEST_F(LocalizationDataTest, LocaleIndexOfLanguageCodes) {
    struct Case {
        std::string code;
        LocaleIndex index;
    };
    // Codes are matched whole and by case: id-ID is known, while id and KO fall back to English
    // like an unknown or empty code.
    const std::vector<Case> cases = {
        {"en", LocaleIndex::English},      {"ko", LocaleIndex::Korean},  {"id-ID", LocaleIndex::Indonesian},
        {"zh-Hans", LocaleIndex::Chinese}, {"fr", LocaleIndex::English}, {"", LocaleIndex::English},
        {"KO", LocaleIndex::English},      {"id", LocaleIndex::English},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(LocalizationUtility::GetLocaleIndex(c.code), c.index);
    }
}

TEST_F(LocalizationDataTest, SetLanguageSelectsTheLocaleAtItsIndex) {
    struct Case {
        std::string code;
        std::string selected;
    };
    // Each code that falls back to English follows a non-English one, so en has to be selected
    // anew and cannot be left over.
    const std::vector<Case> cases = {
        {"zh-Hans", "zh-Hans"}, {"ko", "ko"}, {"fr", "en"}, {"id-ID", "id-ID"}, {"", "en"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        LocalizationUtility::SetLanguage(c.code);
        EXPECT_EQ(LocalizationUtility::GetCurrentLanguageCode(), c.selected);
        EXPECT_EQ(engine::Localization::SelectedLocale(), c.selected);
    }
}

} // namespace
