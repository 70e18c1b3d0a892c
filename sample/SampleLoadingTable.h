#pragma once

#include "engine/json/JsonRecord.h"
#include "vantor/Framework/BaseTable.h"

#include <map>
#include <string>
#include <vector>

// A table loaded from a JSON file of the content: one text per language for each id.
class SampleLoadingTable : public Vantor::Framework::BaseTable {
public:
    struct Data {
        int id = 0;
        std::string korean;
        std::string english;
        std::string german;
        std::string japanese;

        ENGINE_RECORD(Data, id, korean, english, german, japanese)
    };

    struct JsonData {
        std::vector<Data> list;

        ENGINE_RECORD(JsonData, list)
    };

    SampleLoadingTable();

    // Reads the file at the table's path; rows without a Korean text are left out.
    bool LoadTable() override;
    // Keys the rows by id.
    bool Initialize() override;
    // The row of that id, or null after a warning.
    const Data* GetDataWithID(int id) const;

    std::string TypeName() const override { return "SampleLoadingTable"; }

    JsonData jsonDataList;

    void SetPath(std::string path) { pathJson = std::move(path); }

private:
    std::map<int, Data> _dicData;
};
