/*
 * Reads rows of text from a JSON file and serves them by id. LoadTable fills the row list and
 * Initialize builds the lookup map from it, so they must run in that order before a lookup can
 * find the rows.
 */
#include "sample/SampleLoadingTable.h"

#include "engine/json/Json.h"
#include "engine/log/Format.h"
#include "engine/log/Log.h"

SampleLoadingTable::SampleLoadingTable() {
    loadJson = true;
    pathJson = "sample/SampleLoadingTable.json";
}

bool SampleLoadingTable::LoadTable() {
    const std::string text = LoadJsonText(pathJson, true);
    JsonData parsed;
    if (!text.empty()) {
        engine::JsonResult<JsonData> read = engine::Json::FromJson<JsonData>(text);
        if (read.ok())
            parsed = std::move(read.value);
        else
            engine::Log::Error(engine::Format("{0}::{1}: the file does not read as rows. path={2}", TypeName(),
                                              "LoadTable", pathJson));
    }
    // Cleared even after a failed read, so the list ends up empty and does not keep rows of an
    // earlier load.
    jsonDataList.list.clear();
    for (Data& row : parsed.list)
        if (!row.korean.empty())
            jsonDataList.list.push_back(std::move(row));
    return true;
}

bool SampleLoadingTable::Initialize() {
    _dicData.clear();
    // When two rows share an id, the later one wins.
    for (const Data& row : jsonDataList.list)
        _dicData[row.id] = row;
    return true;
}

const SampleLoadingTable::Data* SampleLoadingTable::GetDataWithID(int id) const {
    const auto found = _dicData.find(id);
    if (found == _dicData.end()) {
        engine::Log::Warning(
            engine::Format("{0}::{1} - Can't find table data. id={2}", TypeName(), "GetDataWithID", id));
        return nullptr;
    }
    // Points into the map, so it must not be kept across another Initialize.
    return &found->second;
}
