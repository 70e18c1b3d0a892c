/*
 * Takes a request from Created through InFlight to Done, with its data in a WebRequestState that
 * curl's callbacks and the manager reach by pointer. Send creates, configures and queues an easy
 * handle; the manager's Poll then drives the callbacks, which fill the state, and calls
 * FinishTransfer to settle the result. Failures are settled by FinishFailed, which also frees the
 * handles. The state lives on the heap, so moving a WebRequest leaves the pointers given to curl
 * valid. A handle in flight must come off the multi handle before it is freed.
 */
#include "engine/web/WebRequest.h"

#include "engine/log/Log.h"
#include "engine/web/WebRequestManager.h"
#include "engine/web/WebRequestState.h"

#include <curl/curl.h>

#include <algorithm>
#include <climits>

namespace engine {
namespace {

// The getters return references, so a request without state needs a string that outlives the call.
const std::string& EmptyText() {
    static const std::string empty;
    return empty;
}

const std::string& MovedAwayText() {
    static const std::string text = "This request was moved to another WebRequest";
    return text;
}

// Header names are limited to these characters; a space or a colon in a name fails here.
bool IsTokenChar(unsigned char c) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
        return true;
    return std::string_view("!#$%&'*+-.^_`|~").find(static_cast<char>(c)) != std::string_view::npos;
}

// Folds ASCII letters only, whatever the locale, which is enough because header names are ASCII
// tokens.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
               return lower(x) == lower(y);
           });
}

// Logs name the endpoint only: query strings may carry keys and tokens.
std::string Describe(const WebRequestState& state) {
    const auto query = state.url.find_first_of("?#");
    return state.method + " " + state.url.substr(0, query);
}

// Curl calls these from inside curl_multi_perform; nothing may be thrown back through it.
size_t ReceiveBody(char* data, size_t size, size_t count, void* user) {
    auto* state = static_cast<WebRequestState*>(user);
    const size_t bytes = size * count;
    try {
        state->text.append(data, bytes);
    } catch (...) {
        // Returning less than was offered makes curl end the transfer with a write error; the flag
        // lets FinishTransfer report memory as the cause.
        state->receiveFailed = true;
        return 0;
    }
    return bytes;
}

// Curl passes one complete header line per call, without a terminating zero, so the length has to
// be used. Each new status line replaces the last one, so after an interim "100 Continue" the
// final answer's line is the one kept.
size_t ReceiveHeader(char* data, size_t size, size_t count, void* user) {
    auto* state = static_cast<WebRequestState*>(user);
    const size_t bytes = size * count;
    std::string_view line(data, bytes);
    if (line.substr(0, 5) == "HTTP/") {
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n' || line.back() == ' '))
            line.remove_suffix(1);
        try {
            state->statusLine.assign(line);
        } catch (...) {
            state->receiveFailed = true;
            return 0;
        }
    }
    return bytes;
}

// Nulls each pointer once freed, so a second call does nothing. The easy handle goes first because
// it refers to the header list, which curl does not copy. The easy handle must already be off the
// multi handle.
void ReleaseHandles(WebRequestState& state) {
    if (state.easy != nullptr) {
        curl_easy_cleanup(state.easy);
        state.easy = nullptr;
    }
    if (state.headerList != nullptr) {
        curl_slist_free_all(state.headerList);
        state.headerList = nullptr;
    }
}

// Builds the header list curl sends; false when it runs out of memory.
bool BuildHeaderList(WebRequestState& state) {
    bool hasExpect = false;
    for (const auto& [name, value] : state.headers) {
        hasExpect = hasExpect || EqualsIgnoringCase(name, "Expect");
        // "Name;" is curl's way to send a header with an empty value ("Name:" would remove it).
        const std::string line = value.empty() ? name + ";" : name + ": " + value;
        // On failure the old list is untouched and still held by the state, so ReleaseHandles can
        // free it later.
        curl_slist* grown = curl_slist_append(state.headerList, line.c_str());
        if (grown == nullptr)
            return false;
        state.headerList = grown;
    }
    if (state.hasBody && !hasExpect) {
        // Large bodies would otherwise wait for a "100 Continue" that many servers never send.
        curl_slist* grown = curl_slist_append(state.headerList, "Expect:");
        if (grown == nullptr)
            return false;
        state.headerList = grown;
    }
    return true;
}

// Sets every option of the transfer; the first refusal's message, or empty when all took.
std::string Configure(WebRequestState& state) {
    // Curl keeps pointers to the state, its error buffer and its body rather than copies, so the
    // state must stay put and the body unchanged until the transfer ends.
    CURL* easy = state.easy;
    CURLcode code = CURLE_OK;
    // Keeps the first failure; later options are still set, but their results cannot overwrite it.
    auto set = [&code](CURLcode result) {
        if (code == CURLE_OK)
            code = result;
    };
    set(curl_easy_setopt(easy, CURLOPT_URL, state.url.c_str()));
    set(curl_easy_setopt(easy, CURLOPT_PRIVATE, static_cast<void*>(&state)));
    // Single-threaded with time-outs: curl must not use signals to interrupt name lookups.
    set(curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L));
    set(curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, state.errorBuffer));
    set(curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &ReceiveBody));
    set(curl_easy_setopt(easy, CURLOPT_WRITEDATA, static_cast<void*>(&state)));
    set(curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &ReceiveHeader));
    set(curl_easy_setopt(easy, CURLOPT_HEADERDATA, static_cast<void*>(&state)));

    // Zero means no own limit was set, so the manager's default is read here, at Send; changing
    // that default later does not affect this transfer.
    auto timeout = state.timeout.count() > 0 ? state.timeout : WebRequestManager::DefaultTimeout();
    // Curl takes a long, which has 32 bits on some platforms, so a larger count is held at
    // LONG_MAX instead of wrapping.
    const long timeoutMs = static_cast<long>(std::min<std::chrono::milliseconds::rep>(timeout.count(), LONG_MAX));
    set(curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeoutMs));

    if (state.hasBody) {
        set(curl_easy_setopt(easy, CURLOPT_POST, 1L));
        set(curl_easy_setopt(easy, CURLOPT_POSTFIELDS, state.body.data()));
        // After POSTFIELDS, so the body is sent by its length (it may hold any byte) rather than up to a zero.
        set(curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(state.body.size())));
    } else {
        set(curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L));
    }

    if (code != CURLE_OK)
        return curl_easy_strerror(code);
    if (!BuildHeaderList(state))
        return "Out of memory while preparing the request headers";
    // Set after the list is complete, since appending the first entry is what creates the list's
    // head.
    if (const CURLcode headers = curl_easy_setopt(easy, CURLOPT_HTTPHEADER, state.headerList); headers != CURLE_OK)
        return curl_easy_strerror(headers);
    return {};
}

// Separates trouble with taking in an answer from trouble with getting one; FinishTransfer picks
// the result kind by it.
bool IsDataProcessing(CURLcode code) {
    return code == CURLE_WRITE_ERROR || code == CURLE_BAD_CONTENT_ENCODING || code == CURLE_FILESIZE_EXCEEDED ||
           code == CURLE_OUT_OF_MEMORY;
}

std::unique_ptr<WebRequestState> MakeState(std::string method, std::string url) {
    auto state = std::make_unique<WebRequestState>();
    state->method = std::move(method);
    state->url = std::move(url);
    return state;
}

} // namespace

WebRequest::WebRequest(std::unique_ptr<WebRequestState> state) : _state(std::move(state)) {}

WebRequest WebRequest::Get(std::string url) {
    return WebRequest(MakeState("GET", std::move(url)));
}

WebRequest WebRequest::Post(std::string url, std::string body) {
    auto state = MakeState("POST", std::move(url));
    state->body = std::move(body);
    state->hasBody = true;
    return WebRequest(std::move(state));
}

WebRequest::~WebRequest() {
    Release();
}

// Moving the pointer leaves the other request null, so its destructor has nothing to cancel or
// free.
WebRequest::WebRequest(WebRequest&& other) noexcept : _state(std::move(other._state)) {}

WebRequest& WebRequest::operator=(WebRequest&& other) noexcept {
    // Without this test, assigning a request to itself would cancel it and destroy its state.
    if (this != &other) {
        Release();
        _state = std::move(other._state);
    }
    return *this;
}

// The order matters: Stop takes the easy handle off the multi handle and drops the manager's
// pointer, then the handles are freed, and the state goes last because curl holds pointers into
// it.
void WebRequest::Release() {
    if (!_state)
        return;
    if (_state->phase == WebRequestState::Phase::InFlight)
        WebRequestManager::Stop(*_state);
    ReleaseHandles(*_state);
    _state.reset();
}

bool WebRequest::SetRequestHeader(std::string_view name, std::string_view value) {
    // Headers are copied into curl's list during Send, so a later change would have no effect on
    // the transfer.
    if (!_state || _state->phase != WebRequestState::Phase::Created) {
        Log::Warning("Web request header '" + std::string(name) + "' ignored: the request was already sent");
        return false;
    }
    const bool nameOk = !name.empty() && std::all_of(name.begin(), name.end(),
                                                     [](char c) { return IsTokenChar(static_cast<unsigned char>(c)); });
    // The explicit length of 3 makes the zero byte part of the set; without it the view would end
    // before that byte.
    const bool valueOk = value.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
    if (!nameOk || !valueOk) {
        Log::Warning("Web request header '" + std::string(name) + "' refused: malformed name or value");
        return false;
    }
    for (auto& [existing, existingValue] : _state->headers) {
        if (EqualsIgnoringCase(existing, name)) {
            // The name is replaced too, so the spelling used last is the one sent: setting
            // "accept" after "Accept" leaves one header, "accept".
            existing.assign(name);
            existingValue.assign(value);
            return true;
        }
    }
    _state->headers.emplace_back(std::string(name), std::string(value));
    return true;
}

bool WebRequest::SetTimeout(std::chrono::milliseconds timeout) {
    if (!_state || _state->phase != WebRequestState::Phase::Created) {
        Log::Warning("Web request time-out ignored: the request was already sent");
        return false;
    }
    if (timeout.count() < 0) {
        Log::Warning("Web request time-out must not be negative; using the default");
        // Zero is the stored form of "use the default", so a negative value is accepted with a
        // warning and the method still returns true.
        timeout = std::chrono::milliseconds(0);
    }
    _state->timeout = timeout;
    return true;
}

std::chrono::milliseconds WebRequest::Timeout() const {
    return _state ? _state->timeout : std::chrono::milliseconds(0);
}

// Each failure after the phase check passes through FinishFailed, which frees whatever was created
// so far and marks the request done. It can therefore not be sent again; a new one has to be made.
bool WebRequest::Send() {
    if (!_state) {
        Log::Warning("Web request not sent: it was moved to another WebRequest");
        return false;
    }
    WebRequestState& state = *_state;
    if (state.phase != WebRequestState::Phase::Created) {
        Log::Warning("Web request " + Describe(state) + " not sent again: it was already sent or aborted");
        return false;
    }
    // Curl reads the url as a C string and would request only the part before the zero.
    if (state.url.find('\0') != std::string::npos) {
        FinishFailed(state, ResultKind::ConnectionError, "Malformed URL: it holds a zero byte", true);
        return false;
    }
    if (!WebRequestManager::EnsureCurl()) {
        FinishFailed(state, ResultKind::ConnectionError, "Web requests are unavailable", true);
        return false;
    }
    state.easy = curl_easy_init();
    if (state.easy == nullptr) {
        FinishFailed(state, ResultKind::ConnectionError, "The transfer could not be created", true);
        return false;
    }
    if (std::string problem = Configure(state); !problem.empty()) {
        FinishFailed(state, ResultKind::ConnectionError, "The transfer could not be set up: " + problem, true);
        return false;
    }
    if (!WebRequestManager::Start(state)) {
        FinishFailed(state, ResultKind::ConnectionError, "The transfer could not be queued", true);
        return false;
    }
    // Set only once the manager holds the transfer, because InFlight is what makes Abort and
    // Release call Stop.
    state.phase = WebRequestState::Phase::InFlight;
    return true;
}

// Also works before Send: the request goes straight from Created to Done, and a later Send is
// refused.
void WebRequest::Abort() {
    if (!_state || _state->phase == WebRequestState::Phase::Done)
        return;
    if (_state->phase == WebRequestState::Phase::InFlight)
        WebRequestManager::Stop(*_state);
    // Not logged, since the caller asked for this outcome.
    FinishFailed(*_state, ResultKind::ConnectionError, "Request aborted", false);
}

// Does not touch the multi handle, so a caller with a queued transfer removes it first. The
// response code and text are left as they are, which keeps an error answer's body readable.
void WebRequest::FinishFailed(WebRequestState& state, ResultKind kind, std::string error, bool log) {
    ReleaseHandles(state);
    state.phase = WebRequestState::Phase::Done;
    state.result = kind;
    state.error = std::move(error);
    if (log)
        Log::Warning("Web request " + Describe(state) + " failed: " + state.error);
}

// Expects the easy handle to be off the multi handle but not yet freed.
void WebRequest::FinishTransfer(WebRequestState& state, int curlCode) {
    const auto code = static_cast<CURLcode>(curlCode);
    long status = 0;
    // Has to come before ReleaseHandles, as the status is read from the easy handle.
    if (curl_easy_getinfo(state.easy, CURLINFO_RESPONSE_CODE, &status) == CURLE_OK)
        state.responseCode = status;

    if (code == CURLE_OK && !state.receiveFailed) {
        ReleaseHandles(state);
        state.phase = WebRequestState::Phase::Done;
        // Curl counts any complete answer as a success, so the status decides here: 302 gives
        // Success, 404 gives ProtocolError.
        if (state.responseCode < 400) {
            state.result = ResultKind::Success;
            return;
        }
        // The status line reads like "HTTP/1.1 404 Not Found"; if none was kept, the text is "HTTP
        // 404".
        std::string error = state.statusLine.empty() ? "HTTP " + std::to_string(state.responseCode) : state.statusLine;
        FinishFailed(state, ResultKind::ProtocolError, std::move(error), true);
        return;
    }

    std::string error;
    // Checked first, because curl's own message would only speak of a failed write. The error
    // buffer comes next, as it is more specific than the general text for the code.
    if (state.receiveFailed)
        error = "Out of memory while receiving the answer";
    else if (state.errorBuffer[0] != '\0')
        error = state.errorBuffer;
    else
        error = curl_easy_strerror(code);
    // Makes time-outs recognisable by one phrase: "Timeout was reached" becomes "Request timed
    // out: Timeout was reached", while a message that already says "timed out" stays as it is.
    if (code == CURLE_OPERATION_TIMEDOUT && error.find("timed out") == std::string::npos)
        error = "Request timed out: " + error;
    const ResultKind kind =
        state.receiveFailed || IsDataProcessing(code) ? ResultKind::DataProcessingError : ResultKind::ConnectionError;
    FinishFailed(state, kind, std::move(error), true);
}

bool WebRequest::IsSent() const {
    return _state && _state->phase != WebRequestState::Phase::Created;
}

// A request without state counts as done, so a loop waiting on it ends.
bool WebRequest::IsDone() const {
    return !_state || _state->phase == WebRequestState::Phase::Done;
}

long WebRequest::ResponseCode() const {
    return _state ? _state->responseCode : 0;
}

WebRequest::ResultKind WebRequest::Result() const {
    return _state ? _state->result : ResultKind::ConnectionError;
}

const std::string& WebRequest::Error() const {
    return _state ? _state->error : MovedAwayText();
}

const std::string& WebRequest::Text() const {
    return _state ? _state->text : EmptyText();
}

const std::string& WebRequest::Url() const {
    return _state ? _state->url : EmptyText();
}

const std::string& WebRequest::Method() const {
    return _state ? _state->method : EmptyText();
}

std::string WebRequest::EscapeURL(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    // The worst case is three characters for each byte, so the string does not grow again while it
    // is filled.
    out.reserve(text.size() * 3);
    for (const char ch : text) {
        // Unsigned, because a negative char would give a negative index into the hex digits.
        const auto c = static_cast<unsigned char>(ch);
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out.push_back(ch);
        } else {
            out.push_back('%');
            // The high four bits come first: "/" is 0x2F and becomes "%2F". A multi-byte character
            // is escaped byte by byte, so C3 A9 becomes "%C3%A9".
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 0x0F]);
        }
    }
    return out;
}

std::string_view WebRequest::ResultName(ResultKind kind) {
    switch (kind) {
    case ResultKind::InProgress:
        return "InProgress";
    case ResultKind::Success:
        return "Success";
    case ResultKind::ConnectionError:
        return "ConnectionError";
    case ResultKind::ProtocolError:
        return "ProtocolError";
    case ResultKind::DataProcessingError:
        return "DataProcessingError";
    }
    // Reached only by a value outside the enumerators. With no default case, compilers can warn
    // when a new kind is not handled above.
    return "Unknown";
}

} // namespace engine
