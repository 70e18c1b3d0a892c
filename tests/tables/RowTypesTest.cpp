/*
 * Checks that a list of base-class row pointers keeps the class of its rows through JSON, and that
 * list validation stops at the first bad row. The two row types and the table are minimal, and the
 * RowTypesOf specialisation ties the rowType names in the text to the classes the reader creates.
 * The validation test uses no JSON: it hands lists straight to TableValidation::IsValidList and
 * reads the result from the fixture's logLines.
 */
#include "engine/EngineTestFixture.h"

#include "game/tables/ManagedTableUnit.h"
#include "game/tables/RowTypes.h"
#include "game/tables/TableValidation.h"

#include <memory>
#include <string>
#include <vector>

namespace {

struct ShapeRow : ManagedTableUnit {
    int sides = 0;
    ENGINE_RECORD_DERIVED(ShapeRow, ManagedTableUnit, sides)
};
struct RoundRow : ShapeRow {
    float radius = 0.0f;
    ENGINE_RECORD_DERIVED(RoundRow, ShapeRow, radius)
};

struct ShapeTable {
    std::vector<std::shared_ptr<ShapeRow>> list;
    ENGINE_RECORD(ShapeTable, list)
};

} // namespace

// This has to stay outside the unnamed namespace, because a template can only be specialised in a
// namespace that encloses it, and it must come before the first use of the row list.
template <> struct RowTypesOf<ShapeRow> {
    static const std::vector<RowType<ShapeRow>>& List() {
        // The base class is listed beside the derived one, since rows of exactly ShapeRow are also
        // written and read under their own name.
        static const std::vector<RowType<ShapeRow>> list{RowType<ShapeRow>::Of<ShapeRow>("ShapeRow"),
                                                         RowType<ShapeRow>::Of<RoundRow>("RoundRow")};
        return list;
    }
};

namespace {

class RowTypesTest : public EngineTest {};

TEST_F(RowTypesTest, RowsKeepTheirClassThroughJson) {
    const std::string text =
        R"({"list":[{"rowType":"RoundRow","code":301,"id":7,"sides":0,"radius":1.5},null,)"
        R"({"rowType":"ShapeRow","id":8,"sides":4}]})";
    auto read = engine::Json::FromJson<ShapeTable>(text, engine::JsonMode::Strict);
    ASSERT_TRUE(read.ok());
    ASSERT_EQ(read.value.list.size(), 3u);
    auto* round = dynamic_cast<RoundRow*>(read.value.list[0].get());
    ASSERT_NE(round, nullptr);
    EXPECT_FLOAT_EQ(round->radius, 1.5f);
    EXPECT_EQ(round->code, Managed::Code::Facility);
    EXPECT_EQ(read.value.list[1], nullptr) << "an empty slot stays empty";
    EXPECT_EQ(RowTypeName<ShapeRow>(*read.value.list[2]), "ShapeRow");

    const std::string written = engine::Json::ToJson(read.value);
    // The 31 characters are 9 for the opening of the list, 11 for the rowType key with its brace
    // and colon, 10 for the quoted name and 1 for the comma. They prove that rowType is written
    // ahead of the other fields.
    EXPECT_EQ(written.substr(0, 31), R"({"list":[{"rowType":"RoundRow",)");
    EXPECT_NE(written.find(",null,"), std::string::npos);
}

TEST_F(RowTypesTest, MissingOrUnknownRowTypeIsALoadError) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {R"({"list":[{"id":1}]})", "list[0]: missing rowType"},
        {R"({"list":[{"rowType":"Ghost","id":1}]})", "list[0]: unknown rowType \"Ghost\""},
    };
    for (const auto& [text, error] : cases) {
        SCOPED_TRACE(text);
        auto read = engine::Json::FromJson<ShapeTable>(text, engine::JsonMode::Strict);
        EXPECT_FALSE(read.ok());
        ASSERT_FALSE(read.errors.empty());
        EXPECT_EQ(read.errors.front(), error);
    }
}

TEST_F(RowTypesTest, ValidationReportsTheFirstBadRowInItsForm) {
    auto row = [](int id) {
        auto r = std::make_shared<ShapeRow>();
        r->id = id;
        return r;
    };
    struct Case {
        const char* name;
        std::vector<std::shared_ptr<ShapeRow>> rows;
        TableValidation::Form form;
        bool ok;
        std::string line;
    };
    // Ids 3, 4, 3 fail at idx 2, where the repeat is met, not at the first 3. The Form value
    // changes just the punctuation around the same message.
    const std::vector<Case> cases{
        {"empty list passes", {}, TableValidation::Form::Dash, true, ""},
        {"empty slot", {row(1), nullptr}, TableValidation::Form::Dash, false,
         "AreaTable::Initialize - 테이블내 데이터가 비어있음. idx=1"},
        {"empty slot, colon", {nullptr}, TableValidation::Form::Colon, false,
         "AreaTable::Initialize: 테이블내 데이터가 비어있음. idx=0"},
        {"zero id", {row(0)}, TableValidation::Form::Colon, false,
         "AreaTable::Initialize: 유효하지 않는 ID. idx=0, id=0"},
        {"negative id", {row(3), row(-5)}, TableValidation::Form::Dash, false,
         "AreaTable::Initialize - 유효하지 않는 ID. idx=1, id=-5"},
        {"duplicate", {row(3), row(4), row(3)}, TableValidation::Form::Parenthesised, false,
         "AreaTable::Initialize - 중복 id 발견. idx(2), id(3)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture, so lines left by an earlier case would spoil the count
        // below.
        logLines.clear();
        bool ok = TableValidation::IsValidList<ShapeRow, int>(
            "AreaTable", c.rows, c.form, [](const ShapeRow& r) { return r.id; }, [](const int& id) { return id <= 0; },
            [](const int& id) { return std::to_string(id); });
        EXPECT_EQ(ok, c.ok);
        if (!c.ok) {
            ASSERT_EQ(logLines.size(), 1u);
            EXPECT_EQ(logLines[0], "error: " + c.line);
        } else {
            EXPECT_TRUE(logLines.empty());
        }
    }
}

} // namespace
