/*
 * Moves the player's storages to and from the server as JSON documents by category, and loads a
 * visited friend's into separate copies. A save marks its categories pending in PlayerPrefs, and
 * one upload routine then sends them. A load first uploads what is pending, then reads the whole
 * answer before it replaces a storage. Uploads carry the last revision seen of each category, so
 * the server can refuse a stale one; at the next load its copy wins and the device's is kept
 * aside. Once the session is marked duplicated, saves are refused.
 */
#include "game/data/DBHandler.h"

#include "engine/json/Json.h"
#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/routine/Waits.h"
#include "game/data/storages/AsideCopy.h"
#include "vantor/Network/ServerResult.h"

#include <algorithm>
#include <type_traits>

namespace {

using Vantor::Network::APIConnector;
using Vantor::Network::ServerResult;
using StorageType = APIConnector::StorageType;

// An answer carries its result code as a plain integer, so the enum values are cast once here. A
// duplicated session and a stale revision get their own handling; other codes besides success
// count as a plain failure.
constexpr std::int32_t kSuccess = static_cast<std::int32_t>(ServerResult::SUCCESS);
constexpr std::int32_t kDuplicatedSession = static_cast<std::int32_t>(ServerResult::DUPLICATED_SESSION);
constexpr std::int32_t kStaleRevision = static_cast<std::int32_t>(ServerResult::STALE_REVISION);

// The order in which an element of a fetch answer is searched for its category: the server's numbering.
constexpr std::array<StorageType, 14> kFetchOrder{
    StorageType::Animal,   StorageType::AreaProduct,   StorageType::Consumables, StorageType::Contents,
    StorageType::Currency, StorageType::DeliveryOrder, StorageType::Facility,    StorageType::Preferences,
    StorageType::Staff,    StorageType::Store,         StorageType::User,        StorageType::Visitor,
    StorageType::World,    StorageType::Social,
};

// These names are the keys in a fetch answer and in the revision maps, so lookups, stored
// revisions and log lines must all get them from here.
std::string TypeName(StorageType type) {
    return APIConnector::StorageTypeName(type);
}

// The separator goes in before an entry once something has been written, so one type gives its
// bare name and an empty list gives an empty text.
std::string JoinNames(const std::vector<StorageType>& types) {
    std::string joined;
    for (StorageType type : types) {
        if (!joined.empty())
            joined += ", ";
        joined += TypeName(type);
    }
    return joined;
}

// The player's own storage of a category, handed to `f` as its own class; the world, facility and staff are always
// the player's, never a visited friend's copy. False for a value outside the fourteen.
template <class F> bool VisitPlayerStorage(StorageContainer& storages, StorageType type, F&& f) {
    // Each case calls `f` with a different class, which is why callers pass generic lambdas
    // returning bool. A new category needs a case here, or reading and uploading it would quietly
    // do nothing.
    switch (type) {
    case StorageType::Animal:
        return f(storages.Animal());
    case StorageType::AreaProduct:
        return f(storages.AreaProduct());
    case StorageType::Consumables:
        return f(storages.Consumables());
    case StorageType::Contents:
        return f(storages.Contents());
    case StorageType::Currency:
        return f(storages.Currency());
    case StorageType::DeliveryOrder:
        return f(storages.DeliveryOrder());
    case StorageType::Facility:
        return f(storages.PlayerFacility());
    case StorageType::Preferences:
        return f(storages.Preferences());
    case StorageType::Staff:
        return f(storages.PlayerStaff());
    case StorageType::Store:
        return f(storages.Store());
    case StorageType::User:
        return f(storages.User());
    case StorageType::Visitor:
        return f(storages.Visitor());
    case StorageType::World:
        return f(storages.PlayerWorld());
    case StorageType::Social:
        return f(storages.Social());
    }
    return false;
}

// Covers the four categories that have a host copy, the same four as IsHostType; the two lists
// must change together. For the rest `f` is not called and the result is false.
template <class F> bool VisitHostStorage(StorageContainer& storages, StorageType type, F&& f) {
    switch (type) {
    case StorageType::User:
        return f(storages.HostUser());
    case StorageType::World:
        return f(storages.HostWorld());
    case StorageType::Facility:
        return f(storages.HostFacility());
    case StorageType::Staff:
        return f(storages.HostStaff());
    default:
        return false;
    }
}

// Guards the host path before a document is read or applied, so a friend's answer cannot bring in
// a category such as Currency that has no host copy.
bool IsHostType(StorageType type) {
    return type == StorageType::User || type == StorageType::World || type == StorageType::Facility ||
           type == StorageType::Staff;
}

// Whether a document has the shape of the category's record, every value of the right kind. Read strictly, so a
// document the storage would only half take in is refused whole instead.
bool IsReadableRecord(StorageContainer& storages, StorageType type, const engine::JsonValue& document) {
    // The storage is visited just to learn its StorageData type; its contents are neither read nor
    // changed. The parsed record is thrown away, and a category outside the switch counts as
    // unreadable.
    return VisitPlayerStorage(storages, type, [&](auto& storage) {
        using Data = typename std::decay_t<decltype(storage)>::StorageData;
        return engine::Json::FromJsonValue<Data>(document, engine::JsonMode::Strict).ok();
    });
}

// A category's value in a fetch answer: null, an empty text, an empty array or an empty object is no document (none);
// a text holding the document's JSON serves like the document itself. False when it is no object at all.
bool ReadDocument(const engine::JsonValue& value, std::optional<engine::JsonValue>& document, bool inText = false) {
    // Cleared first, so a true result with an empty `document` reliably means "no document" and
    // not a value left from an earlier call.
    document.reset();
    if (value.is_null())
        return true;
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        if (text.empty())
            return true;
        // Text is unwrapped one level and no further. A string holding {"a":1} gives that object,
        // while a string whose content is itself a non-empty JSON string is refused, which also
        // bounds the recursion.
        if (inText)
            return false;
        engine::JsonResult<engine::JsonValue> parsed = engine::Json::Parse(text);
        if (parsed.failed)
            return false;
        return ReadDocument(parsed.value, document, true);
    }
    // An empty array passes as no document; one with elements is refused, since a record has to be
    // an object.
    if (value.is_array())
        return value.empty();
    if (value.is_object()) {
        if (!value.empty())
            document = value;
        return true;
    }
    // Numbers and booleans end here. They are an error rather than "no document", so a malformed
    // answer is not mistaken for an empty category.
    return false;
}

// The same for a category's document given as text.
bool ReadDocumentText(const std::string& text, std::optional<engine::JsonValue>& document) {
    document.reset();
    if (text.empty())
        return true;
    engine::JsonResult<engine::JsonValue> parsed = engine::Json::Parse(text);
    if (parsed.failed)
        return false;
    // inText stays false here, so the parsed text may itself be a JSON string and is still
    // unwrapped once. The text "{}" parses to an empty object and gives no document.
    return ReadDocument(parsed.value, document);
}

// No document becomes an empty text, which ReadDocumentText turns back into no document. The
// setters therefore get the same meaning that ReadFetchAnswer found.
std::string DocumentText(const std::optional<engine::JsonValue>& document) {
    return document ? engine::Json::ToJson(*document) : std::string();
}

// Keeps just the bits that belong to a listed category. Without this filter a stray bit in a
// caller's mask would stay pending for good, because no upload could ever confirm it.
std::int64_t KnownBits(const Vantor::Utility::LongBitFlags& mask) {
    std::int64_t bits = 0;
    for (const auto& info : StorageContainer::Types)
        if (mask.HasValue(StorageContainer::Bit(info.type)))
            bits |= StorageContainer::Bit(info.type);
    return bits;
}

// Wraps raw bits for the calls that take LongBitFlags; the set arithmetic itself is done on the
// plain integers from KnownBits.
Vantor::Utility::LongBitFlags Flags(std::int64_t bits) {
    Vantor::Utility::LongBitFlags flags;
    flags.Add(bits);
    return flags;
}

// The pointer leads into the static table StorageContainer::Types, so callers do not own it. It is
// null for a category the table does not list.
const StorageContainer::TypeInfo* InfoOf(StorageType type) {
    for (const auto& info : StorageContainer::Types)
        if (info.storageType == type)
            return &info;
    return nullptr;
}

// The save-mask bit of a server category; 0 for a value outside the fourteen.
std::int64_t BitOf(StorageType type) {
    const StorageContainer::TypeInfo* info = InfoOf(type);
    return info ? StorageContainer::Bit(info->type) : 0;
}

// Values the table does not list add no bit, and a category named twice counts once, since the
// bits are joined with OR.
std::int64_t BitsOf(const std::vector<StorageType>& types) {
    std::int64_t bits = 0;
    for (StorageType type : types)
        bits |= BitOf(type);
    return bits;
}

// The categories of a mask in the order of the save mask.
std::vector<StorageType> TypesOf(const Vantor::Utility::LongBitFlags& mask) {
    std::vector<StorageType> types;
    for (const auto& info : StorageContainer::Types)
        if (mask.HasValue(StorageContainer::Bit(info.type)))
            types.push_back(info.storageType);
    return types;
}

// The categories a revisions answer names, as a mask; names outside the fourteen are ignored.
std::int64_t BitsNamed(const std::map<std::string, std::int64_t>& revisions) {
    std::int64_t bits = 0;
    // A name counts by being there, whatever revision stands beside it, 0 included.
    for (const auto& info : StorageContainer::Types)
        if (revisions.count(std::string(info.name)) != 0)
            bits |= StorageContainer::Bit(info.type);
    return bits;
}

} // namespace

DBHandler::DBHandler() = default;

// The routines run member coroutines that use this object, so they are stopped before its fields
// go. A stopped load does not reach its cbFinish.
DBHandler::~DBHandler() {
    engine::RoutineScheduler::Stop(_uploadRoutine);
    for (const engine::RoutineHandle& handle : _loadRoutines)
        engine::RoutineScheduler::Stop(handle);
}

// Brings back what an earlier run left in PlayerPrefs: the categories the server had not confirmed
// and the revisions last seen. Both must be in place before the first load or save, which decide
// from them what to send and with which revision.
void DBHandler::Initialize(Vantor::Framework::BaseStorageContainer* storages) {
    BaseDBHandler::Initialize(storages);
    ReadPendingSet();
    ReadSeenRevisions();
}

// An unset _isServerLogined counts as no login and is not called. The answer can change while a
// request waits, so UploadRoutine asks again after each upload.
bool DBHandler::IsValidDB() const {
    return _isServerLogined && _isServerLogined();
}

StorageContainer* DBHandler::Storages() const {
    return Container();
}

// Null both when nothing is bound and when the bound container is of another class. Callers test
// for it, and those that wait for the server look it up again afterwards instead of keeping the
// pointer.
StorageContainer* DBHandler::Container() const {
    return dynamic_cast<StorageContainer*>(_storages.Get());
}

// Keeps the handle so that the destructor can stop the routine. Ended handles are dropped at each
// start, which keeps the list from growing, and a routine that is already over when Start returns
// is not added.
void DBHandler::StartTracked(engine::Routine routine) {
    std::erase_if(_loadRoutines, [](const engine::RoutineHandle& handle) { return !handle.IsRunning(); });
    engine::RoutineHandle handle = engine::RoutineScheduler::Start(std::move(routine), nullptr);
    if (handle.IsRunning())
        _loadRoutines.push_back(std::move(handle));
}

// Asks for the whole of kFetchOrder and returns at once; the outcome arrives through cbFinish.
void DBHandler::LoadDataFromDB(std::string userID, std::function<void(bool)> cbFinish) {
    std::vector<StorageType> types(kFetchOrder.begin(), kFetchOrder.end());
    StartTracked(RunLoad(std::move(userID), std::move(types), std::move(cbFinish)));
}

// Bridges the awaitable load to the callback form. The callback gets false as well as true, so a
// caller waiting for the end of a load is told of a failure too.
engine::Routine DBHandler::RunLoad(std::string userID, std::vector<StorageType> types,
                                   std::function<void(bool)> cbFinish) {
    engine::Task<bool> load = LoadDataFromDB(std::move(userID), std::move(types));
    const bool result = co_await load;
    if (cbFinish)
        cbFinish(result);
}

// Returns true when the whole answer was read and handed to the storages. Each failure returns
// false before a storage is replaced: no login, pending data that could not go up, no answer, an
// error code, or an answer that cannot be read.
engine::Task<bool> DBHandler::LoadDataFromDB(std::string userID, std::vector<StorageType> types) {
    constexpr const char* operation = "LoadDataFromDB";
    if (!IsValidDB())
        co_return false;

    // What this device saved and the server has not confirmed goes up first, so the load cannot replace it.
    Vantor::Utility::LongBitFlags conflicts;
    if (!_isDuplicated && Container() != nullptr) {
        // Both ways of uploading use _inFlightTypes and the same two lists, so settling must not
        // start beside a running upload.
        if (_uploadRoutine.IsRunning()) {
            // Ends with the web layer's time-out at the latest.
            engine::WaitUntil uploaded{[this] { return !_uploadRoutine.IsRunning(); }};
            co_await uploaded;
        }
        engine::Task<std::optional<Vantor::Utility::LongBitFlags>> settle = SettlePending(userID, types);
        std::optional<Vantor::Utility::LongBitFlags> settled = co_await settle;
        // No value means that an upload failed, and the load is given up. An empty mask is
        // different: everything pending was stored or nothing was pending, and the load goes on
        // without conflicts.
        if (!settled) {
            engine::Log::Warning(engine::Format("{0}::{1}: DB 받아오기 실패. userID({2}), msg:the categories saved on "
                                                "this device could not be uploaded first; nothing is loaded, so "
                                                "nothing saved here is replaced",
                                                ClassName, operation, userID));
            co_return false;
        }
        conflicts = *settled;
    }

    APIConnector* connector = APIConnector::Instance();
    std::optional<Vantor::Network::GetMultipleStorageAns> answer;
    if (connector != nullptr) {
        engine::Task<std::optional<Vantor::Network::GetMultipleStorageAns>> request =
            connector->GetMultipleStorageData(types);
        answer = co_await request;
    }

    std::string message = connector == nullptr ? "there is no REST connector" : "no answer";
    if (answer && answer->code == kSuccess) {
        engine::Log::Info(engine::Format("{0}::{1}: DB 받아오기. strJsonData - {2}", ClassName, operation,
                                         engine::Json::ToJson(answer->data)));
        // Looked up after the waits, since the container seen before them may no longer be bound.
        StorageContainer* storages = Container();
        std::optional<std::vector<FetchedDocument>> documents;
        if (storages != nullptr) {
            const std::function<bool(StorageType)> wanted = [&types](StorageType type) {
                return std::find(types.begin(), types.end(), type) != types.end();
            };
            documents = ReadFetchAnswer(answer->data, wanted, operation);
        }
        if (documents) {
            // The revisions recorded below belong to this user. Switching the account after
            // recording them would wipe them again.
            UseAccount(userID);
            Vantor::Utility::LongBitFlags resolved;
            for (const FetchedDocument& fetched : *documents) {
                const std::int64_t bit = BitOf(fetched.type);
                // The device's copy has to be saved aside before SetDataFromDB, which replaces the
                // very storage it is taken from. A conflict whose category is not in the answer is
                // not resolved and stays pending.
                if (conflicts.HasValue(bit)) {
                    KeepConflictAside(fetched.type, operation);
                    resolved.Add(bit);
                }
                SetDataFromDB(fetched.type, DocumentText(fetched.document));
            }
            // Takes the revision of a requested category where the answer names one; where it
            // names none, the revision seen earlier stays. The next upload sends these as the
            // state it builds on.
            for (StorageType type : types) {
                const auto revision = answer->revisions.find(TypeName(type));
                if (revision != answer->revisions.end())
                    _seen.revisions[TypeName(type)] = revision->second;
            }
            // The server's copies stand now; the local ones are kept aside.
            _pendingTypes.Remove(KnownBits(resolved));
            // With the stale mark gone, UploadRoutine may send these categories again after their
            // next save.
            _staleTypes.Remove(KnownBits(resolved));
            WritePendingSet();
            WriteSeenRevisions();
            co_return true;
        }
        // Nothing is applied from an answer that cannot be read whole, so no storage is left half replaced.
        message = storages == nullptr ? "the storages are not bound" : "the answer could not be read";
    } else if (answer) {
        // Marking the session stops later saves, so this device does not write over the session
        // that replaced it.
        if (answer->code == kDuplicatedSession) {
            SetDuplicatedUser();
            engine::Log::Warning(engine::Format("{0}::{1}: 중복 유저", ClassName, operation));
        }
        message = answer->message;
    }
    engine::Log::Warning(
        engine::Format("{0}::{1}: DB 받아오기 실패. userID({2}), msg:{3}", ClassName, operation, userID, message));
    co_return false;
}

// Uploads the pending categories among `types` ahead of a load. The result is the mask of those
// the server refused as stale, for which its copy must win; no value means an upload failed for
// another reason. Refused categories stay in _pendingTypes until the load has applied the server's
// copy, so a failed load does not lose track of them.
engine::Task<std::optional<Vantor::Utility::LongBitFlags>> DBHandler::SettlePending(std::string userID,
                                                                                    std::vector<StorageType> types) {
    UseAccount(userID);
    const std::int64_t asked = BitsOf(types);
    Vantor::Utility::LongBitFlags conflicts;
    _isSettling = true;
    // Each refusal as stale removes at least one category, so this ends within the fourteen.
    for (std::size_t round = 0; round <= StorageContainer::Types.size(); ++round) {
        // With User, World and Store pending and World stale, round one sends the three and is
        // refused. World joins `conflicts`, round two sends User and Store, and once they are
        // stored round three finds nothing to send and returns World.
        const std::int64_t toSend = KnownBits(_pendingTypes) & asked & ~KnownBits(conflicts);
        if (toSend == 0) {
            _isSettling = false;
            co_return conflicts;
        }
        // Moved from pending to in flight for the wait, so a save made meanwhile sets its pending
        // bit anew and is not lost when this older text is confirmed. PlayerPrefs still names the
        // categories, so a shutdown during the wait leaves them to be sent again.
        _pendingTypes.Remove(toSend);
        _inFlightTypes = Flags(toSend);
        engine::Task<UploadResult> upload = SendUpload(userID, Flags(toSend), "LoadDataFromDB");
        const UploadResult result = co_await upload;
        _inFlightTypes.Clear();
        if (result.outcome != UploadOutcome::Stored)
            _pendingTypes.Add(toSend);
        WritePendingSet();
        if (result.outcome == UploadOutcome::Stored)
            continue;
        // Limited to what was sent. If none of it is named stale, another round would send the
        // same set again, so the loop ends as a failure.
        const std::int64_t stale = KnownBits(result.stale) & toSend;
        if (result.outcome != UploadOutcome::Stale || stale == 0)
            break;
        conflicts.Add(stale);
    }
    _isSettling = false;
    // Reached after a failed upload. The unsent categories are already back in _pendingTypes and
    // written, so a later load or save can try again.
    co_return std::nullopt;
}

// Writes the device's version of a category under a separate name before the server's version
// replaces it. It must run while the storage still holds the local data, since the text comes from
// its ToJson.
void DBHandler::KeepConflictAside(StorageType type, const char* operation) {
    StorageContainer* storages = Container();
    // The device keeps its own preferences whatever the server holds, so there is nothing to keep aside.
    if (storages == nullptr || type == StorageType::Preferences)
        return;
    VisitPlayerStorage(*storages, type, [&](auto& storage) {
        const std::string aside = AsideCopy::Keep(storage.Key(), "conflict", storage.ToJson());
        engine::Log::Warning(engine::Format("{0}::{1}: {2} was saved on another device since this one last uploaded "
                                            "it; the server's copy is loaded and this device's is kept as \"{3}\"",
                                            ClassName, operation, TypeName(type), aside));
        return true;
    });
}

// Requests the categories in _hostStorageTypes and returns at once; cbFinish, if set, gets the
// outcome.
void DBHandler::LoadHostDataFromDB(std::string hostID, std::function<void(bool)> cbFinish) {
    std::vector<StorageType> types(_hostStorageTypes.begin(), _hostStorageTypes.end());
    StartTracked(RunHostLoad(std::move(hostID), std::move(types), std::move(cbFinish)));
}

engine::Routine DBHandler::RunHostLoad(std::string hostID, std::vector<StorageType> types,
                                       std::function<void(bool)> cbFinish) {
    engine::Task<bool> load = LoadHostDataFromDB(std::move(hostID), std::move(types));
    const bool result = co_await load;
    if (cbFinish)
        cbFinish(result);
}

// Loads a friend's storages into the host copies without touching the player's own. Unlike the
// player's load it settles no pending uploads and records no revisions, because nothing of a
// friend's is ever sent back from here.
engine::Task<bool> DBHandler::LoadHostDataFromDB(std::string hostID, std::vector<StorageType> types) {
    constexpr const char* operation = "LoadHostDataFromDB";
    // Whatever follows, the copies no longer hold an earlier friend's data.
    ClearHostCopies();
    if (!IsValidDB())
        co_return false;

    APIConnector* connector = APIConnector::Instance();
    std::optional<Vantor::Network::GetFriendMultipleStorageAns> answer;
    if (connector != nullptr) {
        engine::Task<std::optional<Vantor::Network::GetFriendMultipleStorageAns>> request =
            connector->GetFriendMultipleStorageData(types, hostID);
        answer = co_await request;
    }

    std::string message = connector == nullptr ? "there is no REST connector" : "no answer";
    if (answer && answer->code == kSuccess) {
        engine::Log::Info(engine::Format("{0}::{1}: Host DB 받아오기. strJsonData - {2}", ClassName, operation,
                                         engine::Json::ToJson(answer->data)));
        // A category passes when it was asked for and has a host copy, so extra elements in the
        // answer are ignored instead of failing the visit.
        const std::function<bool(StorageType)> wanted = [&types](StorageType type) {
            return IsHostType(type) && std::find(types.begin(), types.end(), type) != types.end();
        };
        std::optional<std::vector<FetchedDocument>> documents;
        if (Container() != nullptr)
            documents = ReadFetchAnswer(answer->data, wanted, operation);
        std::vector<StorageType> missing;
        // Looks for requested host categories without an entry. An element whose value is null
        // still gives an entry, just without a document, so it does not count as missing; a
        // category with no element at all does.
        if (documents)
            for (StorageType type : types)
                if (wanted(type) && std::none_of(documents->begin(), documents->end(),
                                                 [type](const FetchedDocument& d) { return d.type == type; }))
                    missing.push_back(type);
        if (documents && missing.empty()) {
            for (const FetchedDocument& fetched : *documents)
                SetHostDataFromDB(fetched.type, DocumentText(fetched.document));
            co_return true;
        }
        // A visit shows the friend whole or not at all: the copies stay at their start-up host records.
        if (Container() == nullptr)
            message = "the storages are not bound";
        else if (!documents)
            message = "the answer could not be read";
        else
            message = "the answer lacks " + JoinNames(missing);
    } else if (answer) {
        if (answer->code == kDuplicatedSession) {
            SetDuplicatedUser();
            engine::Log::Warning(engine::Format("{0}::{1}: 중복 유저", ClassName, operation));
        }
        message = answer->message;
    }
    engine::Log::Error(
        engine::Format("{0}::{1}: Host DB 받아오기 실패. hostID({2}), msg:{3}", ClassName, operation, hostID, message));
    co_return false;
}

// Empties the four copies a visit fills. It runs before the login check, so even a visit that
// cannot start does not leave the previous friend on show.
void DBHandler::ClearHostCopies() {
    StorageContainer* storages = Container();
    if (storages == nullptr)
        return;
    storages->HostUser().Clear();
    storages->HostWorld().Clear();
    storages->HostFacility().Clear();
    storages->HostStaff().Clear();
}

// Turns the answer's array into one entry per wanted category without changing a storage. One
// unreadable element makes the whole result empty, which lets both loads apply everything or
// nothing.
std::optional<std::vector<DBHandler::FetchedDocument>>
DBHandler::ReadFetchAnswer(const engine::JsonValue& data, const std::function<bool(StorageType)>& wanted,
                           const char* operation) const {
    StorageContainer* storages = Container();
    if (storages == nullptr)
        return std::nullopt;
    if (!data.is_array()) {
        engine::Log::Error(
            engine::Format("{0}::{1}: the answer's data is not an array; nothing is applied.", ClassName, operation));
        return std::nullopt;
    }
    std::vector<FetchedDocument> documents;
    for (const engine::JsonValue& element : data) {
        if (!element.is_object()) {
            engine::Log::Error(engine::Format("{0}::{1}: an element of the answer is not an object; nothing is "
                                              "applied.",
                                              ClassName, operation));
            return std::nullopt;
        }
        std::optional<StorageType> found;
        // The first name found in kFetchOrder decides, and other names in the same element are not
        // looked at. An element holding both Animal and World is read as Animal.
        for (StorageType type : kFetchOrder) {
            if (element.contains(TypeName(type))) {
                found = type;
                break;
            }
        }
        // An element with no known name, or one that was not asked for, is passed over and does
        // not spoil the answer.
        if (!found || !wanted(*found))
            continue;
        const StorageType type = *found;
        if (std::any_of(documents.begin(), documents.end(),
                        [type](const FetchedDocument& d) { return d.type == type; })) {
            engine::Log::Warning(engine::Format("{0}::{1}: {2} is in the answer more than once; the first is used.",
                                                ClassName, operation, TypeName(type)));
            continue;
        }
        FetchedDocument fetched{type, std::nullopt};
        // ReadDocument must come first, as it fills the document that the next tests look at. An
        // absent document needs no shape check. Preferences are spared it too, because
        // SetDataFromDB does not apply them, but their value must still be a readable document or
        // none.
        const bool readable = ReadDocument(element.at(TypeName(type)), fetched.document) &&
                              (!fetched.document || type == StorageType::Preferences ||
                               IsReadableRecord(*storages, type, *fetched.document));
        if (!readable) {
            engine::Log::Error(engine::Format("{0}::{1}: the document of {2} cannot be read; nothing is applied.",
                                              ClassName, operation, TypeName(type)));
            return std::nullopt;
        }
        documents.push_back(std::move(fetched));
    }
    return documents;
}

// Hands one document to the player's storage of that category. The text is parsed and checked
// before the storage is touched, so false means that nothing changed. Preferences return true
// although nothing is applied.
bool DBHandler::SetDataFromDB(StorageType type, const std::string& strJsonData) {
    constexpr const char* operation = "SetDataFromDB";
    engine::Log::Info(engine::Format("{0}::{1}: type = {2}", ClassName, operation, TypeName(type)));
    if (type == StorageType::Contents)
        engine::Log::Warning(engine::Format("{0}::{1}: 컨텐츠 데이터 받음 - {2}", ClassName, operation, strJsonData));
    // The device keeps its own preferences.
    if (type == StorageType::Preferences)
        return true;

    StorageContainer* storages = Container();
    if (storages == nullptr) {
        engine::Log::Error(engine::Format("{0}::{1}: the storages are not bound.", ClassName, operation));
        return false;
    }
    std::optional<engine::JsonValue> document;
    if (!ReadDocumentText(strJsonData, document) || (document && !IsReadableRecord(*storages, type, *document))) {
        engine::Log::Error(engine::Format("{0}::{1}: the document of {2} cannot be read; the storage is left as it "
                                          "was.",
                                          ClassName, operation, TypeName(type)));
        return false;
    }
    return VisitPlayerStorage(*storages, type, [&document](auto& storage) {
        // A null pointer tells the storage that the server holds no document for it. The pointer
        // leads to a local value and is good for this call alone.
        storage.SetDataFromDB(document ? &*document : nullptr);
        return true;
    });
}

// The host counterpart of SetDataFromDB, and false for a category without a host copy. The shape
// check looks at the player's storage merely for its record type; the data goes to the host copy.
bool DBHandler::SetHostDataFromDB(StorageType type, const std::string& strJsonData) {
    constexpr const char* operation = "SetHostDataFromDB";
    engine::Log::Info(engine::Format("{0}::{1}: type = {2}", ClassName, operation, TypeName(type)));
    StorageContainer* storages = Container();
    if (!IsHostType(type) || storages == nullptr)
        return false;
    std::optional<engine::JsonValue> document;
    if (!ReadDocumentText(strJsonData, document) || (document && !IsReadableRecord(*storages, type, *document))) {
        engine::Log::Error(engine::Format("{0}::{1}: the document of {2} cannot be read; the copy is left as it "
                                          "was.",
                                          ClassName, operation, TypeName(type)));
        return false;
    }
    return VisitHostStorage(*storages, type, [&document](auto& storage) {
        storage.SetDataFromDB(document ? &*document : nullptr);
        return true;
    });
}

// The flag is set before the listeners run, so a save made from inside one is already refused.
void DBHandler::SetDuplicatedUser() {
    _isDuplicated = true;
    OnDuplicatedUser.Invoke();
}

// Records the categories as pending, then starts an upload if a login, the storages and a free
// upload slot are there. Where one is lacking, the pending set keeps the request. Nothing reports
// the outcome to the caller.
void DBHandler::SaveDataToDB(std::string userID, Vantor::Utility::LongBitFlags saveTypes) {
    if (_isDuplicated) {
        if (IsValidDB())
            engine::Log::Warning(
                engine::Format("{0}::{1}: 중복 로그인 발생으로 데이터 저장 하지 않음.", ClassName, "SaveDataToDB"));
        return;
    }
    // Kept even without a session: the next login uploads it before its load.
    AddPendingUploadTypes(saveTypes);
    if (!IsValidDB())
        return;
    // A save made during an upload needs no routine of its own: the running one reads
    // _pendingTypes again after a stored answer and sends what was added.
    if (_pendingTypes.IsClear() || IsUploading())
        return;
    if (Container() == nullptr) {
        engine::Log::Error(
            engine::Format("{0}::{1}: the storages are not bound; the upload waits.", ClassName, "SaveDataToDB"));
        return;
    }
    _uploadRoutine = engine::RoutineScheduler::Start(UploadRoutine(std::move(userID)), nullptr);
}

// Sends pending categories in batches until none may go or an upload fails. For example, Staff and
// Store are sent and Staff is refused as stale: both return to pending, Staff is marked stale, and
// the next pass sends Store by itself.
engine::Routine DBHandler::UploadRoutine(std::string userID) {
    constexpr const char* operation = "SaveDataToDB";
    while (Container() != nullptr) {
        // A category found stale in this run waits for the next login, where the server's copy wins.
        const std::int64_t sendable = KnownBits(_pendingTypes) & ~KnownBits(_staleTypes);
        // Stale categories may still be pending here. They stay written in PlayerPrefs, where the
        // next load finds them and settles them.
        if (sendable == 0)
            co_return;
        _inFlightTypes = Flags(sendable);
        // Cleared before the wait, so a bit found here afterwards means a newer save. If World is
        // saved again while World is in flight, the bit outlives the confirmation and the next
        // pass sends the newer text.
        _pendingTypes.Remove(sendable);
        engine::Task<UploadResult> upload = SendUpload(userID, _inFlightTypes, operation);
        const UploadResult result = co_await upload;
        if (result.outcome != UploadOutcome::Stored) {
            // Not confirmed, so still pending: the next save sends them again.
            _pendingTypes.Add(KnownBits(_inFlightTypes));
        }
        // Comes after failed categories are back in pending and before WritePendingSet, which also
        // writes the ones in flight; otherwise stored categories would be written as still
        // pending.
        _inFlightTypes.Clear();
        if (result.outcome == UploadOutcome::Stale)
            _staleTypes.Add(KnownBits(result.stale) & sendable);
        WritePendingSet();
        // Saves made while this upload waited go out now rather than with the save after them, and so do the
        // categories a stale refusal held back with the stale ones.
        const bool goOn = result.outcome == UploadOutcome::Stored ||
                          (result.outcome == UploadOutcome::Stale && (KnownBits(result.stale) & sendable) != 0);
        // A plain failure ends the run instead of trying again at once, and so does a stale
        // refusal that names nothing sent, which would repeat without end. What is pending waits
        // for the next save or load.
        if (!goOn || _isDuplicated || !IsValidDB())
            co_return;
    }
}

// Sends one batch and reports how it ended. It records new revisions but leaves the pending,
// in-flight and stale masks to its two callers, which must put the categories back when the
// outcome is not Stored.
engine::Task<DBHandler::UploadResult> DBHandler::SendUpload(std::string userID, Vantor::Utility::LongBitFlags types,
                                                            const char* operation) {
    UploadResult result;
    StorageContainer* storages = Container();
    if (storages == nullptr)
        co_return result;
    // Must come before the revisions are gathered: for another user the known ones are dropped
    // first, so this upload cannot carry a different account's numbers.
    UseAccount(userID);

    _storageTypes.clear();
    _jsonDataList.clear();
    std::map<std::string, std::int64_t> revisions;
    for (StorageType type : TypesOf(types)) {
        std::string text;
        // The text is made before the request waits, so the upload holds the storages as they are
        // now. Changes made during the wait need a save of their own to be sent.
        VisitPlayerStorage(*storages, type, [&text](auto& storage) {
            text = storage.ToJson();
            return true;
        });
        if (type == StorageType::Contents)
            engine::Log::Warning(engine::Format("{0}::{1}: 컨텐츠 저장 데이터 - {2}", ClassName, operation, text));
        // The two lists run in parallel: entry i of _jsonDataList is the document of entry i of
        // _storageTypes.
        _storageTypes.push_back(type);
        _jsonDataList.push_back(std::move(text));
        revisions[TypeName(type)] = SeenRevision(type);
    }

    // The request carries its own copies; the lists may be rebuilt by the next upload while it waits.
    std::vector<StorageType> sent = _storageTypes;
    std::vector<std::string> documents = _jsonDataList;
    const std::string names = JoinNames(sent);
    APIConnector* connector = APIConnector::Instance();
    std::optional<Vantor::Network::SetMultipleStorageAns> answer;
    if (connector != nullptr) {
        engine::Task<std::optional<Vantor::Network::SetMultipleStorageAns>> request =
            connector->SetMultipleStorageData(sent, std::move(documents), std::move(revisions));
        answer = co_await request;
    }

    if (answer && answer->code == kSuccess) {
        engine::Log::Warning(engine::Format("{0}::{1}: DB 쓰기 성공. 저장타입({2})", ClassName, operation, names));
        // A server without revisions answers none; the ones seen then stay as they were.
        for (StorageType type : sent) {
            // Recording the new revision lets the next upload of this category build on the save
            // just made; with the old number this device's own save would look like another
            // device's.
            const auto revision = answer->revisions.find(TypeName(type));
            if (revision != answer->revisions.end())
                _seen.revisions[TypeName(type)] = revision->second;
        }
        WriteSeenRevisions();
        result.outcome = UploadOutcome::Stored;
        co_return result;
    }

    // Without an answer the code is logged as 0, and the message tells whether the connector or
    // the answer was lacking.
    const std::int32_t code = answer ? answer->code : 0;
    const std::string message =
        answer ? answer->message : (connector == nullptr ? "there is no REST connector" : "no answer");
    if (code == kDuplicatedSession) {
        SetDuplicatedUser();
        engine::Log::Warning(engine::Format("{0}::{1}: 중복 유저. errCode({2}), msg({3}), 저장소타입({4})", ClassName,
                                            operation, code, message, names));
        result.outcome = UploadOutcome::Duplicated;
        co_return result;
    }
    engine::Log::Warning(engine::Format("{0}::{1}: DB 쓰기 실패. errCode({2}), msg({3}), 저장소타입({4})", ClassName,
                                        operation, code, message, names));
    if (code == kStaleRevision) {
        result.outcome = UploadOutcome::Stale;
        // The server's revisions in a refusal tell which categories are stale and are not recorded
        // as seen. Recording them would let the next upload pass as current and overwrite the
        // other device's save.
        result.stale = Flags(BitsNamed(answer->revisions));
        engine::Log::Warning(engine::Format("{0}::{1}: {2} saved on another device since this one last saw it; "
                                            "nothing was stored, and the server's copy wins at the next login.",
                                            ClassName, operation, JoinNames(TypesOf(result.stale))));
    }
    co_return result;
}

// Adds to the pending set and writes it at once, so the request outlives a shutdown before the
// upload. A duplicated session adds nothing, and a mask without known categories does not touch
// PlayerPrefs.
void DBHandler::AddPendingUploadTypes(Vantor::Utility::LongBitFlags types) {
    if (_isDuplicated)
        return;
    const std::int64_t bits = KnownBits(types);
    if (bits == 0)
        return;
    _pendingTypes.Add(bits);
    WritePendingSet();
}

// Categories in flight count as pending until the server confirms them, because their bits have
// been taken out of _pendingTypes for the wait.
Vantor::Utility::LongBitFlags DBHandler::PendingUploadTypes() const {
    Vantor::Utility::LongBitFlags all = _pendingTypes;
    all.Add(KnownBits(_inFlightTypes));
    return all;
}

// Adds the categories named in PlayerPrefs to _pendingTypes. No key means nothing was pending,
// since WritePendingSet deletes the key when the set is empty.
void DBHandler::ReadPendingSet() {
    const std::string key(PendingUploadKey);
    if (!engine::PlayerPrefs::HasKey(key))
        return;
    engine::JsonResult<PendingUpload> read = engine::Json::FromJson<PendingUpload>(engine::PlayerPrefs::GetString(key));
    if (read.failed) {
        // Which categories were pending is unknown; sending all of them again loses nothing.
        engine::Log::Error(engine::Format("{0}::{1}: the pending uploads could not be read; every storage is sent "
                                          "with the next save.",
                                          ClassName, "Initialize"));
        for (const auto& info : StorageContainer::Types)
            _pendingTypes.Add(StorageContainer::Bit(info.type));
        return;
    }
    for (const std::string& name : read.value.types) {
        const auto info = std::find_if(StorageContainer::Types.begin(), StorageContainer::Types.end(),
                                       [&name](const StorageContainer::TypeInfo& i) { return i.name == name; });
        // An unknown name is skipped by itself, so the other names in the record still become
        // pending.
        if (info == StorageContainer::Types.end()) {
            engine::Log::Warning(
                engine::Format("{0}::{1}: a pending upload names no storage: {2}", ClassName, "Initialize", name));
            continue;
        }
        _pendingTypes.Add(StorageContainer::Bit(info->type));
    }
}

// Writes the union of pending and in-flight categories, by name rather than by bit. Callers run it
// after changing the masks; a change left unwritten would be forgotten at shutdown.
void DBHandler::WritePendingSet() {
    const std::string key(PendingUploadKey);
    const Vantor::Utility::LongBitFlags all = PendingUploadTypes();
    if (all.IsClear()) {
        if (engine::PlayerPrefs::HasKey(key))
            engine::PlayerPrefs::DeleteKey(key);
        return;
    }
    PendingUpload record;
    for (const StorageContainer::TypeInfo& info : StorageContainer::Types)
        if (all.HasValue(StorageContainer::Bit(info.type)))
            record.types.emplace_back(info.name);
    engine::PlayerPrefs::SetString(key, engine::Json::ToJson(record));
}

// A category with no revision on record is sent as 0, which also holds for the first upload after
// a change of account.
std::int64_t DBHandler::SeenRevision(StorageType type) const {
    const auto found = _seen.revisions.find(TypeName(type));
    return found == _seen.revisions.end() ? 0 : found->second;
}

// Ties the seen revisions to one account. If World was seen at 7 for one user and another user
// loads, the map is emptied and World goes up as 0. An empty id is ignored, and the same id leaves
// the map alone.
void DBHandler::UseAccount(const std::string& userID) {
    if (userID.empty() || _seen.userID == userID)
        return;
    if (!_seen.userID.empty())
        engine::Log::Info(engine::Format("{0}::{1}: the revisions seen were another account's; they are forgotten.",
                                         ClassName, "UseAccount"));
    _seen.userID = userID;
    _seen.revisions.clear();
    WriteSeenRevisions();
}

// Strict reading refuses a half-fitting record whole. _seen is replaced after a good read, so a
// failure leaves it as it was, with no number taken from the damaged text.
void DBHandler::ReadSeenRevisions() {
    const std::string key(RevisionsKey);
    if (!engine::PlayerPrefs::HasKey(key))
        return;
    engine::JsonResult<SeenRevisions> read =
        engine::Json::FromJson<SeenRevisions>(engine::PlayerPrefs::GetString(key), engine::JsonMode::Strict);
    if (read.failed) {
        // With none seen, the server takes a pending category only where it never stored one; elsewhere its copy
        // wins and this device's is kept aside, so nothing is lost either way.
        engine::Log::Error(engine::Format("{0}::{1}: the revisions seen could not be read; none is taken as seen.",
                                          ClassName, "Initialize"));
        return;
    }
    _seen = std::move(read.value);
}

// The user id is written together with the revisions, so the next start can tell whose they are
// and UseAccount can drop them for somebody else.
void DBHandler::WriteSeenRevisions() {
    engine::PlayerPrefs::SetString(std::string(RevisionsKey), engine::Json::ToJson(_seen));
}
