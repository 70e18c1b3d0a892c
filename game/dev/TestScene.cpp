/*
 * Each button handler copies what it needs from the settings into a coroutine and hands that to
 * Begin, which starts it and keeps its handle while it runs. A routine first asks Connector for
 * the REST client and ends early without one, then suspends on the request's task until the answer
 * is there. An empty answer means there is no code or data to read, so it is tested before any
 * field is used. RunTest is the longer path: between its login and its upload it changes the
 * player's local storages, so its order matters.
 */
#include "game/dev/TestScene.h"

#include "game/data/AppDataManager.h"
#include "game/data/StorageContainer.h"

#include "engine/core/GameObject.h"
#include "engine/json/Json.h"
#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "vantor/Managed/CollectHow.h"
#include "vantor/Network/APIConnector.h"

#include <sys/utsname.h>

#include <algorithm>
#include <optional>
#include <utility>

namespace {

using Vantor::Network::APIConnector;
using StorageType = APIConnector::StorageType;

// Only the second account's login compares a code with this; the other routines that look at a
// code log it as it came.
constexpr int kSuccess = 1;
constexpr std::string_view kDataManagerName = "DataManager";
constexpr int kTestAnimalIds[] = {1, 2};
constexpr std::int64_t kTestExp = 222;
constexpr const char* kTestNickname = "바꿨다";

void LogCode(std::int32_t code) {
    engine::Log::Info(std::to_string(code));
}

void LogData(const engine::JsonValue& data) {
    engine::Log::Info(engine::Json::ToJson(data));
}

} // namespace

void TestScene::OnBtnTest() {
    Begin(RunTest(settings.firstAccount));
}

void TestScene::OnBtnMultipleFetchTest() {
    Begin(RunMultipleFetchTest());
}

void TestScene::OnBtnLoginReq() {
    Begin(RunLoginReq(settings.secondAccount));
}

void TestScene::OnBtnGetMailBox() {
    Begin(RunGetMailBox(settings.mailId));
}

void TestScene::OnBtnGetFriendList() {
    Begin(RunGetFriendList());
}

void TestScene::OnBtnGetReceiveFriendRequestList() {
    Begin(RunGetReceiveFriendRequestList());
}

void TestScene::OnBtnSearchFriendList() {
    Begin(RunSearchFriendList(settings.searchNickname));
}

void TestScene::OnBtnSendFriendRequest() {
    Begin(RunSendFriendRequest(settings.friendRequestUserId));
}

// Handles of finished routines stay in the list until the next Begin, so each one is asked; a list
// that is not empty does not mean that a request is waiting.
bool TestScene::HasRunningRequests() const {
    return std::any_of(_routines.begin(), _routines.end(),
                       [](const engine::RoutineHandle& handle) { return handle.IsRunning(); });
}

// Joins two fields of uname with a space: sysname "Linux" and release "6.1.0" give "Linux 6.1.0".
// When uname fails, the name stands alone without a release.
std::string TestScene::OperatingSystemDescription() {
    utsname names{};
    if (uname(&names) != 0)
        return "Linux";
    return std::string(names.sysname) + " " + names.release;
}

// Drops finished handles first, so repeated presses do not make the list grow without end. A
// routine that is over by the time StartRoutine returns, as when there is no connector, is not
// stored. Nothing here waits for an earlier routine, so two presses can have two requests under
// way.
void TestScene::Begin(engine::Routine routine) {
    std::erase_if(_routines, [](const engine::RoutineHandle& handle) { return !handle.IsRunning(); });
    engine::RoutineHandle handle = StartRoutine(std::move(routine));
    if (handle.IsRunning())
        _routines.push_back(std::move(handle));
}

// The operation is the handler's name and serves only the message, such as "TestScene::OnBtnTest:
// there is no REST connector; nothing is sent." The result can be null, so callers test it before
// sending.
APIConnector* TestScene::Connector(const char* operation) {
    APIConnector* connector = APIConnector::Instance();
    if (connector == nullptr)
        engine::Log::Error(
            engine::Format("{0}::{1}: there is no REST connector; nothing is sent.", TypeName, operation));
    return connector;
}

// Null covers two cases: no object of that name, and an object without the component.
AppDataManager* TestScene::FindDataManager() {
    engine::GameObject* object = engine::GameObject::Find(kDataManagerName);
    return object != nullptr ? object->GetComponent<AppDataManager>() : nullptr;
}

// The account is taken by value, so the coroutine's frame owns its strings and they outlive the
// handler's call and each suspension.
engine::Routine TestScene::RunTest(TestSceneSettings::Account account) {
    constexpr const char* operation = "OnBtnTest";
    APIConnector* connector = Connector(operation);
    if (connector == nullptr)
        co_return;
    {
        // The answer is not looked at: the update below goes out whatever the login did.
        engine::Task<std::optional<Vantor::Network::LoginAns>> login =
            connector->LoginReq(account.userId, std::string(DeviceType), std::string(DeviceId),
                                OperatingSystemDescription(), account.credential);
        // The result is dropped but the wait is needed: it keeps the upload from going out before
        // the login has ended.
        [[maybe_unused]] std::optional<Vantor::Network::LoginAns> ignored = co_await login;
    }

    AppDataManager* manager = FindDataManager();
    if (manager == nullptr) {
        engine::Log::Error(engine::Format("{0}::{1}: there is no \"{2}\" object with an application data manager; "
                                          "nothing is changed or sent.",
                                          TypeName, operation, kDataManagerName));
        co_return;
    }
    // The scene has no scene main to load the player's data; without it the records below would be the built-in
    // defaults rather than the ones kept in the preferences, and a later load would throw the changes away.
    if (!manager->IsInitialized() && !manager->Initialize()) {
        engine::Log::Error(engine::Format("{0}::{1}: the player's data could not be loaded; nothing is changed or "
                                          "sent.",
                                          TypeName, operation));
        co_return;
    }
    StorageContainer* storages = manager->Storages();
    if (storages == nullptr)
        co_return;

    // An animal already owned is refused by the storage, so a second run adds no copy.
    for (int animalId : kTestAnimalIds)
        storages->Animal().AddItem(animalId, Managed::CollectHow::Test);
    // Unlike the animals, this adds up: two runs ask for 444 experience in total. The nickname is
    // simply set to the same text again.
    storages->User().IncreaseExp(kTestExp, Managed::CollectHow::Test);
    storages->User().SetNickName(kTestNickname);

    // The routine was suspended during the login, so the connector is looked up again rather than
    // trusting the earlier pointer. If it is gone by now, the local changes above stay but are not
    // uploaded.
    connector = Connector(operation);
    if (connector == nullptr)
        co_return;
    // The two lists go by position: Animal with the animal record, User with the user record. A
    // category added to one needs its record at the same place in the other. The JSON is built
    // here, after the changes, so it contains them.
    engine::Task<std::optional<Vantor::Network::SetMultipleStorageAns>> update = connector->SetMultipleStorageData(
        {StorageType::Animal, StorageType::User}, {storages->Animal().ToJson(), storages->User().ToJson()});
    // Waiting here keeps the routine running, so HasRunningRequests stays true until the upload
    // has ended.
    [[maybe_unused]] std::optional<Vantor::Network::SetMultipleStorageAns> dropped = co_await update;
}

engine::Routine TestScene::RunMultipleFetchTest() {
    constexpr const char* operation = "OnBtnMultipleFetchTest";
    [[maybe_unused]] AppDataManager* manager = FindDataManager();
    APIConnector* connector = Connector(operation);
    if (connector == nullptr)
        co_return;
    engine::Task<std::optional<Vantor::Network::GetMultipleStorageAns>> request =
        connector->GetMultipleStorageData({StorageType::World});
    std::optional<Vantor::Network::GetMultipleStorageAns> answer = co_await request;
    if (!answer)
        co_return;
    LogCode(answer->code);
    LogData(answer->data);
}

engine::Routine TestScene::RunLoginReq(TestSceneSettings::Account account) {
    APIConnector* connector = Connector("OnBtnLoginReq");
    if (connector == nullptr) {
        engine::Log::Info("Login Failed");
        co_return;
    }
    engine::Task<std::optional<Vantor::Network::LoginAns>> login =
        connector->LoginReq(account.userId, std::string(DeviceType), std::string(DeviceId),
                            OperatingSystemDescription(), account.credential);
    std::optional<Vantor::Network::LoginAns> answer = co_await login;
    // The empty answer is tested first, so code is read only when there is one. No answer and a
    // code other than 1 both log the failure text.
    engine::Log::Info(answer && answer->code == kSuccess ? "로그인 성공 " : "Login Failed");
}

engine::Routine TestScene::RunGetMailBox(std::string mailId) {
    APIConnector* connector = Connector("OnBtnGetMailBox");
    if (connector == nullptr)
        co_return;
    // The mail type is fixed here and only the id comes from the settings, so an id of another
    // type needs a change on this line.
    engine::Task<std::optional<Vantor::Network::ReadMailAns>> request =
        connector->ReadMail(APIConnector::MailType::AdGift, std::move(mailId));
    std::optional<Vantor::Network::ReadMailAns> answer = co_await request;
    if (answer)
        LogCode(answer->code);
}

engine::Routine TestScene::RunGetFriendList() {
    APIConnector* connector = Connector("OnBtnGetFriendList");
    if (connector == nullptr)
        co_return;
    engine::Task<std::optional<Vantor::Network::GetFriendListAns>> request = connector->GetFriendList();
    std::optional<Vantor::Network::GetFriendListAns> answer = co_await request;
    if (answer)
        LogData(answer->data);
}

engine::Routine TestScene::RunGetReceiveFriendRequestList() {
    APIConnector* connector = Connector("OnBtnGetReceiveFriendRequestList");
    if (connector == nullptr)
        co_return;
    // This request has the same answer type as the friend list and logs only its data, so nothing
    // in the log line itself tells the two apart.
    engine::Task<std::optional<Vantor::Network::GetFriendListAns>> request = connector->GetFriendRequestList();
    std::optional<Vantor::Network::GetFriendListAns> answer = co_await request;
    if (answer)
        LogData(answer->data);
}

engine::Routine TestScene::RunSearchFriendList(std::string nickname) {
    APIConnector* connector = Connector("OnBtnSearchFriendList");
    if (connector == nullptr)
        co_return;
    engine::Task<std::optional<Vantor::Network::SearchFriendListAns>> request =
        connector->SearchFriendList(std::move(nickname));
    std::optional<Vantor::Network::SearchFriendListAns> answer = co_await request;
    if (!answer)
        co_return;
    LogCode(answer->code);
    LogData(answer->data);
}

engine::Routine TestScene::RunSendFriendRequest(std::string userId) {
    APIConnector* connector = Connector("OnBtnSendFriendRequest");
    if (connector == nullptr)
        co_return;
    // The id is moved out of the frame into the call, so userId must not be read after this.
    engine::Task<std::optional<Vantor::Network::SendFriendRequestAns>> request =
        connector->SendFriendRequest(std::move(userId));
    std::optional<Vantor::Network::SendFriendRequestAns> answer = co_await request;
    if (answer)
        LogCode(answer->code);
}
