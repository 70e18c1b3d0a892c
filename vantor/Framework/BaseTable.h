#pragma once

#include "engine/json/Json.h"

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace Vantor::Framework {

// Base of every static table and of most row types: a validation hook, loading from a JSON file of the content, and
// small parsers for values authored as text.
class BaseTable {
public:
    BaseTable();
    virtual ~BaseTable() = default;
    BaseTable(const BaseTable&) = default;
    BaseTable(BaseTable&&) = default;
    BaseTable& operator=(const BaseTable&) = default;
    BaseTable& operator=(BaseTable&&) = default;

    // Validates the table's content; the base has nothing to check.
    virtual bool Initialize() { return true; }
    // Loads the rows from the table's own JSON file; the base has none.
    virtual bool LoadTable() { return false; }

    bool IsJsonLoadable() const { return loadJson; }
    // "yyyy-MM-dd HH:mm" in local time; empty while the table has never been loaded from JSON.
    const std::string& LastLoadedTime() const { return lastLoadedTime; }
    const std::string& GetLastLoadedTime() const { return lastLoadedTime; }
    bool IsReady() const { return _isReady; }

    // The class name the table's log lines begin with, e.g. "AreaTable".
    virtual std::string TypeName() const;

    // The text of the file at `path` in the content folder, wrapped as an object whose one field "list" holds it, so
    // that a file holding a bare array can be read into a record with a `list` field. Empty (and logged) when the
    // file cannot be read.
    std::string LoadJsonText(const std::string& path, bool updateTime);
    // `{ "<arrayKey>": <strArray>}`.
    static std::string MakeJasonArrayFromat(std::string_view arrayKey, std::string_view strArray);
    // "[1,2,3]" gives 1, 2, 3. None for the empty text, and none (logged) when a piece is not a 32-bit integer.
    std::optional<std::vector<int>> ConvertStringToIntArray(std::string_view str) const;
    // "[a,b]" gives "a", "b"; none for the empty text.
    std::optional<std::vector<std::string>> ConvertJsonToStringArray(std::string_view str) const;
    // (true, -1) when every number is unique; otherwise (false, the position of the first repeat), logged.
    std::pair<bool, int> CheckDuplicateCount(const std::vector<int>& numbers) const;
    // The serialised properties of the base that editing tools leave out of a table's own columns.
    static bool IsTableObjectProperty(std::string_view name);

    // content/tables/<name>.json.
    static std::string ContentTablePath(std::string_view name);

    // Reads content/tables/<name>.json strictly into `table` (a record declared with ENGINE_RECORD): an object with
    // the table's fields, or a bare array, which becomes the field `list`. Any problem (a missing or malformed file,
    // a field of the wrong type) is logged with the file and the key, leaves the table as it was, and gives false.
    // The base's own settings (loadJson, pathJson) are kept; the load time is stamped.
    template <class Table> static bool LoadContentTable(Table& table, std::string_view name) {
        static_assert(std::is_base_of_v<BaseTable, Table>, "a content table derives from BaseTable");
        static_assert(engine::JsonRecordType<Table>, "a content table declares its fields with ENGINE_RECORD");
        BaseTable& base = table;
        const std::string path = ContentTablePath(name);
        std::string text;
        if (!base.ReadContentFile(path, text))
            return false;
        engine::JsonResult<Table> read = engine::Json::FromJson<Table>(text, engine::JsonMode::Strict);
        if (!read.ok()) {
            base.ReportLoadErrors(path, read.errors);
            return false;
        }
        const BaseTable kept = base;
        table = std::move(read.value);
        base = kept;
        base.StampLoadedTime();
        return true;
    }
    // The same, with the file named after the table's class.
    template <class Table> static bool LoadContentTable(Table& table) {
        return LoadContentTable(table, static_cast<const BaseTable&>(table).TypeName());
    }

protected:
    void SetReady(bool ready) { _isReady = ready; }

    bool loadJson = false;
    // Relative to the content folder.
    std::string pathJson;
    std::string lastLoadedTime;
    std::vector<char> stringTrims;
    std::vector<char> stringSeparators;

private:
    // The file's text with a leading byte-order mark removed and a bare array wrapped as the field "list".
    bool ReadContentFile(const std::string& path, std::string& text) const;
    void ReportLoadErrors(const std::string& path, const std::vector<std::string>& errors) const;
    void StampLoadedTime();
    // The text with the trim characters taken off both ends, cut at every separator.
    std::vector<std::string_view> SplitTrimmed(std::string_view str) const;

    bool _isReady = false;
};

} // namespace Vantor::Framework
