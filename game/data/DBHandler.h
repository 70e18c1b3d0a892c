#pragma once

#include "game/data/StorageContainer.h"

#include "engine/events/Event.h"
#include "engine/json/JsonRecord.h"
#include "engine/json/JsonValue.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/routine/Task.h"
#include "vantor/Framework/BaseDBHandler.h"
#include "vantor/Framework/BaseStorageContainer.h"
#include "vantor/Network/APIConnector.h"
#include "vantor/Time/IDuplicatedUserHandler.h"
#include "vantor/Utility/LongBitFlags.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Keeps the player's storages in step with the game's server, and only while a server session exists: the load of
// the player's fourteen categories at login, the load of a friend's four into the host copies before a visit, and
// after every save the upload of the storages that save wrote, in one request.
//
// Without a session it is the local handler of a game without its server: loads answer false and change nothing,
// and a save is just its local write, whose categories wait in the pending set for the next login.
//
// An upload is not lost when it fails: the categories not yet confirmed by the server are kept in a pending set under
// their own key of the preferences store, committed with the storages' own records, and every later save sends them
// again, even a save that wrote nothing. One upload is in flight at a time; masks saved meanwhile join the next one,
// which starts as soon as the one in flight succeeds.
//
// Nothing the player did is lost at the next login, and no other device's newer progress is overwritten: the server
// keeps a revision per category, and this handler keeps (under its own key, outside the records) the last revision it
// saw of each, for the account it saw them for. Every upload names them. At login, before the full load, the pending
// categories are uploaded; the server stores those whose revision is still the one seen, so the load returns them,
// and refuses the others (another device wrote since). For those the server's copy wins: the local record is kept
// aside under "<key>.conflict.<UTC stamp>" (never loaded, never uploaded) and the log says so. A category the server
// refuses as stale during play is not sent again in that run; it waits for the next login.
//
// Once the server has answered that the account is in use elsewhere, nothing more is uploaded for the rest of the
// run, and OnDuplicatedUser tells the scenes so that they can end the game. Loads are still sent.
class DBHandler : public Vantor::Framework::BaseDBHandler, public Vantor::TimeUtility::IDuplicatedUserHandler {
public:
    using StorageType = Vantor::Network::APIConnector::StorageType;
    using DuplicatedUserEvent = engine::Event<>;
    using SessionCheck = std::function<bool()>;

    static constexpr std::string_view ClassName = "DBHandler";
    // The preferences key of the pending set: a JSON array of category names, in the order of the save mask.
    static constexpr std::string_view PendingUploadKey = "DBHandler.pendingUpload";
    // The preferences key of the revisions seen: {"userID": account, "revisions": {category name: revision}}.
    static constexpr std::string_view RevisionsKey = "DBHandler.revisions";

    // Raised each time the duplicated state is set.
    static inline DuplicatedUserEvent OnDuplicatedUser;

    DBHandler();
    // Stops the loads and the upload still waiting for their answers; their callbacks are not called.
    ~DBHandler() override;

    // Binds the container and takes up the pending set and the revisions that an earlier run left in the
    // preferences store.
    void Initialize(Vantor::Framework::BaseStorageContainer* storages) override;

    // Whether a server session exists; the application data manager gives its IsServerLogined. None: no session.
    void SetSessionCheck(SessionCheck isServerLogined) { _isServerLogined = std::move(isServerLogined); }

    bool IsDuplicated() const { return _isDuplicated; }
    // True exactly while a server session exists.
    bool IsValidDB() const;
    // The bound container; none before Initialize.
    StorageContainer* Storages() const;

    // Loads all fourteen categories of the player; cbFinish, when set, hears true on success. Without a session, or
    // when the answer is refused, unreadable or missing, it hears false and no storage changes.
    void LoadDataFromDB(std::string userID, std::function<void(bool)> cbFinish) override;
    // The load of the given categories, after the upload of those of them still pending (see the class comment).
    // When those cannot be settled (no answer, a refusal) nothing is fetched and the result is false, so nothing
    // pending is replaced. The handler must outlive the awaited task.
    engine::Task<bool> LoadDataFromDB(std::string userID, std::vector<StorageType> types);

    // Loads the friend hostID's User, World, Facility and Staff into the host copies. The copies are first reset to
    // their start-up host records, so an earlier friend's data never shows; the result is true only when all four
    // arrived and were readable, and a failed load leaves the copies reset.
    void LoadHostDataFromDB(std::string hostID, std::function<void(bool)> cbFinish);
    // The host load of the given categories (only host categories change anything). The handler must outlive the
    // awaited task.
    engine::Task<bool> LoadHostDataFromDB(std::string hostID, std::vector<StorageType> types);

    // Uploads the storages whose bits are set, together with every category still pending. Returns at once; the
    // request completes later and reports nothing. The user id is not sent.
    void SaveDataToDB(std::string userID, Vantor::Utility::LongBitFlags saveTypes) override;

    // Apply one category's document (its JSON text) to the player's storage or to the host copy. A text that counts
    // as no document resets the storage to its start-up defaults; a text that cannot be read changes nothing and
    // answers false.
    bool SetDataFromDB(StorageType type, const std::string& strJsonData);
    bool SetHostDataFromDB(StorageType type, const std::string& strJsonData);

    // Sets the duplicated state and raises OnDuplicatedUser. Every caller that receives the result code 12 calls it.
    void SetDuplicatedUser() override;

    // Storages written to the preferences store outside a save (a pause, a quit): they join the pending set, so the
    // next save with a session, or else the next login, uploads them. Nothing is kept once the session is duplicated.
    void AddPendingUploadTypes(Vantor::Utility::LongBitFlags types);
    // The categories the server has not confirmed yet: those waiting for the next upload and those in flight.
    Vantor::Utility::LongBitFlags PendingUploadTypes() const;
    // The pending categories the server refused as stale in this run; they wait for the next login.
    const Vantor::Utility::LongBitFlags& StaleTypes() const { return _staleTypes; }
    // The last server revision seen of a category for the account of the session; 0 when none was seen.
    std::int64_t SeenRevision(StorageType type) const;
    // True while an upload is on its way, the one at login included.
    bool IsUploading() const { return _uploadRoutine.IsRunning() || _isSettling; }

private:
    // The pending set as it is stored.
    struct PendingUpload {
        std::vector<std::string> types;

        ENGINE_RECORD(PendingUpload, types)
    };

    // The revisions seen as they are stored.
    struct SeenRevisions {
        std::string userID;
        std::map<std::string, std::int64_t> revisions;

        ENGINE_RECORD(SeenRevisions, userID, revisions)
    };

    enum class UploadOutcome { Stored, Stale, Duplicated, Failed };
    struct UploadResult {
        UploadOutcome outcome = UploadOutcome::Failed;
        // Stale: the categories the server named.
        Vantor::Utility::LongBitFlags stale;
    };

    // One category of a fetch answer: its document, or none when the answer counts it as no document.
    struct FetchedDocument {
        StorageType type;
        std::optional<engine::JsonValue> document;
    };

    engine::Routine RunLoad(std::string userID, std::vector<StorageType> types, std::function<void(bool)> cbFinish);
    engine::Routine RunHostLoad(std::string hostID, std::vector<StorageType> types, std::function<void(bool)> cbFinish);
    engine::Routine UploadRoutine(std::string userID);
    // Sends one upload of the given storages, naming the revisions seen, and logs its outcome; a success records
    // the new revisions. The pending set is the caller's.
    engine::Task<UploadResult> SendUpload(std::string userID, Vantor::Utility::LongBitFlags types,
                                          const char* operation);
    // The login's upload of the pending categories among `types`: the categories the server found stale (which the
    // load then takes from the server), or none when the upload could not be settled.
    engine::Task<std::optional<Vantor::Utility::LongBitFlags>> SettlePending(std::string userID,
                                                                             std::vector<StorageType> types);
    // The local record of a category that lost to the server's copy, kept aside before the load replaces it.
    void KeepConflictAside(StorageType type, const char* operation);
    // Starts a load routine detached from any component and keeps its handle, so the destructor can stop it.
    void StartTracked(engine::Routine routine);

    void ClearHostCopies();
    bool ApplyDocument(StorageType type, const std::optional<engine::JsonValue>& document);
    bool ApplyHostDocument(StorageType type, const std::optional<engine::JsonValue>& document);
    // Reads a fetch answer's data whole before anything is applied; none when it is not an array of objects or a
    // document of a wanted category cannot be read. Every element names its category by the first of the fourteen
    // keys it holds; a later element of a category already read is ignored.
    std::optional<std::vector<FetchedDocument>> ReadFetchAnswer(const engine::JsonValue& data,
                                                                const std::function<bool(StorageType)>& wanted,
                                                                const char* operation) const;

    void ReadPendingSet();
    void WritePendingSet();
    void ReadSeenRevisions();
    void WriteSeenRevisions();
    // Revisions seen for another account are not this one's: they are forgotten.
    void UseAccount(const std::string& userID);

    // Bound container, as the game's container.
    StorageContainer* Container() const;

    // The categories of the upload being built, and their documents at the same index.
    std::vector<StorageType> _storageTypes;
    std::vector<std::string> _jsonDataList;
    // The categories of a host load, in this order.
    const std::array<StorageType, 4> _hostStorageTypes{StorageType::User, StorageType::World, StorageType::Facility,
                                                       StorageType::Staff};
    bool _isDuplicated = false;

    SessionCheck _isServerLogined;
    // Waiting for the next upload, and sent in the upload now in flight.
    Vantor::Utility::LongBitFlags _pendingTypes;
    Vantor::Utility::LongBitFlags _inFlightTypes;
    Vantor::Utility::LongBitFlags _staleTypes;
    SeenRevisions _seen;
    bool _isSettling = false;
    engine::RoutineHandle _uploadRoutine;
    std::vector<engine::RoutineHandle> _loadRoutines;
};
