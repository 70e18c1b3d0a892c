#pragma once

#include "game/scenes/UIMailPopupTypes.h"

#include "engine/events/Event.h"
#include "engine/json/JsonValue.h"
#include "engine/routine/RoutineHandle.h"
#include "vantor/Framework/Singleton.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

// The play scene's one owner of the mailbox request: while a server session exists it fetches the mailbox at once
// and then every `refreshInterval` seconds, and announces after every answer how many gifts and unread messages
// wait. It keeps no mail: each answer is handed to its caller and forgotten.
class MailHandler : public Vantor::Framework::Singleton<MailHandler> {
public:
    static constexpr std::string_view ClassName = "MailHandler";
    // How long the server keeps a mail after it was created.
    static constexpr std::int64_t MailLifetimeMs = 7LL * 24 * 60 * 60 * 1000;

    using MailInfo = UIMailPopupTypes::MailInfo;
    using MailFormat = UIMailPopupTypes::MailFormat;
    using Callback = std::function<void(MailInfo)>;

    // Seconds between two polls; 0 or less polls never.
    int refreshInterval = 60;

    // Starts the poll, outside a visit to a friend.
    void Initialize();
    bool IsInitialized() const { return _initialized; }

    // One mailbox request; the callback gets the filtered mailbox, and never runs for a failed or unreadable answer,
    // which runs `onFailure` instead (a list uses it to take its waiting indicator down).
    void GetMailBox(Callback callback, std::function<void()> onFailure = {});
    // Stops the poll, sends one request whose answer raises the count event before the callback, and polls again.
    void GetMailBoxManualy(Callback callback, std::function<void()> onFailure = {});
    void BeginGetFriendRequestListCroutine(int interval);
    void StopGetFriendRequestListCroutine();
    bool IsPolling() const { return _polling; }

    // The mailbox of an answer's data, or none when it is missing or not a mailbox.
    static std::optional<MailInfo> Parse(const engine::JsonValue& data);
    // What the lists and the counts both show: items of code 0 are dropped; a mail whose sender has no icon, a gift
    // left without items, and mail older than its lifetime at `nowMs` are left out. Each dropped thing is logged;
    // nothing is deleted on the server for it.
    static MailInfo Filter(MailInfo info, std::int64_t nowMs);
    // Whether a mail is past its lifetime at `nowMs`.
    static bool IsExpired(const MailFormat& mail, std::int64_t nowMs);
    // Unix milliseconds of the game clock.
    static std::int64_t NowMs();
    // Gifts (read or not) and unread messages.
    static int GiftAmount(const MailInfo& info);
    static int MessageAmount(const MailInfo& info);
    // Raises the count event for a mailbox.
    static void RaiseCounts(const MailInfo& info);

    // The number of gifts and of unread messages, after each mailbox answer.
    static inline engine::Event<int, int> OnUpdateRecieveMail;

private:
    engine::Routine GetMailBoxRoutine(Callback callback, std::function<void()> onFailure);
    engine::Routine GetFriendRequestListCroutine(int interval);

    bool _initialized = false;
    bool _polling = false;
    engine::RoutineHandle _autoFriendRequestListCoroutne;
};
