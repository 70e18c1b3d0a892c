/*
 * Loads string tables from JSON files into memory and answers text look-ups from there. Locales
 * and tables are addressed by their position in two fixed arrays, and names are turned into
 * positions at the public entry points. Loading fills a private set of tables first and then swaps
 * it into the shared state under the lock, so readers see either the old set or the new one.
 * Look-ups hand out copies, which stay valid after a reload. The shared state is created on first
 * use, starts with the system's locale selected, and registers its own reset at that moment.
 */
#include "engine/localization/Localization.h"

#include "engine/events/ProcessReset.h"
#include "engine/log/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <optional>

namespace engine {
namespace {

// An entry's position is its index in AllTables and in LocalizationState::selected, so reordering
// changes what a stored index means, and kEnglish must keep pointing at "en". The code is also the
// folder name on disk.
constexpr std::array<LocaleInfo, 4> kLocales{{
    {"en", "English"},
    {"ko", "한국어"},
    {"id-ID", "Bahasa Indonesia"},
    {"zh-Hans", "简体中文"},
}};

// Each name is also a file name (`UI.json`) and the name of the optional folder holding further
// parts of that table.
constexpr std::array<std::string_view, 4> kTables{"System", "Model", "UI", "Dialogue"};

constexpr std::size_t kEnglish = 0;

using Table = std::map<std::string, std::string, std::less<>>;
using LocaleTables = std::array<Table, kTables.size()>;
using AllTables = std::array<LocaleTables, kLocales.size()>;

// The match is exact and case-sensitive: "id" or "KO" finds nothing, so system language values go
// through LocaleForSystemLanguage first.
std::optional<std::size_t> LocaleIndex(std::string_view code) {
    for (std::size_t i = 0; i < kLocales.size(); ++i) {
        if (kLocales[i].code == code)
            return i;
    }
    return std::nullopt;
}

std::size_t SystemLocaleIndex() {
    return LocaleIndex(Localization::SystemLocale()).value_or(kEnglish);
}

// Initialize may run on a loading thread while the frame loop looks texts up, hence the lock. Nothing that can call
// back into this class (logging, handlers) runs while it is held.
struct LocalizationState {
    std::mutex mutex;
    AllTables tables;
    // A valid index from the start, so look-ups made before Initialize work and return the entry
    // key.
    std::size_t selected = SystemLocaleIndex();
    // Atomic because IsInitialized reads it without taking the mutex.
    std::atomic<bool> initialized = false;
};

std::optional<std::size_t> TableIndex(std::string_view table) {
    for (std::size_t i = 0; i < kTables.size(); ++i) {
        if (kTables[i] == table)
            return i;
    }
    return std::nullopt;
}

LocalizationState& State() {
    static LocalizationState state;
    // The static initialiser makes the registration happen once, on the first call, however often
    // State() is used afterwards.
    static const int resetId = ProcessReset::Register([] { Localization::Reset(); });
    (void)resetId;
    return state;
}

// Only `text` is lowered, so `prefix` must be given in lower case. "ZH_CN.UTF-8" matches "zh_cn",
// but '_' and '-' stay different, which is why callers test both spellings.
bool StartsWith(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i])
            return false;
    }
    return true;
}

enum class LoadOutcome { Loaded, Missing, Failed };

// Reads one table file into `table`; on any fault the table is left empty and the fault is logged with the path.
LoadOutcome LoadTable(const std::filesystem::path& path, Table& table) {
    // With an error_code, exists() reports a file system error as false instead of throwing, so
    // such a path counts as missing.
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        Log::Warning("Localization: missing string table " + path.string() + "; it stays empty");
        return LoadOutcome::Missing;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("Localization: cannot open string table " + path.string() + "; it stays empty");
        return LoadOutcome::Failed;
    }
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // Without exceptions, a syntax error comes back as a discarded value, which the next test
    // catches.
    nlohmann::json json = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (json.is_discarded()) {
        Log::Error("Localization: malformed JSON in " + path.string() + "; the table stays empty");
        return LoadOutcome::Failed;
    }
    if (!json.is_object()) {
        Log::Error("Localization: " + path.string() + " is not an object of entry texts; the table stays empty");
        return LoadOutcome::Failed;
    }
    // Entries are gathered aside and moved over at the end, so a non-text entry halfway through
    // the file does not leave the earlier ones in `table`.
    Table loaded;
    for (const auto& [key, value] : json.items()) {
        if (!value.is_string()) {
            Log::Error("Localization: entry \"" + key + "\" in " + path.string() +
                       " is not a text; the table stays empty");
            return LoadOutcome::Failed;
        }
        loaded.emplace(key, value.get<std::string>());
    }
    table = std::move(loaded);
    return LoadOutcome::Loaded;
}

// Content of one table may also be split into the files of a folder named after it (`UI/store.json`, ...), so each
// part of the game keeps its own texts; the files are merged in name order and a key given twice keeps its first text.
bool MergeFragments(const std::filesystem::path& folder, Table& table) {
    std::error_code ec;
    // The folder is optional: its absence counts as success and does not make Initialize report an
    // incomplete load.
    if (!std::filesystem::is_directory(folder, ec))
        return true;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.path().extension() == ".json")
            files.push_back(entry.path());
    // Directory iteration has no specified order; without sorting, which duplicate comes first
    // could differ between machines.
    std::sort(files.begin(), files.end());
    bool clean = true;
    for (const auto& file : files) {
        Table part;
        // A part that cannot be loaded is skipped and reported through the result, while the
        // remaining parts are still merged.
        if (LoadTable(file, part) != LoadOutcome::Loaded) {
            clean = false;
            continue;
        }
        for (auto& [key, text] : part) {
            // emplace leaves an existing key alone. Initialize loads the main file first, so a key
            // in both `UI.json` and `UI/store.json` keeps the text from `UI.json`.
            if (!table.emplace(key, std::move(text)).second) {
                Log::Error("Localization: entry \"" + key + "\" in " + file.string() +
                           " is given twice; the first text is kept");
                clean = false;
            }
        }
    }
    return clean;
}

} // namespace

Event<const std::string&> Localization::OnSelectedLocaleChanged;

std::span<const LocaleInfo> Localization::Locales() {
    return kLocales;
}

bool Localization::IsKnownLocale(std::string_view code) {
    return LocaleIndex(code).has_value();
}

std::span<const std::string_view> Localization::Tables() {
    return kTables;
}

bool Localization::Initialize(const std::string& contentDir) {
    LocalizationState& state = State();
    const std::filesystem::path root = std::filesystem::path(contentDir) / "localization";
    // Files are read and faults logged without the lock, so look-ups continue on the old tables
    // meanwhile.
    AllTables loaded;
    bool complete = true;
    for (std::size_t locale = 0; locale < kLocales.size(); ++locale) {
        for (std::size_t table = 0; table < kTables.size(); ++table) {
            const auto dir = root / kLocales[locale].code;
            const std::string name(kTables[table]);
            if (LoadTable(dir / (name + ".json"), loaded[locale][table]) != LoadOutcome::Loaded)
                complete = false;
            // Runs even when the main file failed to load, so a table can be filled from its
            // folder alone; the result is still false then.
            if (!MergeFragments(dir / name, loaded[locale][table]))
                complete = false;
        }
    }
    {
        std::lock_guard lock(state.mutex);
        state.tables = std::move(loaded);
    }
    // Set after the tables are in place, so a thread that sees true also finds them loaded.
    state.initialized = true;
    return complete;
}

bool Localization::IsInitialized() {
    return State().initialized;
}

std::string Localization::SelectedLocale() {
    LocalizationState& state = State();
    std::lock_guard lock(state.mutex);
    return std::string(kLocales[state.selected].code);
}

bool Localization::SetSelectedLocale(std::string_view code) {
    auto index = LocaleIndex(code);
    if (!index) {
        Log::Warning("Localization: unknown locale \"" + std::string(code) + "\"; the selection is unchanged");
        return false;
    }
    LocalizationState& state = State();
    {
        std::lock_guard lock(state.mutex);
        // Choosing the current locale again succeeds without raising the event.
        if (state.selected == *index)
            return true;
        state.selected = *index;
    }
    // The lock is released by now, because std::mutex is not recursive and a handler will
    // typically look texts up again. Such a look-up already uses the new selection.
    OnSelectedLocaleChanged.Invoke(std::string(code));
    return true;
}

std::string Localization::SystemLocale() {
    // An empty variable counts as unset, but the first non-empty one decides even if it is not
    // recognised: LC_ALL=C gives English although LANG may be ko_KR.UTF-8.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const char* value = std::getenv(name); value && *value)
            return LocaleForSystemLanguage(value);
    }
    return std::string(kLocales[kEnglish].code);
}

// Tests prefixes, so territory and encoding may follow: "id_ID.UTF-8" gives "id-ID". "zh_TW.UTF-8"
// matches nothing and gives "en", while "zh-Hans-HK" is accepted for its script tag, which is
// matched case-sensitively.
std::string Localization::LocaleForSystemLanguage(std::string_view language) {
    if (StartsWith(language, "ko"))
        return "ko";
    if (StartsWith(language, "id"))
        return "id-ID";
    // Only simplified Chinese ships; Taiwan and Hong Kong read traditional script and get English instead.
    if (StartsWith(language, "zh_cn") || StartsWith(language, "zh-cn") || StartsWith(language, "zh_sg") ||
        StartsWith(language, "zh-sg") || language.find("Hans") != std::string_view::npos)
        return "zh-Hans";
    return std::string(kLocales[kEnglish].code);
}

std::string Localization::GetLocalizedString(std::string_view table, std::string_view entry) {
    auto tableIndex = TableIndex(table);
    if (!tableIndex)
        return std::string(entry);
    LocalizationState& state = State();
    std::lock_guard lock(state.mutex);
    // The selection is read under the same lock as the tables. With English selected, the second
    // pass merely repeats the first.
    for (std::size_t locale : {state.selected, kEnglish}) {
        const Table& texts = state.tables[locale][*tableIndex];
        // An empty text counts as untranslated, so an entry that is "" in Korean falls through to
        // the English one.
        if (auto it = texts.find(entry); it != texts.end() && !it->second.empty())
            return it->second;
    }
    return std::string(entry);
}

// Looks at the given locale alone, without the English fallback, so it can reveal gaps that
// GetLocalizedString covers up.
bool Localization::Has(std::string_view table, std::string_view entry, std::string_view locale) {
    auto tableIndex = TableIndex(table);
    auto localeIndex = LocaleIndex(locale);
    if (!tableIndex || !localeIndex)
        return false;
    LocalizationState& state = State();
    std::lock_guard lock(state.mutex);
    const Table& texts = state.tables[*localeIndex][*tableIndex];
    auto it = texts.find(entry);
    return it != texts.end() && !it->second.empty();
}

std::vector<std::string> Localization::Entries(std::string_view table, std::string_view locale) {
    std::vector<std::string> keys;
    auto tableIndex = TableIndex(table);
    auto localeIndex = LocaleIndex(locale);
    if (!tableIndex || !localeIndex)
        return keys;
    LocalizationState& state = State();
    std::lock_guard lock(state.mutex);
    // The map's order makes the keys sorted. Keys with an empty text are included, although Has
    // returns false for them.
    for (const auto& [key, text] : state.tables[*localeIndex][*tableIndex])
        keys.push_back(key);
    return keys;
}

void Localization::Reset() {
    LocalizationState& state = State();
    // Worked out before locking, as it reads the environment and needs none of the shared state.
    const std::size_t system = SystemLocaleIndex();
    {
        std::lock_guard lock(state.mutex);
        state.tables = AllTables{};
        state.selected = system;
    }
    state.initialized = false;
    // Handlers are dropped without being told of the change, even if the selection moved back to
    // the system's locale.
    OnSelectedLocaleChanged.Clear();
}

} // namespace engine
