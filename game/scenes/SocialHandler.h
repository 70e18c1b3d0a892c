#pragma once

#include "game/scenes/SearchUserData.h"
#include "game/scenes/UIFriendRequestScrollerData.h"
#include "game/scenes/UIFriendScrollerData.h"
#include "game/scenes/UIRecommendScrollerData.h"

#include "engine/events/Event.h"
#include "engine/json/JsonValue.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/routine/Task.h"
#include "vantor/Framework/Singleton.h"
#include "vantor/Localization/LocalizationData.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The one place that asks the server about friends: the friend list, the waiting requests (polled once a minute while
// a session exists), recommendations, the nickname look-up, sending a request and ending a friendship. Every call but
// the request fetch shows the waiting overlay; failures are reported through the hub's notification.
class SocialHandler : public Vantor::Framework::Singleton<SocialHandler> {
public:
    static constexpr std::string_view ClassName = "SocialHandler";

    using RequestListCallback = std::function<void(bool success, const std::vector<UIFriendRequestScrollerData>& list)>;

    // Seconds between two automatic fetches of the waiting requests.
    int refreshInterval = 60;
    // Shown on a failed call, formatted with {0} = a line break and {1} = the server's message (escaped).
    Vantor::Localization::LocalizationData localFailed{Vantor::Localization::LocalizationTable::System,
                                                       "Message/SocialFailed"};

    // Outside a visit: drops the visiting-gift records of earlier days and starts the poll.
    void Initialize();
    bool IsInitialized() const { return _initialized; }

    void BeginGetFriendRequestListCroutine(float interval);
    void StopGetFriendRequestListCroutine();
    bool IsPolling() const;

    // Stops the poll, fetches with the callback and restarts the poll (which fetches again at once). The callback
    // also hears a failed fetch (success false, the list emptied) so a caller can end its waiting state.
    void GetFriendRequestListManualy(RequestListCallback callback);
    // The handler's own list is handed over and refilled by the next fetch: a caller that keeps rows copies them.
    void GetFriendRequestListFromAPI(RequestListCallback callback);
    void GetFriendListFromAPI(std::function<void(const std::vector<UIFriendScrollerData>&)> callback);
    void GetRecommendFriendListFromAPI(std::function<void(const std::vector<UIRecommendScrollerData>&)> callback);
    // The callback gets the found player, or nothing when the look-up failed or found no valid player.
    void SearchOtherUserFromAPI(std::string searchNickname,
                                std::function<void(std::optional<SearchUserData>)> callback);
    void SendFriendRequestAPI(std::string uid, std::function<void(bool)> callback);
    // The nickname plays no part in the exchange.
    void SendUnfriendAPI(std::string friendID, std::string nickname, std::function<void(bool)> callback);

    const std::vector<UIFriendRequestScrollerData>& RequestList() const { return _list; }

    // A user id as the server hands it out: 1 to 64 letters, digits, '-' or '_'.
    static bool IsPlayerId(std::string_view id);

    // The number of waiting friend requests, after each successful fetch of them.
    static inline engine::Event<int> OnUpdateRequestFriend;

private:
    engine::Routine PollRoutine(double interval);
    void FetchRequests(RequestListCallback callback);
    void ShowFailure(const std::string& message) const;
    void ShowFailureUnformatted() const;
    static void MarkDuplicated();
    static void OpenWaiting();
    static void CloseWaiting();
    template <class T> static std::vector<T> ReadRows(const engine::JsonValue& data, std::string_view operation);

    bool _initialized = false;
    engine::RoutineHandle _autoFriendRequestListCoroutne;
    std::vector<UIFriendRequestScrollerData> _list;
};
