#pragma once

#include "engine/json/JsonRecord.h"

#include <string>
#include <string_view>
#include <utility>

// The fixed values of the developer REST test scene: the accounts and records it points its requests at on a test
// server. They belong to the test server, not to the game, so they are authored in
// content/dev/TestSceneSettings.json and never built into the code.
struct TestSceneSettings {
    // An account on the test server: its user id and the platform credential it was signed up with.
    struct Account {
        std::string userId;
        std::string credential;

        ENGINE_RECORD(Account, userId, credential)
    };

    // Logs in before the data update.
    Account firstAccount;
    // Logs in from the login button, opening the session the other buttons use.
    Account secondAccount;
    // A mail on the test server that the read button marks read.
    std::string mailId;
    // The nickname the search button looks for.
    std::string searchNickname;
    // The user id the friend request button sends its request to.
    std::string friendRequestUserId;

    // Reads the shipped file strictly: every problem is logged and gives false; what could be read is used all the
    // same, so a broken file leaves empty values that the test server refuses, never a crash.
    // Relative to the content folder.
    static constexpr std::string_view ContentPath = "dev/TestSceneSettings.json";
    static std::pair<bool, TestSceneSettings> LoadFromContent();

    ENGINE_RECORD(TestSceneSettings, firstAccount, secondAccount, mailId, searchNickname, friendRequestUserId)
};
