/*
 * Keeps one curl multi handle and a list of the states queued on it. Start adds a transfer to
 * both, Poll advances them and passes finished ones to WebRequest::FinishTransfer, and Stop or
 * AbortAll takes them out early. The list does not own its states, so each must leave it before
 * its WebRequest destroys it. A reset closes the multi handle, which the next Start creates again,
 * but keeps curl's global set-up.
 */
#include "engine/web/WebRequestManager.h"

#include "engine/events/ProcessReset.h"
#include "engine/log/Log.h"
#include "engine/web/WebRequest.h"
#include "engine/web/WebRequestState.h"

#include <curl/curl.h>

#include <algorithm>
#include <string>
#include <vector>

namespace engine {
namespace {

struct ManagerData {
    bool curlTried = false;
    bool curlReady = false;
    CURLM* multi = nullptr;
    std::vector<WebRequestState*> active;
    std::chrono::milliseconds defaultTimeout = WebRequestManager::BuiltInTimeout;
};

void ResetManager();

// Never destroyed: a request held by some static object may still detach itself while the process exits.
ManagerData& Data() {
    static ManagerData* data = [] {
        auto* created = new ManagerData();
        ProcessReset::Register(ResetManager);
        return created;
    }();
    return *data;
}

void ResetManager() {
    // Aborting first takes the easy handles off the multi handle before it is cleaned up.
    WebRequestManager::AbortAll();
    ManagerData& d = Data();
    if (d.multi != nullptr) {
        curl_multi_cleanup(d.multi);
        d.multi = nullptr;
    }
    d.defaultTimeout = WebRequestManager::BuiltInTimeout;
}

// A state that is not listed is ignored, so forgetting twice does no harm.
void Forget(ManagerData& d, WebRequestState* state) {
    auto it = std::find(d.active.begin(), d.active.end(), state);
    if (it != d.active.end())
        d.active.erase(it);
}

} // namespace

bool WebRequestManager::EnsureCurl() {
    ManagerData& d = Data();
    if (!d.curlTried) {
        // Set before the attempt, so a failure is logged once and later calls return false without
        // trying again.
        d.curlTried = true;
        const CURLcode code = curl_global_init(CURL_GLOBAL_DEFAULT);
        d.curlReady = code == CURLE_OK;
        if (!d.curlReady)
            Log::Error(std::string("Web requests are unavailable: ") + curl_easy_strerror(code));
    }
    return d.curlReady;
}

bool WebRequestManager::Start(WebRequestState& state) {
    ManagerData& d = Data();
    if (!EnsureCurl())
        return false;
    if (d.multi == nullptr) {
        d.multi = curl_multi_init();
        if (d.multi == nullptr) {
            Log::Error("Web requests are unavailable: the transfer pool could not be created");
            return false;
        }
    }
    const CURLMcode code = curl_multi_add_handle(d.multi, state.easy);
    if (code != CURLM_OK) {
        Log::Error(std::string("Web request could not be queued: ") + curl_multi_strerror(code));
        return false;
    }
    // Listed only after curl took the handle, so a failed Start leaves nothing to undo here.
    d.active.push_back(&state);
    return true;
}

void WebRequestManager::Stop(WebRequestState& state) {
    ManagerData& d = Data();
    if (d.multi != nullptr && state.easy != nullptr)
        curl_multi_remove_handle(d.multi, state.easy);
    Forget(d, &state);
}

void WebRequestManager::Poll() {
    ManagerData& d = Data();
    if (d.multi == nullptr || d.active.empty())
        return;
    int running = 0;
    const CURLMcode performed = curl_multi_perform(d.multi, &running);
    // An error is logged but does not end the call: transfers that did finish are still collected
    // below.
    if (performed != CURLM_OK)
        Log::Error(std::string("Web requests could not be advanced: ") + curl_multi_strerror(performed));

    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(d.multi, &queued)) {
        if (message->msg != CURLMSG_DONE)
            continue;
        // The message is gone once its handle leaves the multi handle, so take what it says first.
        CURL* easy = message->easy_handle;
        const CURLcode result = message->data.result;
        char* owner = nullptr;
        // Returns the state pointer that Configure stored on the handle, which leads from curl's
        // message back to the request.
        curl_easy_getinfo(easy, CURLINFO_PRIVATE, &owner);
        // Must precede FinishTransfer, which frees the easy handle.
        curl_multi_remove_handle(d.multi, easy);
        auto* state = reinterpret_cast<WebRequestState*>(owner);
        if (state == nullptr)
            continue;
        Forget(d, state);
        WebRequest::FinishTransfer(*state, result);
    }
}

int WebRequestManager::ActiveCount() {
    return static_cast<int>(Data().active.size());
}

bool WebRequestManager::SetDefaultTimeout(std::chrono::milliseconds timeout) {
    // Zero is refused because requests use it to mean this default, so no real limit would be
    // left.
    if (timeout.count() <= 0) {
        Log::Warning("Web request default time-out must be positive; keeping " +
                     std::to_string(Data().defaultTimeout.count()) + " ms");
        return false;
    }
    Data().defaultTimeout = timeout;
    return true;
}

std::chrono::milliseconds WebRequestManager::DefaultTimeout() {
    return Data().defaultTimeout;
}

void WebRequestManager::AbortAll() {
    ManagerData& d = Data();
    // The loop walks its own copy of the list. The clear is needed because a moved-from vector is
    // not guaranteed to be empty.
    const std::vector<WebRequestState*> active = std::move(d.active);
    d.active.clear();
    for (WebRequestState* state : active) {
        // Off the multi handle first, since FinishFailed frees the easy handle.
        if (d.multi != nullptr)
            curl_multi_remove_handle(d.multi, state->easy);
        WebRequest::FinishFailed(*state, WebRequest::ResultKind::ConnectionError, "Request aborted", false);
    }
}

} // namespace engine
