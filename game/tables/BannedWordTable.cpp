/*
 * Loads the banned words from a JSON file and tests a text against them, either as a substring or
 * as an exact match. Both tests walk the list held in memory, so they find nothing while it is
 * empty. Loading parses the whole file into a temporary record first and then copies the words
 * over.
 */
#include "game/tables/BannedWordTable.h"

#include "engine/json/Json.h"
#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "engine/text/UnicodeText.h"

bool BannedWordTable::Contains(std::string_view word) const {
    // Compared by looks too, so that a banned word written with letters of another script is found.
    const std::string skeleton = engine::UnicodeText::Skeleton(word);
    for (const std::string& banned : bannedWords) {
        if (word.find(banned) != std::string_view::npos)
            return true;
        const std::string bannedSkeleton = engine::UnicodeText::Skeleton(banned);
        // An empty skeleton would be found at position 0 of any text, so such a word counts only
        // through the exact search above.
        if (!bannedSkeleton.empty() && skeleton.find(bannedSkeleton) != std::string::npos)
            return true;
    }
    return false;
}

bool BannedWordTable::Exists(std::string_view word) const {
    for (const std::string& banned : bannedWords)
        if (banned == word)
            return true;
    return false;
}

bool BannedWordTable::LoadBannedWordTable() {
    // The file is a bare array while JsonData is an object with a list, so the text has to come
    // through the array wrapping to parse.
    const std::string text = LoadJsonText(pathWords, true);
    if (text.empty())
        return false;
    const engine::JsonResult<JsonData> read = engine::Json::FromJson<JsonData>(text, engine::JsonMode::Strict);
    if (!read.ok()) {
        engine::Log::Error(engine::Format("{0}::{1}: the file does not hold a word list. path={2}", TypeName(),
                                          "LoadBannedWordTable", pathWords));
        return false;
    }
    // Clearing waits until both failure exits are passed, since an earlier clear would leave the
    // filter empty after a bad file.
    bannedWords.clear();
    for (const WordUnit& unit : read.value.list)
        bannedWords.push_back(unit.word);
    return true;
}
