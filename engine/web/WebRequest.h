#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

struct WebRequestState;

// One HTTP GET or POST. Describe it, Send it, then check IsDone once per frame: WebRequestManager::Poll (called by the
// frame loop) moves every transfer along without blocking. The answer stays readable after completion, also for error
// statuses. Moving a request keeps its transfer going; destroying one that is still in flight cancels it.
// Redirects are not followed: a 3xx answer completes as a success with its own status and body.
class WebRequest {
public:
    enum class ResultKind {
        InProgress,
        Success,
        // No answer: refused, unreachable, timed out, aborted, or the request could not start.
        ConnectionError,
        // The server answered with a status of 400 or above.
        ProtocolError,
        // An answer arrived but could not be taken in (memory, broken content encoding).
        DataProcessingError,
    };

    static WebRequest Get(std::string url);
    // The body is sent as is. Without a Content-Type header the transport's form type is used, so set one.
    static WebRequest Post(std::string url, std::string body);

    ~WebRequest();
    WebRequest(WebRequest&& other) noexcept;
    WebRequest& operator=(WebRequest&& other) noexcept;
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    // Adds or replaces (names compare without case) a header. Refused after Send, and for names that are not HTTP
    // tokens or values holding line breaks, which would smuggle in headers of their own. An empty value is sent empty.
    bool SetRequestHeader(std::string_view name, std::string_view value);
    // The whole transfer's limit; zero means the manager's default at the time of Send. Refused after Send.
    bool SetTimeout(std::chrono::milliseconds timeout);
    std::chrono::milliseconds Timeout() const;

    // Starts the transfer. False when it was already sent or aborted, or could not start; in the last case the
    // request is already done with a ConnectionError saying why.
    bool Send();
    // Cancels: the request completes at once as a ConnectionError "Request aborted". Nothing once it is done.
    void Abort();

    bool IsSent() const;
    bool IsDone() const;
    // The HTTP status of the answer; 0 while in progress and when no answer came.
    long ResponseCode() const;
    ResultKind Result() const;
    // Empty on success; the status line for a protocol error, the transport's message otherwise.
    const std::string& Error() const;
    // The answer body as received, also for error statuses.
    const std::string& Text() const;

    const std::string& Url() const;
    const std::string& Method() const;

    // Percent-encodes, in uppercase hex, every byte of the UTF-8 text outside A-Z a-z 0-9 - . _ ~ (space too, as %20).
    static std::string EscapeURL(std::string_view text);
    static std::string_view ResultName(ResultKind kind);

private:
    friend class WebRequestManager;

    explicit WebRequest(std::unique_ptr<WebRequestState> state);

    // The manager hands back a transfer curl has finished (with its CURLcode) or one it cancels.
    static void FinishTransfer(WebRequestState& state, int curlCode);
    static void FinishFailed(WebRequestState& state, ResultKind kind, std::string error, bool log);
    void Release();

    // Null only in a moved-from request, which reads as done and failed.
    std::unique_ptr<WebRequestState> _state;
};

} // namespace engine
