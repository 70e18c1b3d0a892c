/*
 * Checks the table base class: its text converters, its duplicate search and its loading of JSON
 * files from the content directory. The fixture points that directory at a fresh temporary folder
 * and fixes both the clock and the time zone, so load stamps can be compared as text. Tests write
 * a file with WriteContent, load it through a table and read back the rows, the stamp and the log.
 * PlainTable stands for the bare base, SampleTable for a table with rows of its own.
 */
#include "engine/EngineTestFixture.h"
#include "engine/ScopedTimeZone.h"

#include "vantor/Framework/BaseTable.h"

#include "engine/core/Paths.h"
#include "engine/json/Json.h"
#include "engine/time/WallClock.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

using namespace Vantor::Framework;

namespace {

struct Row {
    int id = 0;
    std::string name;
    ENGINE_RECORD(Row, id, name)
};

// The record macro names only list and version. The path, the load flag and the stamp belong to
// the base and are not part of this record, so a file's content does not replace them.
class SampleTable : public BaseTable {
public:
    SampleTable() {
        loadJson = true;
        pathJson = "tables/SampleTable.json";
    }
    // Passes itself with its concrete type, which lets the loader fill this class's own fields.
    bool LoadTable() override { return LoadContentTable(*this); }
    const std::string& PathJson() const { return pathJson; }

    std::vector<Row> list;
    int version = 0;
    ENGINE_RECORD(SampleTable, list, version)
};

class PlainTable : public BaseTable {};

class TableBaseTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Read before the directory is changed, because TearDown has to put this value back.
        _savedContentDir = engine::Paths::ContentDir();
        // A writable array is needed, as mkdtemp replaces the X characters in place with the name
        // it picked.
        char pattern[] = "/tmp/tablebase-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        _dir = pattern;
        std::filesystem::create_directories(_dir / "tables");
        engine::Paths::SetContentDir(_dir.string());

        // In this POSIX notation the sign counts westwards, so -9 means nine hours ahead of UTC:
        // 14:30 becomes 23:30. The 59 seconds show that the stamp cuts them off and does not round
        // up to 23:31.
        _zone.emplace("KST-9");
        // 2024-03-05 14:30:59 UTC, 23:30 in the fixed zone.
        using namespace std::chrono;
        const auto fixed = sys_days{year{2024} / March / 5} + hours{14} + minutes{30} + seconds{59};
        engine::WallClock::SetSource([fixed] { return engine::WallClock::TimePoint(fixed); });
    }
    // Restores the content directory and the time zone before the folder is removed. The error
    // code overload keeps a failed removal from throwing out of the teardown.
    void TearDown() override {
        engine::Paths::SetContentDir(_savedContentDir);
        _zone.reset();
        std::error_code ec;
        std::filesystem::remove_all(_dir, ec);
        EngineTest::TearDown();
    }

    void WriteContent(const std::string& relative, const std::string& text) {
        // Binary mode writes the bytes unchanged, including the byte order mark one case begins
        // with. The stream closes at the end of the function, so the file is complete when a table
        // reads it.
        std::ofstream out(_dir / relative, std::ios::binary);
        out << text;
    }
    std::string ContentPath(const std::string& relative) const { return (_dir / relative).string(); }

    static constexpr const char* kStamp = "2024-03-05 23:30";

private:
    std::filesystem::path _dir;
    std::string _savedContentDir;
    std::optional<ScopedTimeZone> _zone;
};

// Initialize succeeds on a table that has loaded nothing, so its result says nothing about whether
// there is data.
TEST_F(TableBaseTest, NewTableHasNothingLoaded) {
    PlainTable table;
    EXPECT_FALSE(table.IsReady());
    EXPECT_TRUE(table.LastLoadedTime().empty());
    EXPECT_TRUE(table.GetLastLoadedTime().empty());
    EXPECT_FALSE(table.IsJsonLoadable());
    EXPECT_TRUE(table.Initialize());
    EXPECT_FALSE(table.LoadTable()) << "the base cannot load anything";
    EXPECT_EQ(table.TypeName(), "PlainTable");
}

TEST_F(TableBaseTest, ConvertStringToIntArray) {
    struct Case {
        const char* text;
        std::optional<std::vector<int>> expected;
        bool logsError;
    };
    // Empty text gives no array and no log line, while "[]" also gives no array but counts as an
    // error. One bad element rejects the whole text. The limits of int are accepted and
    // 2147483648, one above, is refused; the lowest value is written as a subtraction because its
    // positive part does not fit an int literal.
    const std::vector<Case> cases = {
        {"[1,2,3]", std::vector<int>{1, 2, 3}, false},
        {"4", std::vector<int>{4}, false},
        {"", std::nullopt, false},
        {"[ 7, -8 ,+9]", std::vector<int>{7, -8, 9}, false},
        {"[[5]]", std::vector<int>{5}, false},
        {"[2147483647,-2147483648]", std::vector<int>{2147483647, -2147483647 - 1}, false},
        {"[1,x]", std::nullopt, true},
        {"[1,,2]", std::nullopt, true},
        {"[]", std::nullopt, true},
        {"[2147483648]", std::nullopt, true},
        {"[1.5]", std::nullopt, true},
        {"[+-3]", std::nullopt, true},
    };
    PlainTable table;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        logLines.clear();
        EXPECT_EQ(table.ConvertStringToIntArray(c.text), c.expected);
        // Compares in both directions, so a log line where none is expected fails as well.
        EXPECT_EQ(Logged("PlainTable::ConvertStringToIntArray - not a number."), c.logsError);
    }
}

TEST_F(TableBaseTest, ConvertJsonToStringArray) {
    struct Case {
        const char* text;
        std::optional<std::vector<std::string>> expected;
    };
    // Here an empty element is a valid string, so "[]" gives one empty string and "[x,,y]" gives
    // three entries. Spaces after a bracket or comma are kept, unlike in the number version.
    const std::vector<Case> cases = {
        {"[a,b]", std::vector<std::string>{"a", "b"}},
        {"a", std::vector<std::string>{"a"}},
        {"", std::nullopt},
        {"[]", std::vector<std::string>{""}},
        {"[x,,y]", std::vector<std::string>{"x", "", "y"}},
        {"[ 가, 나]", std::vector<std::string>{" 가", " 나"}},
    };
    PlainTable table;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(table.ConvertJsonToStringArray(c.text), c.expected);
    }
}

TEST_F(TableBaseTest, CheckDuplicateCountFindsTheFirstRepeat) {
    struct Case {
        std::vector<int> numbers;
        bool unique;
        int index;
        const char* warning;
    };
    // The index is that of the later occurrence, not of the original. In {1, 2, 2, 1} the second 2
    // at index 2 is met before the second 1 at index 3, so 2 is reported. Without a repeat the
    // index is -1.
    const std::vector<Case> cases = {
        {{5, 7, 5}, false, 2, "warning: PlainTable::CheckDuplicateCount - 중복 번호 발견. idx=2, number=5"},
        {{5, 7}, true, -1, nullptr},
        {{}, true, -1, nullptr},
        {{1, 2, 2, 1}, false, 2, "warning: PlainTable::CheckDuplicateCount - 중복 번호 발견. idx=2, number=2"},
    };
    PlainTable table;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.numbers));
        logLines.clear();
        auto [unique, index] = table.CheckDuplicateCount(c.numbers);
        EXPECT_EQ(unique, c.unique);
        EXPECT_EQ(index, c.index);
        if (c.warning)
            EXPECT_EQ(logLines, (std::vector<std::string>{c.warning}));
        else
            EXPECT_TRUE(logLines.empty());
    }
}

TEST_F(TableBaseTest, ArrayWrappingAndToolProperties) {
    const std::string wrapped = BaseTable::MakeJasonArrayFromat("list", "[]");
    EXPECT_EQ(wrapped, R"({ "list": []})");
    // The wrapped text has no version field, and the strict read still accepts it.
    engine::JsonResult<SampleTable> read = engine::Json::FromJson<SampleTable>(wrapped, engine::JsonMode::Strict);
    ASSERT_TRUE(read.ok());
    EXPECT_TRUE(read.value.list.empty());

    for (const char* name : {"loadJson", "pathJson", "lastLoadedTime"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(BaseTable::IsTableObjectProperty(name));
    }
    // The match is exact, so a different capital letter or an empty name does not count.
    for (const char* name : {"list", "LoadJson", ""}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(BaseTable::IsTableObjectProperty(name));
    }
}

TEST_F(TableBaseTest, LoadJsonTextWrapsTheFileAndStampsTheTime) {
    WriteContent("words.json", R"([{"word":"a"},{"word":"b"}])");
    PlainTable table;

    // With false the text is returned but the load time stays empty; the same call with true sets
    // it.
    EXPECT_EQ(table.LoadJsonText("words.json", false), R"({ "list": [{"word":"a"},{"word":"b"}]})");
    EXPECT_TRUE(table.LastLoadedTime().empty());

    EXPECT_FALSE(table.LoadJsonText("words.json", true).empty());
    EXPECT_EQ(table.LastLoadedTime(), kStamp);

    // A separate table is needed because the first already carries a stamp, which would hide
    // whether the failed read set one.
    PlainTable other;
    EXPECT_EQ(other.LoadJsonText("missing.json", true), "");
    EXPECT_TRUE(other.LastLoadedTime().empty());
    EXPECT_TRUE(Logged("PlainTable::LoadJsonText: cannot read the file. path=" + ContentPath("missing.json")));
}

TEST_F(TableBaseTest, LoadContentTableReadsStrictly) {
    struct Case {
        const char* name;
        const char* file; // nullptr: no file at all
        bool ok;
        const char* logged;
    };
    // Both accepted layouts give the same two rows; the bare array comes after a byte order mark
    // and spaces, which must be skipped. The rejected cases each expect a piece of the log line,
    // since the full path contains the random folder name.
    const std::vector<Case> cases = {
        {"object", R"({"list":[{"id":1,"name":"a"},{"id":2,"name":"b"}],"version":3})", true, nullptr},
        {"bare array", "\xEF\xBB\xBF  [{\"id\":1,\"name\":\"a\"},{\"id\":2,\"name\":\"b\"}]", true, nullptr},
        {"missing file", nullptr, false, "SampleTable::LoadContentTable: cannot read the file. path="},
        {"mistyped field", R"({"list":[{"id":1},{"id":"two"}],"version":3})", false,
         "/tables/SampleTable.json: list[1].id: expected integer, got string"},
        {"malformed", R"({"list":[)", false, "/tables/SampleTable.json: malformed JSON"},
        {"not an object", "17", false, "/tables/SampleTable.json: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        logLines.clear();
        // Removes the file of the previous case, otherwise "missing file" would find the one
        // before it and load successfully.
        std::filesystem::remove(ContentPath("tables/SampleTable.json"));
        if (c.file)
            WriteContent("tables/SampleTable.json", c.file);

        SampleTable table;
        // This row tells the outcomes apart: a successful load replaces it, giving two rows and
        // not three, and a failed one must leave it with id 99.
        table.list = {{99, "old"}};
        EXPECT_EQ(table.LoadTable(), c.ok);
        if (c.ok) {
            ASSERT_EQ(table.list.size(), 2u);
            EXPECT_EQ(table.list[1].id, 2);
            EXPECT_EQ(table.list[1].name, "b");
            EXPECT_EQ(table.LastLoadedTime(), kStamp);
            EXPECT_TRUE(table.IsJsonLoadable()) << "the table's own settings survive the load";
            EXPECT_EQ(table.PathJson(), "tables/SampleTable.json");
        } else {
            ASSERT_EQ(table.list.size(), 1u) << "a failed load leaves the table as it was";
            EXPECT_EQ(table.list[0].id, 99);
            EXPECT_TRUE(table.LastLoadedTime().empty());
            EXPECT_TRUE(Logged(c.logged));
            EXPECT_TRUE(Logged("error: SampleTable::LoadContentTable: "));
        }
    }
    EXPECT_EQ(BaseTable::ContentTablePath("Area"), ContentPath("tables/Area.json"));
}

} // namespace
