#pragma once

// Private to engine/web: the transport's headers stay out of the game's includes.

#include "engine/web/WebRequest.h"

#include <curl/curl.h>

#include <chrono>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// Everything one request owns. It lives on the heap so that curl's pointers into it (body, error buffer, callback
// data) stay put when the WebRequest holding it is moved.
struct WebRequestState {
    enum class Phase { Created, InFlight, Done };

    std::string method;
    std::string url;
    std::string body;
    bool hasBody = false;
    std::vector<std::pair<std::string, std::string>> headers;
    std::chrono::milliseconds timeout{0};

    Phase phase = Phase::Created;
    WebRequest::ResultKind result = WebRequest::ResultKind::InProgress;
    long responseCode = 0;
    std::string error;
    std::string text;
    // The last status line received, e.g. "HTTP/1.1 500 Internal Server Error".
    std::string statusLine;
    // Set when the answer could not be stored; curl then stops the transfer with a write error.
    bool receiveFailed = false;

    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    char errorBuffer[CURL_ERROR_SIZE] = {};
};

} // namespace engine
