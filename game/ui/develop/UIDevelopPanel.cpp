/*
 * Runs the developer shortcuts directly on the live game: a handler parses the input fields it
 * needs, looks up the managers at the moment of the click, and skips the work whose manager is
 * missing. Input or settings it cannot use are logged through Refused. Changes to the player's
 * data go through the storages first, and the world is then told to show the result. SendMail
 * finishes later, in a callback that holds no reference to the panel. All of it exists only when
 * PETALTOWN_DEV_TOOLS is defined.
 */
#include "game/ui/develop/UIDevelopPanel.h"

#ifdef PETALTOWN_DEV_TOOLS

#include "game/data/AppDataManager.h"
#include "game/data/DBHandler.h"
#include "game/data/StorageContainer.h"
#include "game/data/settings/AppSettingContainer.h"
#include "game/scenes/DropItemManager.h"
#include "game/scenes/IPlayUIManager.h"
#include "game/scenes/LoadedObjectManager.h"
#include "game/scenes/PlaySceneMain.h"
#include "game/scenes/VisitorManager.h"
#include "game/scenes/world/WorldManager.h"
#include "game/scenes/world/area/Area.h"
#include "game/tables/AreaProductTable.h"
#include "game/tables/FacilityTable.h"
#include "game/tables/StaffTable.h"
#include "game/tables/TableContainer.h"
#include "game/tables/defines/FacilityLayout.h"
#include "game/tables/defines/Placement.h"

#include "engine/core/GameObject.h"
#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "engine/routine/RoutineScheduler.h"
#include "vantor/Network/APIConnector.h"
#include "vantor/UI/CommonUIManager.h"

#include <charconv>
#include <utility>
#include <vector>

namespace {

using Vantor::Network::APIConnector;

// The two answer codes that SendMail handles by name; it logs any other code as an error.
constexpr int kSuccess = 1;
constexpr int kDuplicatedSession = 12;
// Sale stands 1 to 6 stand in layouts 101 to 106, workbench staff 1 to 6 have staff codes 201 to 206.
constexpr int kFirstTestID = 1;
// Inclusive: the loops over stands and benches run up to and including this number.
constexpr int kLastTestID = 6;
constexpr int kSaleStandLayoutBase = 100;
constexpr int kWorkbenchStaffCodeBase = 200;

AppDataManager* Data() {
    return AppDataManager::Instance();
}

// Null when there is no data manager, so a caller tests one pointer instead of two.
StorageContainer* Storages() {
    AppDataManager* data = Data();
    return data != nullptr ? data->Storages() : nullptr;
}

// Points into the settings object instead of copying it, and is null when the manager or its
// settings are missing.
const SystemSettings* System() {
    AppDataManager* data = Data();
    return data != nullptr && data->Settings() != nullptr ? &data->Settings()->System() : nullptr;
}

// Strips spaces and tabs, no other white space. The result is a view into the caller's text and is
// valid only as long as that text.
std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    // This search cannot fail, because a character that is not blank was found above. For " 42 "
    // first is 1 and last is 2, which gives a length of 2.
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// Accepts the text only if the number uses all of it. For "12a" the parse stops in front of the
// "a", so at differs from end and the result is empty. A leading plus sign is refused, as
// from_chars does not take one. A number too large for T is refused too: 3000000000 fails as an
// int but passes as a 64-bit integer.
template <class T> std::optional<T> ParseWhole(std::string_view text) {
    text = Trimmed(text);
    T value{};
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || at != end)
        return std::nullopt;
    return value;
}

// A missing field reads as empty text, which the parsers refuse, so callers need no check of their
// own.
std::string FieldText(const engine::Handle<engine::InputField>& field) {
    const engine::InputField* input = field.Get();
    return input != nullptr ? input->text() : std::string();
}

void Refused(std::string_view operation, std::string_view why) {
    engine::Log::Warning(engine::Format("{0}::{1}: {2}", UIDevelopPanel::ClassName, operation, why));
}

// Each opening needs a closing call; SendMail opens the indicator and its callback closes it.
void SetWaiting(bool on) {
    if (CommonUIManager* common = CommonUIManager::Instance())
        on ? common->OpenWaiting() : common->CloseWaiting();
}

} // namespace

void UIDevelopPanel::Awake() {
    // The tokens are kept because the subscribed lambdas capture this and have to be removed in
    // OnDestroy.
    if (engine::Button* button = btnClose.Get())
        _closeToken = button->onClick.Subscribe([this] { gameObject().SetActive(false); });
    if (engine::Toggle* toggle = devToggle.Get())
        _toggleToken = toggle->onValueChanged.Subscribe([this](bool) { OnClickDev(); });
}

void UIDevelopPanel::OnDestroy() {
    // The button or toggle may already be gone when the panel is destroyed, so both handles are
    // resolved again here.
    if (engine::Button* button = btnClose.Get())
        button->onClick.Unsubscribe(_closeToken);
    if (engine::Toggle* toggle = devToggle.Get())
        toggle->onValueChanged.Unsubscribe(_toggleToken);
}

std::optional<int> UIDevelopPanel::ParseInt(std::string_view text) {
    return ParseWhole<int>(text);
}

std::optional<std::int64_t> UIDevelopPanel::ParseInt64(std::string_view text) {
    return ParseWhole<std::int64_t>(text);
}

void UIDevelopPanel::OnClickSave() {
    if (AppDataManager* data = Data())
        data->Save(false);
}

void UIDevelopPanel::AddWaitingFlowerBuyer(int id) {
    WorldManager* world = WorldManager::Instance();
    // Without a world the shop is null and no visitor is queued.
    if (Area* shop = world != nullptr ? world->GetArea(Managed::AreaCode::FlowerShop) : nullptr)
        shop->AddWaitingVisitor(Visitor::CallType::Manual, id);
}

// The id picks a table row, and the row's kind picks the way in: a flower buyer joins the shop's
// queue, a specific visitor goes through VisitorManager, and an aquarium visitor is spawned by
// LoadedObjectManager. An id without a row, or a row of another kind, does nothing.
void UIDevelopPanel::OnClickSpawnVisitor() {
    const std::optional<int> id = ParseInt(FieldText(visitorID));
    if (!id) {
        Refused("OnClickSpawnVisitor", "the visitor id is no whole number");
        return;
    }
    AppDataManager* data = Data();
    if (data == nullptr || data->Tables() == nullptr)
        return;
    const auto row = data->Tables()->Visitor().GetUnit(*id);
    if (!row)
        return;
    if (row->kind == Visitor::Kind::FlowerBuyer) {
        AddWaitingFlowerBuyer(*id);
    } else if (VisitorManager::IsSpecificVisitor(row->kind)) {
        // Spawned by kind alone; the typed id served only to find that kind.
        if (VisitorManager* visitors = VisitorManager::Instance())
            visitors->SpawnSpecificVisitor(row->kind);
    } else if (row->kind == Visitor::Kind::AquariumVisitor) {
        // Aquarium visitors come in through the flower shop.
        if (LoadedObjectManager* spawner = LoadedObjectManager::Instance())
            spawner->SpawnVisitor(Managed::AreaCode::FlowerShop, *id, Visitor::CallType::None, nullptr);
    }
}

// Queues the typed visitor as a flower buyer and sets the coins. The amount is the total to hold
// afterwards, not a gain. Both fields must parse before either part runs.
void UIDevelopPanel::OnClickCoin() {
    const std::optional<int> id = ParseInt(FieldText(visitorID));
    const std::optional<std::int64_t> amount = ParseInt64(FieldText(coin));
    if (!id || !amount) {
        Refused("OnClickCoin", "the visitor id or the coin amount is no whole number");
        return;
    }
    AddWaitingFlowerBuyer(*id);
    StorageContainer* storages = Storages();
    if (storages == nullptr)
        return;
    if (*amount < 0) {
        Refused("OnClickCoin", "no one holds fewer than 0 coins");
        return;
    }
    CurrencyStorage& currency = storages->Currency();
    // With 500 coins held, typing 200 gives a change of -300 and so a spend of 300, typing 800
    // gives a gain of 300, and typing 500 gives 0, which calls neither method.
    const std::int64_t change = *amount - currency.GetAmount(Managed::CurrencyCode::Coin);
    // The storage takes gains and spends apart; a spend of the difference lowers the coins to the amount.
    if (change > 0)
        currency.Increase(Managed::CurrencyCode::Coin, change, Managed::CollectHow::Test);
    else if (change < 0)
        currency.Decrease(Managed::CurrencyCode::Coin, -change, Managed::ConsumeWhere::Etc);
}

// Adds one stand per call, in the first free layout. With stands 1 and 2 in place, the third pass
// reaches layout 100 + 3 = 103 and fills it. Once all six are taken, the loop ends without a
// change.
void UIDevelopPanel::AddSaleStand() {
    AppDataManager* data = Data();
    if (data == nullptr || data->Tables() == nullptr || data->Storages() == nullptr)
        return;
    const std::vector<FacilityTable::Unit>* rows = data->Tables()->Facility().GetList(Managed::AreaCode::FlowerShop);
    FacilityStorage& facilities = data->Storages()->Facility();
    for (int stand = kFirstTestID; stand <= kLastTestID; ++stand) {
        const auto layout = static_cast<FacilityLayout::Code>(kSaleStandLayoutBase + stand);
        const FacilityStorage::LayoutData* slot = facilities.GetLayout(layout);
        // A layout the storage has no data for counts as free, just like one whose settedID is 0.
        if (slot != nullptr && slot->settedID != 0)
            continue;
        // The stand's first row, as a player buys it.
        FacilityTable::Unit first;
        // Without a row list the loop runs over an empty vector, and the refusal below reports the
        // missing stand. The conditional makes a temporary vector, which is why the match is
        // copied into first instead of being pointed to.
        for (const FacilityTable::Unit& row : rows != nullptr ? *rows : std::vector<FacilityTable::Unit>{})
            if (row != nullptr && row->facilityLayoutCode == layout) {
                first = row;
                break;
            }
        if (first == nullptr) {
            // A layout without a table row ends the search; the stands after it are not tried.
            Refused("AddSaleStand",
                    engine::Format("the facility table has no stand for layout {0}", static_cast<int>(layout)));
            return;
        }
        // The storage takes the stand before the world reloads that layout, so the reload can find
        // it.
        facilities.CollectFacility(layout, first->id, Managed::CollectHow::Etc);
        if (WorldManager* world = WorldManager::Instance())
            world->ReloadFacility(static_cast<int>(layout));
        return;
    }
}

// Adds one staff member per call: the first of codes 201 to 206 that has a staff id and is not yet
// owned. Unlike in AddSaleStand, a code without table data is passed over and the next bench is
// tried.
void UIDevelopPanel::AddWorkbenchStaff() {
    AppDataManager* data = Data();
    if (data == nullptr || data->Tables() == nullptr || data->Storages() == nullptr)
        return;
    StaffStorage& staff = data->Storages()->Staff();
    for (int bench = kFirstTestID; bench <= kLastTestID; ++bench) {
        const auto code = static_cast<Staff::Code>(kWorkbenchStaffCodeBase + bench);
        const int id = data->Tables()->Staff().GetStaffID(code);
        if (id == 0 || staff.ExistStaff(id))
            continue;
        staff.AddStaff(id, Managed::CollectHow::Etc);
        // Without a spawner the member is still stored; only the figure in the scene is left out.
        if (LoadedObjectManager* spawner = LoadedObjectManager::Instance())
            spawner->SpawnStaffMember(code, 0);
        return;
    }
}

void UIDevelopPanel::DropGarbage() {
    if (DropItemManager* drops = DropItemManager::Instance())
        drops->AutoDrop(DropItem::Kind::Garbage);
}

void UIDevelopPanel::DropFishingBait() {
    if (DropItemManager* drops = DropItemManager::Instance())
        drops->AutoDrop(DropItem::Kind::FishingBait);
}

void UIDevelopPanel::AddAllDressStory() {
    if (IPlayUIManager* ui = IPlayUIManager::Instance())
        ui->OpenSimpleNotification(localAllDressStory.GetLocalizedString(), nullptr);
    AppDataManager* data = Data();
    if (data == nullptr || data->Tables() == nullptr || data->Storages() == nullptr)
        return;
    StaffStorage& staff = data->Storages()->Staff();
    // Owned dresses are skipped, as owned stories are below, so a second click collects only what
    // is still missing.
    for (const auto& row : data->Tables()->StaffDress().GetList())
        if (row != nullptr && !staff.ExistDress(row->id))
            data->CollectManagedItem(Managed::Code::StaffDress, row->id, 1, Managed::CollectHow::Test);
    for (const auto& row : data->Tables()->StaffStory().GetList())
        if (row != nullptr && !staff.ExistStory(row->id))
            data->CollectManagedItem(Managed::Code::StaffStory, row->id, 1, Managed::CollectHow::Test);
}

void UIDevelopPanel::AddFinshInTank() {
    AppDataManager* data = Data();
    if (data == nullptr || data->Tables() == nullptr || data->Storages() == nullptr || data->Settings() == nullptr)
        return;
    const auto* fish = data->Tables()->AreaProduct().GetList(Managed::AreaCode::Aquarium);
    if (fish == nullptr || fish->empty() || fish->front() == nullptr) {
        Refused("AddFinshInTank", "the area product table has no fish");
        return;
    }
    const int productID = fish->front()->id;
    // The storage comes first because it hands out the data id that ties the spawned fish to its
    // stored record.
    const int dataID = data->Storages()->World().AddFishInTank(productID, TestFishLife);
    WorldManager* world = WorldManager::Instance();
    LoadedObjectManager* spawner = LoadedObjectManager::Instance();
    // The fish is already stored at this point; without a world or a spawner it just gets no
    // object in the scene.
    if (world == nullptr || spawner == nullptr)
        return;
    // The random position is flat, so the spawn call below adds a z of 0.
    const engine::Vector2 at = world->GetRandomPlacementPosition(
        static_cast<int>(Placement::Code::FishTank_Position), data->Settings()->Play().fishTank.radiusRandomPosition);
    spawner->SpawnFishInTank(productID, dataID, {at.x, at.y, 0.0f});
}

void UIDevelopPanel::DecreaseFishLife() {
    if (StorageContainer* storages = Storages())
        storages->World().DecreaseFishLife(1);
}

void UIDevelopPanel::OnClickTest() {
    PlaySceneMain* main = PlaySceneMain::Instance();
    const SystemSettings* system = System();
    if (main == nullptr || system == nullptr)
        return;
    // The player to visit comes from the settings and not from an input field; an empty setting is
    // refused.
    const std::string& other = system->developTestPlayers.visitUserID;
    if (other.empty()) {
        Refused("OnClickTest", "no test player to visit is set");
        return;
    }
    main->VisitOther(other);
}

void UIDevelopPanel::SendMail() {
    // A view of a string literal, so the copy captured by the callback stays valid after SendMail
    // has returned.
    constexpr std::string_view operation = "SendMail";
    APIConnector* connector = APIConnector::Instance();
    AppDataManager* data = Data();
    const SystemSettings* system = System();
    if (connector == nullptr || data == nullptr || system == nullptr)
        return;
    const std::string& receiver = system->developTestPlayers.giftReceiverID;
    if (receiver.empty()) {
        Refused(operation, "no receiver of the test mail is set");
        return;
    }
    if (!data->IsServerLogined()) {
        Refused(operation, "no server session");
        return;
    }
    // Opened after the last early return, because from here on only the callback closes it.
    SetWaiting(true);
    // Currencies 1 and 2.
    std::vector<APIConnector::MailItem> items{{100, 101, 1}, {200, 101, 2}};
    // Not owned by the panel: a panel hidden while the request runs still closes the waiting indicator.
    engine::RoutineScheduler::Spawn<std::optional<Vantor::Network::SendMailAns>>(
        connector->SendMail(APIConnector::MailType::Notice, receiver, "선물 테스트", std::move(items)),
        [operation](std::optional<Vantor::Network::SendMailAns> answer) {
            // Closed before the answer is looked at, so a missing answer and an error code also
            // remove the indicator.
            SetWaiting(false);
            if (!answer)
                return;
            if (answer->code == kSuccess) {
                engine::Log::Info(engine::Format("{0}::{1}: Success SendMail", ClassName, operation));
            } else if (answer->code == kDuplicatedSession) {
                // Looked up again instead of captured, since the manager may have gone while the
                // request was running.
                if (AppDataManager* app = AppDataManager::Instance(); app != nullptr && app->DBHandler() != nullptr)
                    app->DBHandler()->SetDuplicatedUser();
            } else {
                engine::Log::Error(engine::Format("{0}::{1}: error code={2}, message={3}", ClassName, operation,
                                                  answer->code, answer->message));
            }
        });
}

void UIDevelopPanel::OnClickDev() {
    // The state is read from the toggle itself, which is why the subscription in Awake ignores the
    // event's argument.
    if (const engine::Toggle* toggle = devToggle.Get())
        isDeveloping = toggle->isOn();
}

#endif
