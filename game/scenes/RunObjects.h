#pragma once

#include <string>

// The objects kept for the whole run, made by whichever scene loads first (the login, download or play scene): the
// application data manager on the shipped content, the REST connector, the game clock, the sound controller and the
// common waiting and loading panels. A later load finds them kept.
class RunObjects {
public:
    // A server for this run only: the platform login is switched on and every request goes to `apiRoot` (e.g.
    // "http://127.0.0.1:8080/api/v1"); nothing is written to the content. Empty: the settings as shipped.
    static void SetServerForRun(std::string apiRoot);
    static const std::string& ServerForRun();

    static void Build();
};
