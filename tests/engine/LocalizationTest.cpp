/*
 * Exercises the static Localization service from end to end: choosing a locale from the
 * environment, loading JSON tables, falling back during lookup, announcing selection changes and
 * resetting. The fixture starts a case by unsetting the language variables, collecting log lines
 * by level and resetting the process-wide state. Cases that need their own texts write a temporary
 * folder with MakeContent, hand it to Localization::Initialize, then select a locale and look
 * entries up. The collected log matters as much as the return values, because it tells a missing
 * file from a malformed one. One case loads the real content folder instead.
 */
#include "engine/localization/Localization.h"

#include "engine/core/Paths.h"
#include "engine/events/ProcessReset.h"
#include "engine/log/Log.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Highest precedence first. The system language case pairs its columns with these names by index,
// and _savedEnv uses the same indices, so reordering the list means reordering that case's values
// too.
constexpr std::array<const char*, 3> kLanguageVariables{"LC_ALL", "LC_MESSAGES", "LANG"};

// Each case starts from a clean service with the language variables unset; the variables, the log and the
// service are put back afterwards.
class LocalizationTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (std::size_t i = 0; i < kLanguageVariables.size(); ++i) {
            // The value is copied before unsetenv runs, since the pointer from getenv may not
            // outlive the variable. A variable that was not set leaves its slot empty, which
            // TearDown takes as an order to unset it again.
            if (const char* value = std::getenv(kLanguageVariables[i]))
                _savedEnv[i] = value;
            ::unsetenv(kLanguageVariables[i]);
        }
        // Several cases provoke warnings and errors on purpose, so they go to the sink's vectors
        // and not to the console.
        Log::SetStderr(false);
        _sinkId = Log::AddSink([this](LogLevel level, std::string_view line) {
            (level == LogLevel::Error ? _errors : level == LogLevel::Warning ? _warnings : _infos).emplace_back(line);
        });
        // The reset has to follow the unsetting above, because it picks the locale from the
        // environment. With the three variables gone it lands on "en", the starting point that
        // later cases count on.
        ProcessReset::ResetAll();
    }

    void TearDown() override {
        ProcessReset::ResetAll();
        // The sink's lambda holds this, so it must be gone before the fixture is destroyed.
        Log::RemoveSink(_sinkId);
        Log::SetStderr(true);
        for (std::size_t i = 0; i < kLanguageVariables.size(); ++i) {
            if (_savedEnv[i])
                ::setenv(kLanguageVariables[i], _savedEnv[i]->c_str(), 1);
            else
                ::unsetenv(kLanguageVariables[i]);
        }
        // This also runs when an ASSERT has ended the case early. An empty name means no folder
        // was made, and the error_code overload keeps a failed removal from throwing out of
        // TearDown.
        if (!_contentDir.empty()) {
            std::error_code ec;
            fs::remove_all(_contentDir, ec);
        }
    }

    // A throw-away content folder; `files` maps "<locale>/<Table>.json" to the file's text.
    std::string MakeContent(const std::vector<std::pair<std::string, std::string>>& files) {
        // mkdtemp overwrites the six X characters in place, so it needs a writable string, and the
        // finished name is read back from that same string.
        std::string pattern = (fs::temp_directory_path() / "petaltown-loc-XXXXXX").string();
        char* made = ::mkdtemp(pattern.data());
        EXPECT_NE(made, nullptr);
        // The fixture remembers one folder at a time, so a case that calls this repeatedly has to
        // remove the earlier folders itself.
        _contentDir = pattern;
        for (const auto& [relative, text] : files) {
            // "ko/UI.json" becomes <dir>/localization/ko/UI.json. A stream does not create missing
            // folders, so they are made first.
            fs::path path = fs::path(_contentDir) / "localization" / relative;
            fs::create_directories(path.parent_path());
            // The temporary stream closes at the end of the statement, so the text is on disk
            // before Initialize reads it. Binary mode writes the bytes unchanged, which the
            // invalid UTF-8 case needs.
            std::ofstream(path, std::ios::binary) << text;
        }
        return _contentDir;
    }

    // Matches a substring, so the cases pin the path or key inside a message and leave its wording
    // free to change.
    bool AnyLineContains(const std::vector<std::string>& lines, std::string_view text) const {
        for (const auto& line : lines) {
            if (line.find(text) != std::string::npos)
                return true;
        }
        return false;
    }

    // An optional keeps "was not set" apart from "was set to an empty text".
    std::array<std::optional<std::string>, kLanguageVariables.size()> _savedEnv;
    std::vector<std::string> _errors, _warnings, _infos;
    int _sinkId = 0;
    std::string _contentDir;
};

TEST_F(LocalizationTest, ListsTheShippedLocalesInSelectorOrder) {
    const std::vector<std::pair<std::string_view, std::string_view>> expected{
        {"en", "English"}, {"ko", "한국어"}, {"id-ID", "Bahasa Indonesia"}, {"zh-Hans", "简体中文"}};
    auto locales = Localization::Locales();
    // The loop below indexes both lists by position, so a size mismatch has to end the case here.
    ASSERT_EQ(locales.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(locales[i].code, expected[i].first);
        EXPECT_EQ(locales[i].displayName, expected[i].second);
    }
}

TEST_F(LocalizationTest, SelectsTheLocaleFromTheSystemLanguage) {
    // nullptr stands for an unset variable and "" for one that is set but empty; the two are
    // prepared differently yet must give the same locale.
    struct Case {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        const char* expected;
    };
    // The region and encoding are ignored for Korean and Indonesian, but for Chinese the region
    // decides the script: zh_CN and zh_SG give zh-Hans, zh_TW does not. In the last row "C" is not
    // empty, so LC_ALL wins and gives "en"; the Korean LC_MESSAGES is not consulted.
    const std::vector<Case> cases{
        {nullptr, nullptr, nullptr, "en"},
        {nullptr, nullptr, "C", "en"},
        {nullptr, nullptr, "en_US.UTF-8", "en"},
        {nullptr, nullptr, "fr_FR.UTF-8", "en"},
        {nullptr, nullptr, "ko_KR.UTF-8", "ko"},
        {nullptr, nullptr, "ko", "ko"},
        {nullptr, nullptr, "id_ID.UTF-8", "id-ID"},
        {nullptr, nullptr, "zh_CN.UTF-8", "zh-Hans"},
        {nullptr, nullptr, "zh_SG", "zh-Hans"},
        {nullptr, nullptr, "zh_Hans_CN", "zh-Hans"},
        {nullptr, nullptr, "zh-Hans", "zh-Hans"},
        // Traditional script is not shipped.
        {nullptr, nullptr, "zh_TW.UTF-8", "en"},
        {nullptr, nullptr, "zh_HK.UTF-8", "en"},
        // LC_MESSAGES outranks LANG, LC_ALL outranks both, and an empty variable counts as unset.
        {nullptr, "ko_KR.UTF-8", "en_US.UTF-8", "ko"},
        {"id_ID.UTF-8", "ko_KR.UTF-8", "zh_CN.UTF-8", "id-ID"},
        {"", "", "ko_KR.UTF-8", "ko"},
        {"", "zh_CN.UTF-8", "ko_KR.UTF-8", "zh-Hans"},
        {"C", "ko_KR.UTF-8", nullptr, "en"},
    };
    for (const auto& c : cases) {
        const std::array<const char*, 3> values{c.lcAll, c.lcMessages, c.lang};
        for (std::size_t i = 0; i < values.size(); ++i) {
            if (values[i])
                ::setenv(kLanguageVariables[i], values[i], 1);
            else
                ::unsetenv(kLanguageVariables[i]);
        }
        // Building a string from a null pointer is undefined, so unset variables are spelled out.
        SCOPED_TRACE(std::string("LC_ALL=") + (c.lcAll ? c.lcAll : "(unset)") + " LC_MESSAGES=" +
                     (c.lcMessages ? c.lcMessages : "(unset)") + " LANG=" + (c.lang ? c.lang : "(unset)"));
        EXPECT_EQ(Localization::SystemLocale(), c.expected);
        // A reset picks the system's locale again.
        ASSERT_TRUE(Localization::SetSelectedLocale(std::string(c.expected) == "en" ? "ko" : "en"));
        // The selection was first moved away from the expected locale, to "ko" for an "en" row and
        // to "en" otherwise, so a reset that left it alone would fail the next check.
        ProcessReset::ResetAll();
        EXPECT_EQ(Localization::SelectedLocale(), c.expected);
    }
}

TEST_F(LocalizationTest, FallsBackToEnglishThenToTheKey) {
    const auto dir = MakeContent({
        {"en/UI.json", R"({"Both": "en both", "EnglishOnly": "en only", "EmptyHere": "en filled", "EmptyAll": ""})"},
        {"ko/UI.json", R"({"Both": "ko both", "EmptyHere": "", "EmptyAll": "", "KoreanOnly": "ko only"})"},
    });
    // The result is not checked, because this folder lacks most tables and Initialize returns
    // false when files are missing.
    Localization::Initialize(dir);
    ASSERT_TRUE(Localization::SetSelectedLocale("ko"));

    struct Case {
        const char* table;
        const char* entry;
        const char* expected;
    };
    // Lookup tries the selected locale, then English, then returns the entry name, and an empty
    // text counts as missing. "EmptyHere" is empty in Korean and so gives "en filled"; "EmptyAll"
    // is empty in both and gives its own name.
    const std::vector<Case> cases{
        {"UI", "Both", "ko both"},        {"UI", "KoreanOnly", "ko only"}, {"UI", "EnglishOnly", "en only"},
        {"UI", "EmptyHere", "en filled"}, {"UI", "EmptyAll", "EmptyAll"},  {"UI", "Nowhere", "Nowhere"},
        {"System", "Both", "Both"},       {"NoSuchTable", "Both", "Both"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.table) + "/" + c.entry);
        EXPECT_EQ(Localization::GetLocalizedString(c.table, c.entry), c.expected);
    }

    // Has looks at one locale without falling back, so an empty text or an unknown locale gives
    // false.
    EXPECT_TRUE(Localization::Has("UI", "KoreanOnly", "ko"));
    EXPECT_FALSE(Localization::Has("UI", "KoreanOnly", "en"));
    EXPECT_FALSE(Localization::Has("UI", "EmptyHere", "ko"));
    EXPECT_FALSE(Localization::Has("UI", "Both", "fr"));
    // Entries lists keys in sorted order and keeps those with an empty text, so "EmptyHere"
    // appears here although Has denies it.
    EXPECT_EQ(Localization::Entries("UI", "ko"),
              (std::vector<std::string>{"Both", "EmptyAll", "EmptyHere", "KoreanOnly"}));
    EXPECT_TRUE(Localization::Entries("UI", "id-ID").empty());
}

TEST_F(LocalizationTest, LooksUpKeysBeforeInitialisation) {
    EXPECT_FALSE(Localization::IsInitialized());
    EXPECT_EQ(Localization::GetLocalizedString("UI", "App/Title"), "App/Title");
}

TEST_F(LocalizationTest, MalformedFileLeavesOnlyItsTableEmpty) {
    struct Case {
        const char* name;
        std::string text;
    };
    // One bad value rejects the whole table: the "number value" row also holds a valid "Hi", which
    // must not survive. In the last row 0xC3 opens a two-byte sequence that 0x28 cannot continue.
    const std::vector<Case> cases{
        {"broken JSON", R"({"Greeting": "Hi")"},
        {"empty file", ""},
        {"array", R"(["Greeting", "Hi"])"},
        {"number value", R"({"Greeting": "Hi", "Count": 3})"},
        {"nested object", R"({"Greeting": {"text": "Hi"}})"},
        {"invalid UTF-8", "{\"Greeting\": \"\xC3\x28\"}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the previous round's tables and its selected "ko" would carry over.
        ProcessReset::ResetAll();
        _errors.clear();
        const auto dir = MakeContent({
            {"en/UI.json", R"({"Greeting": "Hello"})"},
            {"ko/UI.json", c.text},
            {"ko/System.json", R"({"Ok": "확인"})"},
        });
        // False reports a problem but does not mean loading stopped, as the next line shows.
        // Absent tables alone would also give false here, so the logged path is what ties the
        // failure to ko/UI.json.
        EXPECT_FALSE(Localization::Initialize(dir));
        EXPECT_TRUE(Localization::IsInitialized());
        EXPECT_TRUE(AnyLineContains(_errors, (fs::path(dir) / "localization" / "ko" / "UI.json").string()));
        EXPECT_TRUE(Localization::Entries("UI", "ko").empty());
        ASSERT_TRUE(Localization::SetSelectedLocale("ko"));
        EXPECT_EQ(Localization::GetLocalizedString("UI", "Greeting"), "Hello");
        EXPECT_EQ(Localization::GetLocalizedString("System", "Ok"), "확인");
        // TearDown knows just the latest folder, so each round removes its own and clears the
        // name.
        fs::remove_all(dir);
        _contentDir.clear();
    }
}

TEST_F(LocalizationTest, MissingFilesAreWarnedEmptyTables) {
    const auto dir = MakeContent({{"en/UI.json", R"({"Greeting": "Hello"})"}});
    EXPECT_FALSE(Localization::Initialize(dir));
    EXPECT_TRUE(Localization::IsInitialized());
    // A missing file is a warning and a malformed one an error, although both make Initialize
    // return false.
    EXPECT_TRUE(_errors.empty());
    EXPECT_TRUE(AnyLineContains(_warnings, (fs::path(dir) / "localization" / "ko" / "Dialogue.json").string()));
    EXPECT_FALSE(AnyLineContains(_warnings, (fs::path(dir) / "localization" / "en" / "UI.json").string()));
    EXPECT_EQ(Localization::GetLocalizedString("UI", "Greeting"), "Hello");
}

TEST_F(LocalizationTest, ReloadReplacesEveryTable) {
    const auto dir = MakeContent({{"en/UI.json", R"({"Old": "old"})"}});
    Localization::Initialize(dir);
    std::ofstream(fs::path(dir) / "localization" / "en" / "UI.json", std::ios::trunc) << R"({"New": "new"})";
    // Loading again must replace and not merge; a merge would leave {"New", "Old"}.
    Localization::Initialize(dir);
    EXPECT_EQ(Localization::Entries("UI", "en"), std::vector<std::string>{"New"});
}

TEST_F(LocalizationTest, SelectionChangesNotifyHandlers) {
    std::vector<std::string> seen;
    const auto id = Localization::OnSelectedLocaleChanged.Subscribe([&](const std::string& code) { seen.push_back(code); });

    // Codes must match a shipped one exactly: "ko-KR" is refused here even though ko_KR is
    // accepted as a system language. The two refusals account for the two warnings counted below.
    EXPECT_FALSE(Localization::SetSelectedLocale("fr"));
    EXPECT_FALSE(Localization::SetSelectedLocale("ko-KR"));
    EXPECT_EQ(Localization::SelectedLocale(), "en");
    EXPECT_EQ(_warnings.size(), 2u);

    EXPECT_TRUE(Localization::SetSelectedLocale("zh-Hans"));
    // Selecting the current locale succeeds but notifies nobody, so three successful calls leave
    // two entries in seen.
    EXPECT_TRUE(Localization::SetSelectedLocale("zh-Hans"));
    EXPECT_TRUE(Localization::SetSelectedLocale("id-ID"));
    EXPECT_EQ(seen, (std::vector<std::string>{"zh-Hans", "id-ID"}));

    Localization::OnSelectedLocaleChanged.Unsubscribe(id);
    EXPECT_TRUE(Localization::SetSelectedLocale("ko"));
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_EQ(Localization::SelectedLocale(), "ko");
}

TEST_F(LocalizationTest, HandlersMayRemoveThemselves) {
    int calls = 0;
    // Declared before the lambda, which captures it by reference and reads it at call time, after
    // Subscribe has filled it in.
    engine::EventToken selfId = 0;
    selfId = Localization::OnSelectedLocaleChanged.Subscribe([&](const std::string&) {
        ++calls;
        Localization::OnSelectedLocaleChanged.Unsubscribe(selfId);
    });
    int later = 0;
    Localization::OnSelectedLocaleChanged.Subscribe([&](const std::string&) { ++later; });

    EXPECT_TRUE(Localization::SetSelectedLocale("ko"));
    EXPECT_TRUE(Localization::SetSelectedLocale("en"));
    EXPECT_EQ(calls, 1);
    // Removing the first handler in the middle of a notification must not skip the one behind it,
    // so later sees both changes while calls stays at 1.
    EXPECT_EQ(later, 2);
}

TEST_F(LocalizationTest, ResetForgetsEverything) {
    ::setenv("LANG", "ko_KR.UTF-8", 1);
    const auto dir = MakeContent({{"en/UI.json", R"({"Greeting": "Hello"})"}});
    Localization::Initialize(dir);
    // A locale different from both the starting "en" and the "ko" that LANG asks for, so the check
    // after the reset cannot pass by accident.
    Localization::SetSelectedLocale("id-ID");
    Localization::OnSelectedLocaleChanged.Subscribe([](const std::string&) {});

    ProcessReset::ResetAll();

    EXPECT_FALSE(Localization::IsInitialized());
    EXPECT_EQ(Localization::SelectedLocale(), "ko");
    EXPECT_EQ(Localization::OnSelectedLocaleChanged.Count(), 0u);
    EXPECT_TRUE(Localization::Entries("UI", "en").empty());
    EXPECT_EQ(Localization::GetLocalizedString("UI", "Greeting"), "Greeting");
}

// Sweeps the real content folder: it loads cleanly, and every key any locale defines has a text in every locale.
TEST_F(LocalizationTest, ShippedContentIsCompleteInEveryLocale) {
    EXPECT_TRUE(Localization::Initialize(Paths::ContentDir()));
    // The streamed front() is evaluated only when the expectation fails, so it is not called on an
    // empty vector.
    EXPECT_TRUE(_errors.empty()) << _errors.front();
    EXPECT_TRUE(_warnings.empty()) << _warnings.front();

    std::size_t keyCount = 0;
    for (std::string_view table : Localization::Tables()) {
        // The union over the locales also catches a key that a translation has and English lacks.
        // Has does not fall back, so an untranslated key cannot hide behind its English text.
        std::set<std::string> keys;
        for (const auto& locale : Localization::Locales()) {
            for (auto& key : Localization::Entries(table, locale.code))
                keys.insert(std::move(key));
        }
        keyCount += keys.size();
        for (const auto& key : keys) {
            for (const auto& locale : Localization::Locales()) {
                EXPECT_TRUE(Localization::Has(table, key, locale.code))
                    << table << "/" << key << " has no text in " << locale.code;
            }
        }
    }
    // With no keys at all the loops above would check nothing and pass.
    EXPECT_GT(keyCount, 0u);

    const std::vector<std::pair<const char*, const char*>> titles{
        {"en", "Petal Town"}, {"ko", "꽃잎 마을"}, {"id-ID", "Kota Kelopak"}, {"zh-Hans", "花瓣小镇"}};
    for (const auto& [locale, title] : titles) {
        ASSERT_TRUE(Localization::SetSelectedLocale(locale));
        EXPECT_EQ(Localization::GetLocalizedString("UI", "App/Title"), title) << locale;
    }
}

TEST_F(LocalizationTest, TablesMayBeSplitIntoFragmentFiles) {
    const auto dir = MakeContent({
        {"en/UI.json", R"({"Main/Title": "Petal Town"})"},
        {"en/UI/store.json", R"({"Store/Title": "Store", "Main/Title": "Twice"})"},
        {"en/UI/quest.json", R"({"Quest/Title": "Quests"})"},
    });
    // The files in en/UI/ join the table from en/UI.json, which takes precedence. The repeated
    // "Main/Title" in store.json is logged as an error and dropped, while "Store/Title" from the
    // same file is kept.
    Localization::Initialize(dir);
    EXPECT_EQ(Localization::GetLocalizedString("UI", "Store/Title"), "Store");
    EXPECT_EQ(Localization::GetLocalizedString("UI", "Quest/Title"), "Quests");
    EXPECT_EQ(Localization::GetLocalizedString("UI", "Main/Title"), "Petal Town") << "a key given twice keeps its first";
    EXPECT_TRUE(AnyLineContains(_errors, "\"Main/Title\""));
}

} // namespace
} // namespace engine
