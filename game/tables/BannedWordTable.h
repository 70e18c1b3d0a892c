#pragma once

#include "engine/json/JsonRecord.h"
#include "vantor/Framework/BaseTable.h"

#include <string>
#include <string_view>
#include <vector>

// The words a nickname may not contain. They are imported from a word file (a JSON array of objects with the key
// "word"), which is also the table's content file.
class BannedWordTable : public Vantor::Framework::BaseTable {
public:
    struct WordUnit {
        std::string word;

        ENGINE_RECORD(WordUnit, word)
    };

    // The word file as read through the array wrapping of LoadJsonText.
    struct JsonData {
        std::vector<WordUnit> list;

        ENGINE_RECORD(JsonData, list)
    };

    // The word file, relative to the content folder.
    std::string pathWords = "tables/BannedWordTable.json";
    std::vector<std::string> bannedWords;

    bool LoadTable() override { return LoadBannedWordTable(); }

    // True when `word` holds any banned word as a substring (case-sensitive, exact or after folding letters that look
    // alike, as the server compares), banned words tried in order.
    bool Contains(std::string_view word) const;
    // True when a banned word equals `word` exactly.
    bool Exists(std::string_view word) const;

    // Replaces the banned words by those of the word file at `pathWords`, in file order. A file that cannot be read
    // or does not hold the word list is logged and gives false, keeping the words held before.
    bool LoadBannedWordTable();

    ENGINE_RECORD(BannedWordTable, pathWords, bannedWords)
};
