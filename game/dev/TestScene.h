#pragma once

#include "game/dev/TestSceneSettings.h"

#include "engine/core/Component.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/routine/Task.h"

#include <string>
#include <string_view>
#include <vector>

class AppDataManager;

namespace Vantor::Network {
class APIConnector;
}

// A developer scene's one component for trying the REST client against a server by hand: one handler per button,
// each starting a routine that sends one or two requests through the live connector with the scene's fixed test
// values and writes what came back to the log. The game never enters the scene; which button calls which handler
// is wired where the scene is built. Nothing happens at start or per frame.
//
// Requests go out whether or not a session exists: before a login in the same run they carry no token.
class TestScene : public engine::Component {
public:
    static constexpr std::string_view TypeName = "TestScene";
    // What the test logins send as the device's type and id.
    static constexpr std::string_view DeviceType = "1";
    static constexpr std::string_view DeviceId = "2";

    // Wired by the scene's builder from content/dev/TestSceneSettings.json.
    TestSceneSettings settings;

    // Logs in with the first test account, then gives animals 1 and 2, 222 experience and a new nickname to the
    // local storages and uploads the animal and user records. Logs nothing of its own.
    void OnBtnTest();
    // Fetches the World category; logs the code, then the data.
    void OnBtnMultipleFetchTest();
    // Logs in with the second test account: "로그인 성공 " on success, "Login Failed" otherwise.
    void OnBtnLoginReq();
    // Marks the fixed mail read (not the mailbox list, whatever the name says); logs the code.
    void OnBtnGetMailBox();
    // The friend list's data.
    void OnBtnGetFriendList();
    // The received friend requests' data.
    void OnBtnGetReceiveFriendRequestList();
    // Searches the fixed nickname; logs the code, then the data.
    void OnBtnSearchFriendList();
    // Sends a friend request to the fixed user id; logs the code.
    void OnBtnSendFriendRequest();

    // Whether a request started by a handler is still waiting for its answer.
    bool HasRunningRequests() const;

    // What the test logins send as the OS type: the operating system's name and release.
    static std::string OperatingSystemDescription();

private:
    void Begin(engine::Routine routine);

    engine::Routine RunTest(TestSceneSettings::Account account);
    engine::Routine RunMultipleFetchTest();
    engine::Routine RunLoginReq(TestSceneSettings::Account account);
    engine::Routine RunGetMailBox(std::string mailId);
    engine::Routine RunGetFriendList();
    engine::Routine RunGetReceiveFriendRequestList();
    engine::Routine RunSearchFriendList(std::string nickname);
    engine::Routine RunSendFriendRequest(std::string userId);

    // The live connector; none is logged as an error, since no request can go out.
    static Vantor::Network::APIConnector* Connector(const char* operation);
    // The application data manager on the scene object "DataManager", or none.
    static AppDataManager* FindDataManager();

    std::vector<engine::RoutineHandle> _routines;
};
