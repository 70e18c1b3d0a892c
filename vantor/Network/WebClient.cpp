/*
 * Runs one HTTP request per routine call and hands the outcome to a callback. Both methods take
 * the same path: build the request, add headers, send it, suspend until it is done, then report
 * either an empty error with the answer or the error with an empty answer. The component keeps
 * nothing between calls, so several can be under way at once without sharing state.
 */
#include "vantor/Network/WebClient.h"

#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "engine/routine/Waits.h"
#include "engine/web/WebRequest.h"

#include <optional>
#include <utility>

namespace Vantor::Network {
namespace {

// An empty callback is allowed, and the outcome is then only logged; calling an empty
// std::function would throw.
void Report(const WebClient::ReceiveCallback& cbReceive, std::string error, std::string text) {
    if (cbReceive)
        cbReceive(std::move(error), std::move(text));
}

} // namespace

engine::Routine WebClient::HttpGet(std::string url, std::string headerKey, std::string headerValue,
                                   ReceiveCallback cbReceive) {
    engine::WebRequest request = engine::WebRequest::Get(url);
    if (!headerKey.empty()) {
        engine::Log::Warning(engine::Format("{0}::{1} - header={2}", TypeName, "HttpGet", headerKey));
        request.SetRequestHeader(headerKey, headerValue);
    }
    request.Send();
    // The lambda refers to the local request, which stays alive in the routine's frame while it is
    // suspended. The parameters are taken by value for the same reason.
    engine::WaitUntil done{[&request] { return request.IsDone(); }};
    co_await done;

    if (request.Result() == engine::WebRequest::ResultKind::Success) {
        engine::Log::Info(engine::Format("{0}::{1} - received", TypeName, "HttpGet"));
        Report(cbReceive, std::string(), request.Text());
    } else {
        engine::Log::Error(engine::Format("{0}::{1} - Something went wrong, and returned error={2}", TypeName,
                                          "HttpGet", request.Error()));
        Report(cbReceive, request.Error(), std::string());
    }
}

engine::Routine WebClient::HttpPost(std::string url, std::string headerKey, std::string headerValue,
                                    std::string jsonData, ReceiveCallback cbReceive) {
    // An empty text goes out as an empty body.
    engine::WebRequest request = engine::WebRequest::Post(url, std::move(jsonData));
    if (!headerKey.empty()) {
        engine::Log::Error(engine::Format("{0}::{1} - header={2}", TypeName, "HttpPost", headerKey));
        request.SetRequestHeader(headerKey, headerValue);
    }
    // Set after the caller's header, so this value wins: a headerKey of "Content-Type" with
    // "text/plain" still goes out as application/json.
    request.SetRequestHeader("Content-Type", "application/json");
    request.Send();
    engine::WaitUntil done{[&request] { return request.IsDone(); }};
    co_await done;

    if (request.Result() == engine::WebRequest::ResultKind::Success) {
        engine::Log::Info(engine::Format("{0}::{1} - {2}", TypeName, "HttpPost", request.Text()));
        Report(cbReceive, std::string(), request.Text());
    } else {
        engine::Log::Error(engine::Format("{0}::{1} - Something went wrong, and returned error({2}), url({3})",
                                          TypeName, "HttpPost", request.Error(), url));
        Report(cbReceive, request.Error(), std::string());
    }
}

} // namespace Vantor::Network
