/*
 * Friend lists, requests and nickname searches are fetched from the server and handed to callbacks
 * as checked rows. Each call starts a task on the connector and treats the result in three steps:
 * no answer at all, a refusal code, or data that ReadRows or the search filters by player id. Only
 * the incoming requests are kept, in a list that the polling routine renews and whose size is
 * announced by an event. Calls made for the player cover the screen with the waiting panel until
 * the task ends; polling does not.
 */
#include "game/scenes/SocialHandler.h"

#include "game/data/AppDataManager.h"
#include "game/data/DBHandler.h"
#include "game/data/StorageContainer.h"
#include "game/scenes/IPlayUIManager.h"
#include "game/scenes/VisitMode.h"
#include "vantor/Network/ServerResult.h"

#include "engine/json/Json.h"
#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "engine/routine/Waits.h"
#include "engine/ui/RichText.h"
#include "vantor/Network/APIConnector.h"
#include "vantor/UI/CommonUIManager.h"

#include <utility>

namespace {

using Vantor::Network::APIConnector;

using Vantor::Network::kSuccess;
using Vantor::Network::kDuplicatedSession;

// ReadRows picks one of these overloads by row type. A new row type needs its own overload above
// that template, or the template will not compile for it.
bool IsValidRow(const UIFriendScrollerData& row) {
    return SocialHandler::IsPlayerId(row.id);
}
bool IsValidRow(const UIFriendRequestScrollerData& row) {
    return SocialHandler::IsPlayerId(row.id);
}
bool IsValidRow(const UIRecommendScrollerData& row) {
    return row.IsValidData() && SocialHandler::IsPlayerId(row.id);
}

} // namespace

bool SocialHandler::IsPlayerId(std::string_view id) {
    // The length is 1 to 64 bytes, and only ASCII letters, digits, hyphen and underscore pass:
    // "ab-12_C" is accepted, "a b" and any 65-byte id are not. A non-ASCII letter fails on its
    // bytes.
    if (id.empty() || id.size() > 64)
        return false;
    for (char c : id) {
        const bool ok =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
        if (!ok)
            return false;
    }
    return true;
}

void SocialHandler::Initialize() {
    engine::Log::Info(engine::Format("{0}::{1}", ClassName, "Initialize"));
    // While visiting, neither the gift tidying nor the polling starts, and the handler stays
    // marked as not initialised.
    if (VisitMode::IsOn())
        return;
    _initialized = true;
    if (AppDataManager* data = AppDataManager::Instance(); data != nullptr && data->Storages() != nullptr)
        data->Storages()->Social().OrganizeVisitingGift();
    BeginGetFriendRequestListCroutine(static_cast<float>(refreshInterval));
}

void SocialHandler::BeginGetFriendRequestListCroutine(float interval) {
    // An interval of zero or less means no polling; without this test the loop would ask the
    // server again with no pause.
    if (interval <= 0.0f)
        return;
    _autoFriendRequestListCoroutne = StartRoutine(PollRoutine(interval));
}

void SocialHandler::StopGetFriendRequestListCroutine() {
    StopRoutine(_autoFriendRequestListCoroutne);
}

bool SocialHandler::IsPolling() const {
    return _autoFriendRequestListCoroutne.IsRunning();
}

// The login is tested once, at the start. Without it the routine ends and does not try again by
// itself; a later Begin call, such as the one in GetFriendRequestListManualy, is needed to start
// it.
engine::Routine SocialHandler::PollRoutine(double interval) {
    AppDataManager* data = AppDataManager::Instance();
    if (data == nullptr || !data->IsServerLogined())
        co_return;
    while (true) {
        // The request is started but not awaited, so the pace does not depend on the answers: with
        // an interval of 30 the requests start at about 0, 30 and 60 seconds.
        FetchRequests(nullptr);
        engine::WaitForSeconds wait{interval};
        co_await wait;
    }
}

void SocialHandler::GetFriendRequestListManualy(RequestListCallback callback) {
    // The old schedule is dropped before a new one begins, so two polling routines do not run side
    // by side and the interval is counted afresh from this request.
    StopGetFriendRequestListCroutine();
    GetFriendRequestListFromAPI(std::move(callback));
    BeginGetFriendRequestListCroutine(static_cast<float>(refreshInterval));
}

void SocialHandler::GetFriendRequestListFromAPI(RequestListCallback callback) {
    FetchRequests(std::move(callback));
}

void SocialHandler::FetchRequests(RequestListCallback callback) {
    APIConnector* connector = APIConnector::Instance();
    if (connector == nullptr) {
        // The callback gets false along with the rows of the last fetch, so false does not mean
        // that the list is empty.
        if (callback)
            callback(false, _list);
        return;
    }
    StartTask<std::optional<Vantor::Network::GetFriendListAns>>(
        connector->GetFriendRequestList(),
        [this, callback = std::move(callback)](std::optional<Vantor::Network::GetFriendListAns> answer) {
            // No answer leaves the kept rows as they were, whereas a refusal below empties them.
            // The callback hears false in both cases and the event is not raised.
            if (!answer) {
                if (callback)
                    callback(false, _list);
                return;
            }
            if (answer->code != kSuccess) {
                engine::Log::Warning(answer->message);
                _list.clear();
                if (callback)
                    callback(false, _list);
                return;
            }
            _list = ReadRows<UIFriendRequestScrollerData>(answer->data, "GetFriendRequestListFromAPI");
            if (callback)
                callback(true, _list);
            // The count covers accepted rows only: four sent rows with one bad id give 3. The list
            // is replaced and the callback run before listeners hear of it.
            OnUpdateRequestFriend.Invoke(static_cast<int>(_list.size()));
        });
}

void SocialHandler::GetFriendListFromAPI(std::function<void(const std::vector<UIFriendScrollerData>&)> callback) {
    APIConnector* connector = APIConnector::Instance();
    // This return comes before OpenWaiting, because no task would be left to close the panel. The
    // callback does not run.
    if (connector == nullptr)
        return;
    OpenWaiting();
    StartTask<std::optional<Vantor::Network::GetFriendListAns>>(
        connector->GetFriendList(),
        [this, callback = std::move(callback)](std::optional<Vantor::Network::GetFriendListAns> answer) {
            // Closing comes before any test of the answer, so no early return can leave the
            // waiting panel open.
            CloseWaiting();
            if (!answer)
                return;
            std::vector<UIFriendScrollerData> rows;
            if (answer->code == kSuccess) {
                rows = ReadRows<UIFriendScrollerData>(answer->data, "GetFriendListFromAPI");
            } else if (answer->code == kDuplicatedSession) {
                MarkDuplicated();
                engine::Log::Warning(answer->message);
            } else {
                ShowFailureUnformatted();
                engine::Log::Warning(answer->message);
            }
            // After a refusal the callback still runs, with no rows, so a caller cannot tell it
            // from an empty friend list. With no answer it does not run.
            if (callback)
                callback(rows);
        });
}

void SocialHandler::GetRecommendFriendListFromAPI(
    std::function<void(const std::vector<UIRecommendScrollerData>&)> callback) {
    APIConnector* connector = APIConnector::Instance();
    if (connector == nullptr)
        return;
    OpenWaiting();
    StartTask<std::optional<Vantor::Network::RecommendFriendListAns>>(
        connector->GetRecommmendFriendCandidates(),
        [this, callback = std::move(callback)](std::optional<Vantor::Network::RecommendFriendListAns> answer) {
            CloseWaiting();
            if (!answer)
                return;
            std::vector<UIRecommendScrollerData> rows;
            if (answer->code == kSuccess) {
                rows = ReadRows<UIRecommendScrollerData>(answer->data, "GetRecommendFriendListFromAPI");
            } else {
                engine::Log::Warning(answer->message);
                // A duplicated session is passed to the database handler and gets no failure
                // notice here; other refusals show the server's message.
                if (answer->code == kDuplicatedSession)
                    MarkDuplicated();
                else
                    ShowFailure(answer->message);
            }
            if (callback)
                callback(rows);
        });
}

void SocialHandler::SearchOtherUserFromAPI(std::string searchNickname,
                                           std::function<void(std::optional<SearchUserData>)> callback) {
    APIConnector* connector = APIConnector::Instance();
    if (connector == nullptr)
        return;
    OpenWaiting();
    StartTask<std::optional<Vantor::Network::SearchFriendListAns>>(
        connector->SearchFriendList(std::move(searchNickname)),
        [this, callback = std::move(callback)](std::optional<Vantor::Network::SearchFriendListAns> answer) {
            CloseWaiting();
            std::optional<SearchUserData> found;
            if (answer && answer->code == kSuccess) {
                engine::JsonResult<SearchUserData> read =
                    engine::Json::FromJsonValue<SearchUserData>(answer->data, engine::JsonMode::Tolerant);
                // The tolerant read yields a record even for unsuitable data, so the shape and the
                // id are checked before it counts as found.
                if (answer->data.is_object() && IsPlayerId(read.value.id))
                    found = std::move(read.value);
                else
                    engine::Log::Warning(engine::Format("{0}::{1}: invalid data - {2}", ClassName,
                                                        "SearchOtherUserFromAPI", engine::Json::ToJson(answer->data)));
            } else if (answer && answer->code == kDuplicatedSession) {
                MarkDuplicated();
            } else if (answer) {
                ShowFailureUnformatted();
            }
            // Unlike the list calls, this one also answers when the server gave nothing: no
            // answer, a refusal and an unusable record all arrive as an empty optional.
            if (callback)
                callback(std::move(found));
        });
}

void SocialHandler::SendFriendRequestAPI(std::string uid, std::function<void(bool)> callback) {
    APIConnector* connector = APIConnector::Instance();
    if (connector == nullptr)
        return;
    OpenWaiting();
    StartTask<std::optional<Vantor::Network::SendFriendRequestAns>>(
        connector->SendFriendRequest(std::move(uid)),
        [this, callback = std::move(callback)](std::optional<Vantor::Network::SendFriendRequestAns> answer) {
            CloseWaiting();
            if (!answer)
                return;
            // A duplicated session is not a success either, so the callback hears false for it
            // although no notice is shown.
            const bool ok = answer->code == kSuccess;
            if (answer->code == kDuplicatedSession) {
                MarkDuplicated();
            } else if (!ok) {
                engine::Log::Warning(answer->message);
                ShowFailure(answer->message);
            }
            if (callback)
                callback(ok);
        });
}

void SocialHandler::SendUnfriendAPI(std::string friendID, std::string /*nickname*/,
                                    std::function<void(bool)> callback) {
    APIConnector* connector = APIConnector::Instance();
    if (connector == nullptr)
        return;
    OpenWaiting();
    StartTask<std::optional<Vantor::Network::UnfriendAns>>(
        connector->Unfriend(std::move(friendID)),
        [this, callback = std::move(callback)](std::optional<Vantor::Network::UnfriendAns> answer) {
            CloseWaiting();
            // A caller waiting for the result hears nothing when there was no answer, so it must
            // not rely on the callback to restore its own state.
            if (!answer)
                return;
            const bool ok = answer->code == kSuccess;
            if (answer->code == kDuplicatedSession) {
                MarkDuplicated();
            } else if (!ok) {
                engine::Log::Warning(answer->message);
                ShowFailure(answer->message);
            }
            if (callback)
                callback(ok);
        });
}

template <class T> std::vector<T> SocialHandler::ReadRows(const engine::JsonValue& data, std::string_view operation) {
    std::vector<T> rows;
    // Anything but an array, null included, gives no rows and no warning.
    if (!data.is_array())
        return rows;
    for (const engine::JsonValue& element : data) {
        engine::JsonResult<T> read = engine::Json::FromJsonValue<T>(element, engine::JsonMode::Tolerant);
        // A bad element is logged and left out while the rest are kept in the server's order, so
        // one faulty row does not cost the whole list.
        if (element.is_object() && IsValidRow(read.value))
            rows.push_back(std::move(read.value));
        else
            engine::Log::Warning(
                engine::Format("{0}::{1}: 유호하지 않은 데이터 - {2}", ClassName, operation, element.dump()));
    }
    return rows;
}

void SocialHandler::ShowFailure(const std::string& message) const {
    // The server's text is escaped so that markup characters in it appear as plain text. The
    // localised format receives a line break as its first value and the message as its second.
    if (IPlayUIManager* ui = IPlayUIManager::Instance())
        ui->OpenNotification(engine::Format(localFailed.GetLocalizedString(), "\n", engine::RichText::Escape(message)),
                             "", "", nullptr);
}

void SocialHandler::ShowFailureUnformatted() const {
    if (IPlayUIManager* ui = IPlayUIManager::Instance())
        ui->OpenNotification(engine::Format(localFailed.GetLocalizedString(), "\n", ""), "", "", nullptr);
}

void SocialHandler::MarkDuplicated() {
    AppDataManager* data = AppDataManager::Instance();
    // The handler is reached through the data manager, so without either of them the mark is
    // dropped silently.
    if (data != nullptr && data->DBHandler() != nullptr)
        data->DBHandler()->SetDuplicatedUser();
}

void SocialHandler::OpenWaiting() {
    if (auto* common = CommonUIManager::Instance())
        common->OpenWaiting();
}

void SocialHandler::CloseWaiting() {
    if (auto* common = CommonUIManager::Instance())
        common->CloseWaiting();
}
