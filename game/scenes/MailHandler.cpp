/*
 * Fetches the player's mailbox from the server, cleans the answer and hands it on. The polling
 * loop and the manual refresh both go through GetMailBox, whose routine awaits the request and
 * runs Parse and then Filter before the callback. Counts are taken from the filtered mailbox, so a
 * number shown from the event agrees with a list built from the callback. Beginning a poll stops
 * the one held before, which keeps a single polling loop per handler.
 */
#include "game/scenes/MailHandler.h"

#include "game/data/AppDataManager.h"
#include "game/scenes/VisitMode.h"

#include "engine/json/Json.h"
#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "engine/routine/Task.h"
#include "engine/routine/Waits.h"
#include "vantor/Network/APIConnector.h"
#include "vantor/Time/TimeManager.h"

#include <algorithm>
#include <utility>

namespace {

// Both parts must be empty: an icon with a code but id 0 still counts as an icon.
bool HasNoSenderIcon(const MailHandler::MailFormat& mail) {
    return mail.sender.userIcon.code == Managed::Code::None && mail.sender.userIcon.id == 0;
}

// Drops the items of code 0 from a mail, logging each.
void DropEmptyItems(MailHandler::MailFormat& mail) {
    const auto dropped = std::remove_if(mail.items.begin(), mail.items.end(),
                                        [](const Managed::Item& item) { return item.code == Managed::Code::None; });
    for (auto it = dropped; it != mail.items.end(); ++it)
        engine::Log::Warning(engine::Format("{0}::{1}: item of code 0 left out. mail({2}), id({3}), amount({4})",
                                            MailHandler::ClassName, "Filter", mail.id, it->id, it->amount));
    // remove_if only moves the kept items forward and leaves the size alone; this erase shortens
    // the list, which the empty-gift check in Filter depends on.
    mail.items.erase(dropped, mail.items.end());
}

} // namespace

void MailHandler::Initialize() {
    engine::Log::Info(engine::Format("{0}::{1}", ClassName, "Initialize"));
    // During a visit IsInitialized stays false and no poll begins.
    if (VisitMode::IsOn())
        return;
    _initialized = true;
    BeginGetFriendRequestListCroutine(refreshInterval);
}

void MailHandler::GetMailBox(Callback callback, std::function<void()> onFailure) {
    StartRoutine(GetMailBoxRoutine(std::move(callback), std::move(onFailure)));
}

// A failed request runs onFailure alone: no counts are raised, and the poll is restarted either
// way.
void MailHandler::GetMailBoxManualy(Callback callback, std::function<void()> onFailure) {
    StopGetFriendRequestListCroutine();
    GetMailBox(
        [callback = std::move(callback)](MailInfo info) {
            // Must come before the move below, after which the mail lists can no longer be
            // counted.
            RaiseCounts(info);
            if (callback)
                callback(std::move(info));
        },
        std::move(onFailure));
    BeginGetFriendRequestListCroutine(refreshInterval);
}

void MailHandler::BeginGetFriendRequestListCroutine(int interval) {
    // This returns before the stop, so a poll already running goes on with its old interval.
    if (interval <= 0)
        return;
    StopGetFriendRequestListCroutine();
    // Set before the routine starts, because the routine clears the flag itself when there is no
    // session; set afterwards, it could overwrite that.
    _polling = true;
    _autoFriendRequestListCoroutne = StartRoutine(GetFriendRequestListCroutine(interval));
}

// Ends the loop only. A request already sent runs in a routine of its own, whose handle is not
// kept, so its answer can still arrive and raise the counts.
void MailHandler::StopGetFriendRequestListCroutine() {
    StopRoutine(_autoFriendRequestListCoroutne);
    _autoFriendRequestListCoroutne = {};
    _polling = false;
}

engine::Routine MailHandler::GetFriendRequestListCroutine(int interval) {
    // The session is checked once, ahead of the loop; a poll begun before login ends here and has
    // to be begun again.
    AppDataManager* data = AppDataManager::Instance();
    if (data == nullptr || !data->IsServerLogined()) {
        _polling = false;
        co_return;
    }
    engine::WaitForSeconds wait{static_cast<float>(interval)};
    while (true) {
        // Not awaited, so a slow answer does not delay the next request. A failure is passed over,
        // and the next round tries again.
        GetMailBox([](MailInfo info) { RaiseCounts(info); });
        co_await wait;
    }
}

engine::Routine MailHandler::GetMailBoxRoutine(Callback callback, std::function<void()> onFailure) {
    auto* connector = Vantor::Network::APIConnector::Instance();
    std::optional<Vantor::Network::GetMailBoxAns> answer;
    if (connector != nullptr) {
        engine::Task<std::optional<Vantor::Network::GetMailBoxAns>> request = connector->GetMailBox();
        answer = co_await request;
    }
    std::optional<MailInfo> info = answer ? Parse(answer->data) : std::nullopt;
    // A missing connector, a request without an answer and unreadable data all end here, but just
    // the last is logged, as it alone has a code to report.
    if (!info) {
        if (answer)
            engine::Log::Warning(
                engine::Format("{0}::{1}: unreadable mailbox. code({2})", ClassName, "GetMailBox", answer->code));
        if (onFailure)
            onFailure();
        co_return;
    }
    if (callback)
        callback(Filter(std::move(*info), NowMs()));
}

std::optional<MailHandler::MailInfo> MailHandler::Parse(const engine::JsonValue& data) {
    if (!data.is_object())
        return std::nullopt;
    engine::JsonResult<MailInfo> read = engine::Json::FromJsonValue<MailInfo>(data);
    if (!read.ok())
        return std::nullopt;
    return std::move(read.value);
}

bool MailHandler::IsExpired(const MailFormat& mail, std::int64_t nowMs) {
    // The last instant counts as expired: a mail created at 0 is out from 604800000 on, where the
    // sum reaches 0.
    return mail.createdAt + MailLifetimeMs - nowMs <= 0;
}

MailHandler::MailInfo MailHandler::Filter(MailInfo info, std::int64_t nowMs) {
    const auto leaveOut = [nowMs](std::vector<MailFormat>& list, bool needsItems) {
        std::vector<MailFormat> kept;
        for (MailFormat& mail : list) {
            // Comes before the checks, so a gift holding nothing but items of code 0 is left out
            // as empty, while a message in the same state stays. The first matching reason is the
            // one logged.
            DropEmptyItems(mail);
            const char* reason = nullptr;
            if (HasNoSenderIcon(mail))
                reason = "no sender icon";
            else if (needsItems && mail.items.empty())
                reason = "gift without items";
            else if (IsExpired(mail, nowMs))
                reason = "expired";
            if (reason != nullptr) {
                engine::Log::Warning(
                    engine::Format("{0}::{1}: mail left out ({2}). id({3})", ClassName, "Filter", reason, mail.id));
                continue;
            }
            kept.push_back(std::move(mail));
        }
        list = std::move(kept);
    };
    leaveOut(info.gift, true);
    leaveOut(info.message, false);
    return info;
}

std::int64_t MailHandler::NowMs() {
    // Brought to milliseconds to match createdAt and MailLifetimeMs.
    return Vantor::TimeUtility::TimeManager::CurrentTimeStamp_Sec() * 1000;
}

int MailHandler::GiftAmount(const MailInfo& info) {
    return static_cast<int>(info.gift.size());
}

int MailHandler::MessageAmount(const MailInfo& info) {
    return static_cast<int>(
        std::count_if(info.message.begin(), info.message.end(), [](const MailFormat& mail) { return !mail.isRead; }));
}

void MailHandler::RaiseCounts(const MailInfo& info) {
    OnUpdateRecieveMail.Invoke(GiftAmount(info), MessageAmount(info));
}
