/*
 * Checks that the localised texts the shipped tables refer to exist in all locales, and that the
 * Korean and Chinese ones are really written in their own script. CollectReferences walks the
 * parsed tables and gathers pairs of table name and key, using TableName to turn the stored number
 * into the name Localization expects. The test then asks for each pair in each locale, and selects
 * Korean and Chinese in turn to fetch the texts that HasLatinLetters and HasScript judge.
 */
#include "engine/EngineTestFixture.h"

#include "engine/core/Paths.h"
#include "engine/json/Json.h"
#include "engine/localization/Localization.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Numbers outside 1 to 4 give null, including the 0 of an unset reference, and CollectReferences
// relies on that to tell them apart.
const char* TableName(int table) {
    switch (table) {
    case 1:
        return "System";
    case 2:
        return "Model";
    case 3:
        return "UI";
    case 4:
        return "Dialogue";
    }
    return nullptr;
}

// Every {"table": T, "key": K} object anywhere in a value: the shape of a localised text reference.
void CollectReferences(const engine::JsonValue& value, const std::string& file,
                       std::set<std::pair<std::string, std::string>>& out, std::vector<std::string>& bad) {
    if (value.is_object()) {
        auto table = value.find("table");
        auto key = value.find("key");
        // The object must have exactly these two members, so a larger record that happens to
        // contain table and key is searched like any other. Table 2 with the key Staff/401001/Name
        // gives the pair Model and that key. Table 0 with an empty key is skipped, while table 2
        // with an empty key, or table 0 with a key, is reported as bad.
        if (value.size() == 2 && table != value.end() && key != value.end() && table->is_number_integer() &&
            key->is_string()) {
            const char* name = TableName(table->get<int>());
            const std::string k = key->get<std::string>();
            if (!name || k.empty()) {
                // An unset reference (table 0 or an empty key) is allowed only as a whole: both empty.
                if (table->get<int>() != 0 || !k.empty())
                    bad.push_back(file + ": " + value.dump());
            } else {
                out.emplace(name, k);
            }
            return;
        }
        for (const auto& [k, v] : value.items())
            CollectReferences(v, file, out, bad);
    } else if (value.is_array()) {
        for (const auto& v : value)
            CollectReferences(v, file, out, bad);
    }
}

// Decodes UTF-8 code points (the texts are shipped as valid UTF-8).
std::vector<char32_t> CodePoints(const std::string& text) {
    std::vector<char32_t> out;
    for (size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        // The top bits of the first byte give the length of the sequence. For the bytes EA B0 80,
        // EA shifted right by 4 is 14, so n is 3; the bits A, 30 and 0 (hexadecimal) then combine
        // to AC00, the first Hangul syllable.
        int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4;
        char32_t cp = n == 1 ? c : n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
        // The second condition keeps a sequence cut off at the end of the text from reading past
        // it.
        for (int k = 1; k < n && i + k < text.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        out.push_back(cp);
        i += n;
    }
    return out;
}

bool HasLatinLetters(const std::string& text) {
    // Placeholders and tags are not words.
    bool inBrace = false, inTag = false;
    // A text such as {count} has no letters outside its braces and gives false, while HP {count}
    // gives true at the H.
    for (char c : text) {
        if (c == '{')
            inBrace = true;
        else if (c == '}')
            inBrace = false;
        else if (c == '<')
            inTag = true;
        else if (c == '>')
            inTag = false;
        else if (!inBrace && !inTag && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')))
            return true;
    }
    return false;
}

// Both ends of the range belong to it, and one matching character is enough.
bool HasScript(const std::string& text, char32_t from, char32_t to) {
    for (char32_t cp : CodePoints(text))
        if (cp >= from && cp <= to)
            return true;
    return false;
}

class ShippedTextsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The look-ups in the test need the string tables, so they are set up before the body
        // runs.
        engine::Localization::Initialize();
    }
};

TEST_F(ShippedTextsTest, EveryReferencedTextIsWrittenInEveryLocale) {
    // A set, so a text used by many rows is checked once.
    std::set<std::pair<std::string, std::string>> references;
    std::vector<std::string> bad;
    const fs::path folder = fs::path(engine::Paths::ContentDir()) / "tables";
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() != ".json")
            continue;
        std::ifstream in(entry.path());
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        auto parsed = engine::Json::Parse(text);
        ASSERT_TRUE(parsed.ok()) << entry.path();
        CollectReferences(parsed.value, entry.path().filename().string(), references, bad);
    }
    // The message is built only when the expectation fails, so front() is not called on an empty
    // list. The same holds for the two expectations at the end.
    EXPECT_TRUE(bad.empty()) << bad.front();
    // Guards against a collector that finds next to nothing, which would let the rest pass
    // unnoticed.
    ASSERT_GT(references.size(), 100u);

    std::vector<std::string> missing, notTranslated;
    for (const auto& [table, key] : references) {
        for (const auto& locale : engine::Localization::Locales()) {
            if (!engine::Localization::Has(table, key, locale.code)) {
                missing.push_back(std::string(locale.code) + " " + table + "/" + key);
                continue;
            }
        }
        // A Korean or Chinese text written in Latin letters only is an English stand-in.
        ASSERT_TRUE(engine::Localization::SetSelectedLocale("ko"));
        // The text comes from the selected locale, so the selection has to be made before each
        // fetch.
        const std::string ko = engine::Localization::GetLocalizedString(table, key);
        ASSERT_TRUE(engine::Localization::SetSelectedLocale("zh-Hans"));
        const std::string zh = engine::Localization::GetLocalizedString(table, key);
        // The range holds the Hangul syllables, and the one used for Chinese holds the common CJK
        // ideographs. A text mixing Latin and native script passes, and so does one with digits
        // alone, since it has no Latin letters.
        if (HasLatinLetters(ko) && !HasScript(ko, 0xAC00, 0xD7A3))
            notTranslated.push_back("ko " + table + "/" + key + " = " + ko);
        if (HasLatinLetters(zh) && !HasScript(zh, 0x4E00, 0x9FFF))
            notTranslated.push_back("zh-Hans " + table + "/" + key + " = " + zh);
    }
    EXPECT_TRUE(missing.empty()) << missing.size() << " missing, first: " << missing.front();
    EXPECT_TRUE(notTranslated.empty()) << notTranslated.size() << " not translated, first: " << notTranslated.front();
}

} // namespace
