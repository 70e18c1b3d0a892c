/*
 * Checks the dialogue, banned-word and user-icon tables in two ways: hand-built rows pin down
 * look-up rules and exact log messages, and the shipped content is loaded to see that its data
 * fits together. Hand-built rows go straight into the tables' public fields, so those cases need
 * no file. The fixture's logLines is shared by the cases of a loop, so loops that count log lines
 * clear it first. Tests that ask for translations initialise the localization before the first
 * look-up. The last test fixes the scene names, camera sizes and tag bits as constants.
 */
#include "game/tables/DialogueTable.h"
#include "engine/EngineTestFixture.h"
#include "engine/core/Paths.h"
#include "engine/json/Json.h"
#include "engine/localization/Localization.h"
#include "game/tables/AppDefines.h"
#include "game/tables/BannedWordTable.h"
#include "game/tables/UserIconTable.h"
#include "vantor/Localization/LocalizationData.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using Dialogue::Category;
using Vantor::Localization::LocalizationData;
using Vantor::Localization::LocalizationTable;

// Both locale tests loop over this list, so an entry added here at once demands a text for every
// shipped dialogue line and every icon name in that locale.
const std::vector<std::string> kDialogueLocales{"en", "ko", "id-ID", "zh-Hans"};

// The flow stays empty, which the validation accepts: the passing cases below use rows without
// phases. The default code may repeat as well, since several rows with None pass side by side.
std::shared_ptr<DialogueTableUnit> Unit(std::int32_t id, Dialogue::Code code = Dialogue::Code::None) {
    auto unit = std::make_shared<DialogueTableUnit>();
    unit->id = id;
    unit->code = code;
    return unit;
}

// Null rows pass through untouched, which is how the tests make an empty slot.
DialogueTable::CategoryData Group(Category category, std::vector<std::shared_ptr<DialogueTableUnit>> list) {
    DialogueTable::CategoryData data(category);
    data.list = std::move(list);
    return data;
}

// Localization::Has wants the table as text while a dialogue line stores it as an enum value; this
// bridges the two.
std::string TableName(LocalizationTable table) {
    return LocalizationData::TableName(table);
}

// Points the content folder at a scratch folder for one test and back again afterwards.
class ScratchContent {
public:
    // The old folder is read in the initializer list, before the body replaces it; read any later,
    // it would already be the scratch folder and the destructor could not go back.
    ScratchContent() : _previous(engine::Paths::ContentDir()) {
        // The process id keeps test processes running at the same time apart, and the object's
        // address does the same for two live objects in one process.
        _dir = std::filesystem::temp_directory_path() / ("petaltown-dialogue-" + std::to_string(::getpid()) + "-" +
                                                         std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        // Creates the parent folder too. The subfolder is needed because an output stream does not
        // create missing folders, so Write to "tables/..." would produce nothing without it.
        std::filesystem::create_directories(_dir / "tables");
        engine::Paths::SetContentDir(_dir.string());
    }
    ~ScratchContent() {
        // The path is restored before the folder is deleted, so the engine is not left pointing at
        // a folder that is gone.
        engine::Paths::SetContentDir(_previous);
        // With an error code, a failed deletion is reported through ec instead of an exception,
        // which would end the program if it left a destructor.
        std::error_code ec;
        std::filesystem::remove_all(_dir, ec);
    }
    // A copy would restore the path and delete the folder a second time, possibly while the other
    // object is still in use.
    ScratchContent(const ScratchContent&) = delete;
    ScratchContent& operator=(const ScratchContent&) = delete;

    // Binary mode keeps the bytes exactly as given. The stream closes when the method returns, so
    // a table can read the complete text right after the call.
    void Write(const std::string& relative, const std::string& text) const {
        std::ofstream out(_dir / relative, std::ios::binary);
        out << text;
    }

private:
    std::string _previous;
    std::filesystem::path _dir;
};

// Adds nothing of its own; it gives these tests their suite name on top of the log capture and
// engine set-up of the base fixture.
class DialogueTableTest : public EngineTest {};

// ---- Dialogue table ----

TEST_F(DialogueTableTest, ValidationFailsAtTheFirstBadRowOfEachCategory) {
    struct Case {
        const char* name;
        std::vector<DialogueTable::CategoryData> groups;
        bool valid;
        // Held without the "error: " prefix, which the comparison puts in front. Stays empty for
        // the valid cases, where no line at all may be logged.
        std::string message;
    };
    std::vector<Case> cases;
    cases.push_back({"no categories", {}, true, ""});
    cases.push_back({"empty categories", {Group(Category::Event, {}), Group(Category::StaffStory, {})}, true, ""});
    // Ids have to be unique within one category only, so 5 may stand in both. A look-up by id
    // alone then returns the one in the earlier category.
    cases.push_back({"same id in two categories",
                     {Group(Category::Event, {Unit(5)}), Group(Category::StaffStory, {Unit(5)})},
                     true,
                     ""});
    // The reported index counts from 0: the row with id 1 is idx 0 and passes, the empty slot
    // behind it is idx 1.
    cases.push_back({"empty slot",
                     {Group(Category::Event, {Unit(1), nullptr})},
                     false,
                     "DialogueTable::Initialize - 테이블내 데이터가 비어있음. idx=1"});
    cases.push_back({"id zero",
                     {Group(Category::Event, {Unit(0)})},
                     false,
                     "DialogueTable::Initialize - 유효하지 않는 ID. idx=0, id=0"});
    // Ids must be above 0. Rows 0 and 1 pass, and the message names both the position, 2, and the
    // refused value, -5.
    cases.push_back({"negative id",
                     {Group(Category::Event, {Unit(1), Unit(2), Unit(-5)})},
                     false,
                     "DialogueTable::Initialize - 유효하지 않는 ID. idx=2, id=-5"});
    // The index starts again in each category: the second 7 is the fourth row of the table, yet it
    // is reported as idx=1 because it is the second row of VisitorStory.
    cases.push_back({"duplicate within a category, index within that category",
                     {Group(Category::Event, {Unit(1), Unit(2)}), Group(Category::VisitorStory, {Unit(7), Unit(7)})},
                     false,
                     "DialogueTable::Initialize - 중복 id 발견. idx=1, id=7"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Lines left by an earlier case would break both the "no lines" and the "exactly one line"
        // check.
        logLines.clear();
        DialogueTable table;
        table.categoryDataList = c.groups;
        EXPECT_EQ(table.Initialize(), c.valid);
        if (c.valid) {
            EXPECT_TRUE(logLines.empty());
        } else {
            // Has to be an assertion that stops the test, because the next line reads element 0.
            ASSERT_EQ(logLines.size(), 1u);
            EXPECT_EQ(logLines[0], "error: " + c.message);
        }
    }
}

// Both categories are faulty: Event repeats id 1 and StaffStory holds id 0. A single log line
// shows that the walk ended in Event and never reached the second category.
TEST_F(DialogueTableTest, FirstFailingCategoryEndsTheValidation) {
    DialogueTable table;
    table.categoryDataList = {Group(Category::Event, {Unit(1), Unit(1)}), Group(Category::StaffStory, {Unit(0)})};
    EXPECT_FALSE(table.Initialize());
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_TRUE(Logged("중복 id 발견. idx=1, id=1"));
}

// Initialize is not called, so the look-ups face data that validation would refuse, such as the
// empty slot. Several rows compete for each answer, and the order of categories and then of rows
// decides.
TEST_F(DialogueTableTest, LookUpsTakeTheFirstMatchInCategoryOrder) {
    DialogueTable table;
    auto eventFive = Unit(5, Dialogue::Code::OpenForest);
    auto staffFive = Unit(5);
    auto firstNone = Unit(403001);
    auto laterForest = Unit(9, Dialogue::Code::OpenForest);
    // The empty slot comes first, so each look-up has to step over it. StaffStory appears twice to
    // show which of the two groups is used.
    table.categoryDataList = {Group(Category::Event, {nullptr, eventFive, laterForest}),
                              Group(Category::StaffStory, {staffFive, firstNone}),
                              Group(Category::StaffStory, {Unit(6)})};

    EXPECT_EQ(table.GetUnit(5), eventFive);
    EXPECT_EQ(table.GetUnit(403001), firstNone);
    // Both eventFive and laterForest carry this code; the earlier row wins.
    EXPECT_EQ(table.GetUnit(Dialogue::Code::OpenForest), eventFive);
    // None is searched like any other code. The two event rows carry OpenForest, so the first None
    // is staffFive, ahead of firstNone.
    EXPECT_EQ(table.GetUnit(Dialogue::Code::None), staffFive);
    EXPECT_EQ(table.GetUnit(404), nullptr);
    EXPECT_EQ(table.GetUnit(Dialogue::Code::Intro), nullptr);

    ASSERT_NE(table.GetCategoryData(Category::StaffStory), nullptr);
    // Comparing addresses shows that the pointer leads into the table's own list and is no copy,
    // so it must not be kept across a change to categoryDataList that moves the elements.
    EXPECT_EQ(table.GetCategoryData(Category::StaffStory), &table.categoryDataList[1]);
    ASSERT_NE(table.GetList(Category::StaffStory), nullptr);
    // Two and not three: the later StaffStory group with id 6 is not merged into the first one.
    EXPECT_EQ(table.GetList(Category::StaffStory)->size(), 2u);
    EXPECT_EQ(table.GetCategoryData(Category::VisitorStory), nullptr);
    EXPECT_EQ(table.GetList(Category::VisitorStory), nullptr);

    // The table is const, so the look-ups must not change it, and with no categories each of them
    // answers null.
    const DialogueTable empty;
    EXPECT_EQ(empty.GetUnit(1), nullptr);
    EXPECT_EQ(empty.GetUnit(Dialogue::Code::None), nullptr);
    EXPECT_EQ(empty.GetList(Category::Event), nullptr);
}

// The whole text is compared, so renaming a key, changing the order of fields or writing an enum
// as a name instead of a number breaks the test, just as it would break existing content files.
TEST_F(DialogueTableTest, RowJsonLayout) {
    DialogueTableUnit unit;
    unit.id = 3;
    unit.code = Dialogue::Code::AppearThief;
    Dialogue::Phase phase;
    // Shares its name with the dialogue code above but belongs to another enum: the expected text
    // has 3 for the code and 202 for the view type.
    phase.view.type = Dialogue::ViewType::AppearThief;
    phase.view.spriteReference = "dialogue/event/thief";
    // These fractions are exact in binary, so they are written as 2.0 and 1.5 without rounding
    // digits; a value such as 0.1 could make the expected text depend on float formatting.
    phase.view.imageSize = {2.0f, 1.5f};
    phase.background = {Dialogue::BackgroundType::Basic, true, {0.0f, 0.0f, 0.0f, 0.5f}};
    phase.dialog.type = Dialogue::DialogType::Basic;
    phase.dialog.position = Dialogue::DialogPosition::Middle;
    phase.dialog.clickable = true;
    phase.dialog.character = "character/guide/rosie";
    phase.dialog.localContents = {LocalizationData(LocalizationTable::Dialogue, "Dialogue/Event/3/1")};
    phase.button = {true, false};
    unit.flow = {phase};
    EXPECT_EQ(engine::Json::ToJson(unit),
              R"({"id":3,"code":3,"flow":[{"view":{"type":202,"spriteReference":"dialogue/event/thief",)"
              R"("imageSize":{"x":2.0,"y":1.5}},"background":{"type":1,"clickable":true,)"
              R"("backGroundColor":{"r":0.0,"g":0.0,"b":0.0,"a":0.5}},"dialog":{"type":1,"position":1,)"
              R"("clickable":true,"character":"character/guide/rosie",)"
              R"("localContents":[{"table":4,"key":"Dialogue/Event/3/1"}]},)"
              R"("button":{"isNextButtonOn":true,"isSkipButtonOn":false}}]})");

    DialogueTable table;
    // An empty slot is written as null and not left out, so the rows behind it would keep their
    // positions.
    table.categoryDataList = {Group(Category::Event, {nullptr})};
    EXPECT_EQ(engine::Json::ToJson(table), R"({"categoryDataList":[{"category":1,"list":[null]}]})");
}

// What the shipped dialogues must give the players: every game moment plays once, every staff and visitor story
// finds its dialogue, and every phase can be left by a touch and shows at least one line.
TEST_F(DialogueTableTest, ShippedDialoguesLoadAndValidate) {
    DialogueTable table;
    ASSERT_TRUE(table.LoadTable());
    EXPECT_TRUE(table.Initialize());
    EXPECT_TRUE(logLines.empty());

    // The order of the categories is part of the data's meaning, because look-ups without a
    // category take the first match across them.
    const std::vector<Category> order{Category::Event, Category::VisitorStory, Category::StaffStory};
    ASSERT_EQ(table.categoryDataList.size(), order.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        EXPECT_EQ(table.categoryDataList[i].category, order[i]);

    const auto* events = table.GetList(Category::Event);
    ASSERT_NE(events, nullptr);
    std::set<Dialogue::Code> codes;
    for (const auto& unit : *events) {
        ASSERT_NE(unit, nullptr);
        EXPECT_NE(unit->code, Dialogue::Code::None);
        // For game moments the id repeats the number of the code, so looking up by either one
        // leads to the same row.
        EXPECT_EQ(unit->id, static_cast<std::int32_t>(unit->code));
        // insert reports false in its second member when the code was already in the set.
        EXPECT_TRUE(codes.insert(unit->code).second) << "code played twice: " << static_cast<int>(unit->code);
    }
    // Walks the codes as consecutive numbers from 1, so OpenDeliveryUI has to remain the highest.
    // A code added behind it is not checked until this bound is moved.
    for (int code = 1; code <= static_cast<int>(Dialogue::Code::OpenDeliveryUI); ++code) {
        SCOPED_TRACE(code);
        const auto unit = table.GetUnit(static_cast<Dialogue::Code>(code));
        ASSERT_NE(unit, nullptr);
        EXPECT_EQ(unit->id, code);
    }

    struct Stories {
        Category category;
        std::int32_t firstId;
    };
    // Story ids run on without gaps from the first one: the visitor row at index 2 must have id
    // 602003. Removing or swapping a row in the middle therefore fails.
    for (const Stories& stories : {Stories{Category::VisitorStory, 602001}, Stories{Category::StaffStory, 403001}}) {
        SCOPED_TRACE(static_cast<int>(stories.category));
        const auto* list = table.GetList(stories.category);
        ASSERT_NE(list, nullptr);
        EXPECT_FALSE(list->empty());
        for (std::size_t i = 0; i < list->size(); ++i) {
            ASSERT_NE((*list)[i], nullptr);
            EXPECT_EQ((*list)[i]->id, stories.firstId + static_cast<std::int32_t>(i));
            EXPECT_EQ((*list)[i]->code, Dialogue::Code::None);
        }
    }

    for (const auto& data : table.categoryDataList) {
        for (const auto& unit : data.list) {
            SCOPED_TRACE(unit->id);
            ASSERT_FALSE(unit->flow.empty());
            for (const Dialogue::Phase& phase : unit->flow) {
                EXPECT_NE(phase.view.type, Dialogue::ViewType::None);
                EXPECT_EQ(phase.dialog.type, Dialogue::DialogType::Basic);
                EXPECT_FALSE(phase.dialog.localContents.empty());
                // A background counts only when it has a type: with type None its clickable flag
                // is ignored, and a phase with no clickable dialog and no next button would then
                // hold the player.
                const bool touchable =
                    phase.dialog.clickable || phase.button.isNextButtonOn ||
                    (phase.background.type != Dialogue::BackgroundType::None && phase.background.clickable);
                EXPECT_TRUE(touchable);
            }
        }
    }
}

// Every staff and visitor story names a dialogue of its own category.
TEST_F(DialogueTableTest, EveryShippedStoryFindsItsDialogue) {
    DialogueTable table;
    ASSERT_TRUE(table.LoadTable());
    struct Stories {
        const char* file;
        Category category;
    };
    for (const Stories& stories : {Stories{"tables/StaffStoryTable.json", Category::StaffStory},
                                   Stories{"tables/VisitorStoryTable.json", Category::VisitorStory}}) {
        SCOPED_TRACE(stories.file);
        std::ifstream in(engine::Paths::Content(stories.file), std::ios::binary);
        ASSERT_TRUE(in.good());
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        const engine::JsonResult<engine::JsonValue> parsed = engine::Json::Parse(text);
        ASSERT_TRUE(parsed.ok());
        // The file may be an object with a "list" member or the bare array itself. This is a
        // reference into parsed, which therefore has to live as long as the loop below.
        const engine::JsonValue& list = parsed.value.contains("list") ? parsed.value["list"] : parsed.value;
        ASSERT_TRUE(list.is_array());
        const auto* dialogues = table.GetList(stories.category);
        ASSERT_NE(dialogues, nullptr);
        // An extra dialogue that no story names makes the counts differ, whereas the loop below
        // looks from the stories' side and would still pass.
        EXPECT_EQ(dialogues->size(), list.size());
        for (const engine::JsonValue& row : list) {
            ASSERT_TRUE(row.is_object());
            // A row without the key yields 0, which cannot match because valid dialogue ids are
            // above 0.
            const std::int32_t dialogueId = row.value("dialogueID", 0);
            SCOPED_TRACE(dialogueId);
            bool found = false;
            // Searches this category's list rather than calling GetUnit with the id, which would
            // also accept a dialogue of another category.
            for (const auto& unit : *dialogues)
                found = found || (unit && unit->id == dialogueId);
            EXPECT_TRUE(found);
        }
    }
}

TEST_F(DialogueTableTest, ShippedDialogueLinesExistInEveryLocale) {
    DialogueTable table;
    ASSERT_TRUE(table.LoadTable());
    engine::Localization::Initialize();
    // Counts the checked lines so that the test cannot pass merely because the loops had nothing
    // to run over.
    std::size_t lines = 0;
    for (const auto& data : table.categoryDataList) {
        for (const auto& unit : data.list) {
            for (const Dialogue::Phase& phase : unit->flow) {
                for (const LocalizationData& line : phase.dialog.localContents) {
                    ++lines;
                    EXPECT_EQ(line.table, LocalizationTable::Dialogue) << line.key;
                    for (const std::string& locale : kDialogueLocales)
                        EXPECT_TRUE(engine::Localization::Has(TableName(line.table), line.key, locale))
                            << line.key << " in " << locale;
                }
            }
        }
    }
    EXPECT_GT(lines, 0u);
}

// ---- Banned words ----

TEST_F(DialogueTableTest, ContainsFindsAnyBannedWordInsideTheNickname) {
    BannedWordTable table;
    table.bannedWords = {"bad", "worse"};
    struct Case {
        const char* nickname;
        bool contains;
        bool exists;
    };
    // Contains looks for a banned word anywhere in the nickname, Exists compares the whole
    // nickname. "notbadatall" holds "bad" inside, so the first is true and the second false. Case
    // matters, so "Bad" passes, and "wors" passes because the whole word "worse" has to be
    // present.
    const std::vector<Case> cases{
        {"bad", true, true},   {"notbadatall", true, false}, {"worse", true, true},
        {"Bad", false, false}, {"BADGER", false, false},     {"good", false, false},
        {"", false, false},    {"wors", false, false},       {"badworse", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nickname);
        EXPECT_EQ(table.Contains(c.nickname), c.contains);
        EXPECT_EQ(table.Exists(c.nickname), c.exists);
    }

    BannedWordTable withEmpty;
    // The empty text is part of every text, so one blank entry makes Contains true for any
    // nickname, even a blank one. Exists stays false for "anyone", as no entry equals it.
    withEmpty.bannedWords = {"bad", ""};
    EXPECT_TRUE(withEmpty.Contains("anyone"));
    EXPECT_TRUE(withEmpty.Contains(""));
    EXPECT_FALSE(withEmpty.Exists("anyone"));

    const BannedWordTable none;
    EXPECT_FALSE(none.Contains("anyone"));
    EXPECT_FALSE(none.Exists(""));
}

TEST_F(DialogueTableTest, ShippedBannedWordsLoadInFileOrder) {
    BannedWordTable table;
    ASSERT_TRUE(table.LoadTable());
    EXPECT_TRUE(table.Initialize());
    EXPECT_FALSE(table.GetLastLoadedTime().empty());
    ASSERT_FALSE(table.bannedWords.empty());
    std::set<std::string> seen;
    for (const std::string& word : table.bannedWords) {
        EXPECT_FALSE(word.empty()) << "an empty banned word refuses every nickname";
        EXPECT_TRUE(seen.insert(word).second) << word;
    }
    // Each of these must be refused by the shipped list, in several scripts.
    for (const char* nickname : {"admin", "운영자", "管理员", "씨발"})
        EXPECT_TRUE(table.Contains(nickname)) << nickname;
    // Because matching works inside words, a short entry added to the list can refuse an ordinary
    // name. These names must stay usable.
    for (const char* nickname : {"Daisy", "꽃집주인", "Bunga Matahari", "小花店", "Cassandra", "시발점"})
        EXPECT_FALSE(table.Contains(nickname)) << nickname;
}

TEST_F(DialogueTableTest, WordFileImport) {
    // Declared before the loop so that the relative path of each table resolves in the scratch
    // folder until the test ends.
    ScratchContent content;
    struct Case {
        const char* name;
        const char* file; // null: no file
        bool loaded;
        std::vector<std::string> words;
        // Part of the expected log line; null when the case makes no demand on the log.
        const char* logged;
    };
    // A successful load replaces the words, even by none at all, while a failed one leaves the old
    // words untouched. The log tells the failures apart: a missing file is reported by
    // LoadJsonText, bad syntax or a wrong type by LoadBannedWordTable.
    const std::vector<Case> cases{
        {"words in file order", R"([{"word":"zeta"},{"word":"alpha"}])", true, {"zeta", "alpha"}, nullptr},
        {"an empty array clears the words", "[]", true, {}, nullptr},
        {"a missing file keeps the words", nullptr, false, {"kept"}, "BannedWordTable::LoadJsonText"},
        {"malformed text keeps the words", R"([{"word":)", false, {"kept"}, "BannedWordTable::LoadBannedWordTable"},
        {"a word of the wrong type keeps the words",
         R"([{"word":7}])",
         false,
         {"kept"},
         "BannedWordTable::LoadBannedWordTable"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        logLines.clear();
        // The distance from the first element is the case's index, since c refers into the vector.
        // A file name of its own keeps the third case, which expects no file, from reading what an
        // earlier one wrote.
        const std::string path = std::string("tables/words-") + std::to_string(&c - cases.data()) + ".json";
        if (c.file)
            content.Write(path, c.file);
        BannedWordTable table;
        table.pathWords = path;
        // A starting word makes it visible whether the load replaced the list or left it alone.
        table.bannedWords = {"kept"};
        EXPECT_EQ(table.LoadBannedWordTable(), c.loaded);
        EXPECT_EQ(table.bannedWords, c.words);
        if (c.logged) {
            EXPECT_TRUE(Logged(c.logged));
        }
    }
}

// ---- User icons ----

TEST_F(DialogueTableTest, GetIconInsideAndOutsideTheList) {
    UserIconTable table;
    table.list = {"icon/user/a", "icon/user/b"};
    struct Case {
        int index;
        std::string icon;
    };
    // With two icons the valid indexes are 0 and 1. The others sit just outside on both sides: 2
    // equals the size, -1 lies below the start.
    const std::vector<Case> cases{{0, "icon/user/a"}, {1, "icon/user/b"}, {2, ""}, {-1, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        logLines.clear();
        EXPECT_EQ(table.GetIcon(c.index), c.icon);
        if (c.icon.empty()) {
            ASSERT_EQ(logLines.size(), 1u);
            EXPECT_EQ(logLines[0], "error: UserIconTable::GetIcon - 잘못된 인덱스. index=" + std::to_string(c.index));
        } else {
            EXPECT_TRUE(logLines.empty());
        }
    }
    // Index 0 is already outside an empty table and gives the same blank answer.
    EXPECT_EQ(UserIconTable().GetIcon(0), "");
}

TEST_F(DialogueTableTest, ShippedUserIconsAndTheirNames) {
    UserIconTable table;
    ASSERT_TRUE(table.LoadTable());
    EXPECT_TRUE(table.Initialize());
    ASSERT_FALSE(table.GetList().empty());
    engine::Localization::Initialize();
    std::set<std::string> seen;
    for (std::size_t i = 0; i < table.GetList().size(); ++i) {
        const std::string& icon = table.GetList()[i];
        // Searching backwards from position 0 can match at the start only, so a result of 0 means
        // the path has this prefix.
        EXPECT_EQ(icon.rfind("icon/user/", 0), 0u) << icon;
        EXPECT_TRUE(seen.insert(icon).second) << icon;
        // Names count from 1 and the list from 0: the icon at index 0 needs "UserIcon/1/Name".
        // Inserting an icon in the middle therefore shifts the names of those behind it.
        const std::string key = "UserIcon/" + std::to_string(i + 1) + "/Name";
        for (const std::string& locale : kDialogueLocales)
            EXPECT_TRUE(engine::Localization::Has("Model", key, locale)) << key << " in " << locale;
    }
}

// ---- Application constants ----

TEST_F(DialogueTableTest, ApplicationConstants) {
    EXPECT_EQ(AppDefines::SCENE_LOGIN, "LoginScene");
    EXPECT_EQ(AppDefines::SCENE_DOWNLOAD, "DownloadScene");
    EXPECT_EQ(AppDefines::SCENE_PLAY, "PlayScene");
    EXPECT_FLOAT_EQ(AppDefines::CAMERA_FIT_HORIZONTAL, 10.0f);
    EXPECT_FLOAT_EQ(AppDefines::CAMERA_FIT_VERTICAL, 20.0f);

    using Tag = AppDefines::TagCode;
    // Each single tag is its own bit, so tags can be combined. All has the lower 31 bits set, the
    // largest value a signed 32-bit number holds.
    const std::vector<std::pair<Tag, std::int32_t>> values{{Tag::None, 0},        {Tag::Visitor, 1},  {Tag::Staff, 2},
                                                           {Tag::DropItem, 4},    {Tag::Facility, 8}, {Tag::Animal, 16},
                                                           {Tag::All, 2147483647}};
    for (const auto& [tag, value] : values) {
        SCOPED_TRACE(value);
        EXPECT_EQ(static_cast<std::int32_t>(tag), value);
        // All shares a bit with each tag except None, whose value 0 has no bit to share.
        EXPECT_EQ(AppDefines::HasAny(Tag::All, tag), tag != Tag::None);
    }
    const Tag people = Tag::Visitor | Tag::Staff;
    EXPECT_TRUE(AppDefines::HasAny(people, Tag::Staff));
    // Visitor and Staff give 3, Animal and Facility give 24; 3 & 24 is 0, so they have nothing in
    // common.
    EXPECT_FALSE(AppDefines::HasAny(people, Tag::Animal | Tag::Facility));
    EXPECT_EQ(people & Tag::Visitor, Tag::Visitor);
}

} // namespace
