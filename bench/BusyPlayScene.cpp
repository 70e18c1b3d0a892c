/*
 * Runs the real play scene under a steady load of visitors, staff and dropped items, on a
 * throwaway data folder and a clock that can be moved forward. WriteSavedPlayer plays a new player
 * up to a furnished, staffed and littered state, lets the game save it and shuts everything down;
 * StartToPlaying then loads whatever the folder holds. FillWithVisitors and KeepBusy bring the
 * numbers up to their targets and hold them there, while GoAway and Return act out an absence. The
 * engine's runtime, store and paths are global, so Reset has to come between two starts.
 */
#include "BusyPlayScene.h"

#include "game/data/AppDataManager.h"
#include "game/data/StorageContainer.h"
#include "game/objects/staff/StaffObject.h"
#include "game/scenes/DropItemManager.h"
#include "game/scenes/LoadedObjectManager.h"
#include "game/scenes/PlaySceneBuilder.h"
#include "game/scenes/PlaySceneMain.h"
#include "game/scenes/VisitorManager.h"
#include "game/scenes/world/WorldManager.h"
#include "game/tables/AppDefines.h"
#include "game/tables/TableContainer.h"
#include "game/tables/defines/Placement.h"

#include "engine/core/ObjectRegistry.h"
#include "engine/core/Paths.h"
#include "engine/core/SceneManager.h"
#include "engine/localization/Localization.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/time/Application.h"
#include "engine/time/Runtime.h"
#include "engine/time/WallClock.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

namespace {

// Loading ends a few frames after the scene load; its fades take a second of game time.
constexpr int kMaxLoadingFrames = 600;
// The first buyer's pool loads from the catalogue over a few frames; the others then spawn within their call.
constexpr int kMaxFillFrames = 600;
// Enough for the best garbage reward row.
constexpr std::int64_t kExperience = 1'000'000;

// Every flower buyer row of the visitor table.
std::vector<int> FlowerBuyerIDs() {
    // Stays empty when the data manager is not up, and KeepBusy then spawns nobody; that is why
    // StartToPlaying reads the rows only once the scene is playing.
    std::vector<int> ids;
    if (AppDataManager* data = AppDataManager::Instance())
        for (const auto& row : data->Tables()->Visitor().GetUnits(Visitor::Kind::FlowerBuyer))
            ids.push_back(row->id);
    return ids;
}

int TotalDrops() {
    DropItemManager* drops = DropItemManager::Instance();
    if (drops == nullptr)
        return 0;
    return drops->GetDropItemCount(DropItem::Kind::Payment) + drops->GetDropItemCount(DropItem::Kind::Garbage) +
           drops->GetDropItemCount(DropItem::Kind::FishingBait);
}

// Handed to RunUntil as the condition to wait for; it is false as long as the scene's main object
// does not exist yet.
bool IsPlaying() {
    PlaySceneMain* main = PlaySceneMain::Instance();
    return main != nullptr && main->IsOnPlaying();
}

} // namespace

// The process id keeps two benches running at once out of each other's folder, and clearing it
// first removes what an earlier process with the same id left. The engine is not pointed at the
// folder until StartToPlaying.
BusyPlayScene::BusyPlayScene() : _previousDataDir(engine::Paths::DataDir()) {
    _folder = (std::filesystem::temp_directory_path() / ("petaltown-bench-" + std::to_string(::getpid()))).string();
    std::error_code ignored;
    std::filesystem::remove_all(_folder, ignored);
    std::filesystem::create_directories(_folder, ignored);
}

// The world and the store go down before their folder is deleted, and the former data folder is
// put back for whatever runs next in the process.
BusyPlayScene::~BusyPlayScene() {
    Reset();
    engine::Paths::SetDataDir(_previousDataDir);
    std::error_code ignored;
    std::filesystem::remove_all(_folder, ignored);
}

// Returns false in every case, so a caller can record the problem and leave in one statement.
bool BusyPlayScene::Fail(std::string problem) {
    _problem = std::move(problem);
    return false;
}

// The offset is read at each call of the clock, so GoAway has only to change _clockOffset. Reset
// leaves the offset alone: a later start in the same object keeps the time already added.
void BusyPlayScene::UseOffsetClock() {
    engine::WallClock::SetSource([this] { return std::chrono::system_clock::now() + _clockOffset; });
}

// The world is taken down while the store is still open. Spawns still under way belonged to that
// world, and a count left over from them would make KeepBusy wait for visitors who are not coming.
void BusyPlayScene::Reset() {
    engine::Runtime::ResetAll();
    engine::PlayerPrefs::Close();
    _spawning = 0;
}

// Expects a closed store and no running world, so Reset comes first if anything was started. The
// data folder is set before OpenDefault, which would otherwise open the store in the former one.
bool BusyPlayScene::StartToPlaying() {
    UseOffsetClock();
    engine::Paths::SetDataDir(_folder);
    engine::Localization::Initialize();
    const engine::PrefsOpenReport report = engine::PlayerPrefs::OpenDefault();
    if (!report.ok)
        return Fail("the preferences file did not open: " + report.error);
    PlaySceneBuilder::Register(_sceneOptions);
    if (!engine::SceneManager::LoadScene(std::string(AppDefines::SCENE_PLAY)))
        return Fail("the play scene did not load");
    if (!engine::Runtime::RunUntil(IsPlaying, kMaxLoadingFrames))
        return Fail("the play scene did not reach Playing");
    _buyerIDs = FlowerBuyerIDs();
    return true;
}

bool BusyPlayScene::WriteSavedPlayer() {
    // The store has to be closed before its file is deleted; without the file the start below is
    // that of a new player.
    Reset();
    std::error_code ignored;
    std::filesystem::remove(std::filesystem::path(_folder) / engine::PlayerPrefs::DefaultFileName, ignored);
    if (!StartToPlaying())
        return false;
    AppDataManager& data = *AppDataManager::Instance();
    StorageContainer& storages = *data.Storages();
    const TableContainer& tables = *data.Tables();

    data.IncreaseExp(kExperience, Managed::CollectHow::Test);
    for (Managed::AreaCode area : tables.FacilityLayout().GetAreaCodeList()) {
        // Areas that a new player already has are left as they are. An area for which either list
        // is missing below is still opened, just not furnished.
        if (!storages.World().IsOpenedArea(area))
            storages.World().OpenArea(area);
        // The first facility row of every slot stands in it.
        const auto* slots = tables.FacilityLayout().GetList(area);
        const auto* facilities = tables.Facility().GetList(area);
        if (slots == nullptr || facilities == nullptr)
            continue;
        for (const auto& slot : *slots)
            for (const auto& facility : *facilities)
                if (facility->facilityLayoutCode == slot->layoutCode) {
                    // A slot the new player already has filled keeps its facility. The break
                    // follows either way, so one slot gets no second facility.
                    if (storages.Facility().GetLayout(slot->layoutCode) == nullptr)
                        storages.Facility().CollectFacility(slot->layoutCode, facility->id, Managed::CollectHow::Test);
                    break;
                }
    }
    const auto& staffRows = tables.Staff().GetList();
    // Takes the first rows of the table and skips staff already hired. If the table is shorter
    // than StaffCount, the check of hired at the end reports it.
    for (int i = 0; i < StaffCount && i < static_cast<int>(staffRows.size()); ++i)
        if (!storages.Staff().ExistStaff(staffRows[i]->id))
            storages.Staff().AddStaff(staffRows[i]->id, Managed::CollectHow::Test);

    // The field: coins paid at the sale stands, then garbage and bait where the game lays them on its own.
    WorldManager& world = *WorldManager::Instance();
    const std::int64_t now = engine::WallClock::NowUnixSeconds();
    // Integer division rounds down and garbage takes the rest, so the three shares add up to
    // DropCount: 12 would give 4 payments, 2 bait and 6 garbage.
    const int payments = DropCount * 2 / 5;
    const int bait = DropCount / 5;
    for (int i = 0; i < payments; ++i) {
        // Goes round six stands, which relies on their drop codes following one another in the
        // enum.
        const int stand = static_cast<int>(Placement::Code::FSSaleStand1_Drop) + i % 6;
        const engine::Vector2 at = world.GetPlacementPosition(stand);
        // Apart by more than the distance at which equal payments are merged.
        const float x = at.x + 0.6f * static_cast<float>(i / 6 % 4);
        // Each stand gets rows of four: i = 31 lands on the second stand, in column 31 / 6 % 4 = 1
        // and row 31 / 24 = 1, so 0.6 right of the drop point and 0.6 below it.
        const float y = at.y - 0.6f * static_cast<float>(i / 24);
        storages.World().AddDroppedItem({x, y, 0.0f}, DropItem::Kind::Payment, {Managed::Code::Currency, 1, 10}, now);
    }
    DropItemManager& drops = *DropItemManager::Instance();
    for (int i = 0; i < bait; ++i)
        drops.AutoDrop(DropItem::Kind::FishingBait);
    // No garbage drops while a dialogue plays (the first play's opening one, the one the first garbage starts), so
    // it drops frame by frame while the dialogues end on their own.
    const int garbage = DropCount - payments - bait;
    // The result is not looked at here: if the frames run out first, the count of stored drops
    // below falls short and is reported. The count is read again after each drop, so the wait ends
    // in the same check that lays the last one.
    engine::Runtime::RunUntil(
        [&] {
            if (storages.World().GetDroppedItemCount(DropItem::Kind::Garbage) < garbage)
                drops.AutoDrop(DropItem::Kind::Garbage);
            return storages.World().GetDroppedItemCount(DropItem::Kind::Garbage) >= garbage;
        },
        kMaxFillFrames);

    // The game writes every dirty storage when it goes to the background.
    engine::Application::NotifyPause(true);
    engine::Application::NotifyPause(false);
    // Both counts are taken before Reset, which tears down the storages they come from.
    const int stored = static_cast<int>(storages.World().Data().droppedItems.size());
    const int hired = storages.Staff().HasCount();
    Reset();
    // The staff has to match exactly, while more drops than asked for are accepted.
    if (hired != StaffCount)
        return Fail("hired " + std::to_string(hired) + " staff");
    if (stored < DropCount)
        return Fail("stored " + std::to_string(stored) + " drops");
    return true;
}

// Meant to be called again and again while frames run: each call only makes up what is missing at
// that moment.
void BusyPlayScene::KeepBusy() {
    LoadedObjectManager* spawner = LoadedObjectManager::Instance();
    if (spawner == nullptr)
        return;
    const std::vector<int>& buyers = _buyerIDs;
    if (!buyers.empty()) {
        // One at a time while a pool loads, so every call finds it made.
        const int missing = VisitorCount - spawner->VisitorCount() - _spawning;
        for (int i = 0; i < missing; ++i) {
            // Starts from the number already there, so the kinds take turns across calls: with 12
            // visitors and 5 buyer rows the next one is row 12 % 5 = 2.
            const int id = buyers[static_cast<std::size_t>(spawner->VisitorCount() + i) % buyers.size()];
            if (spawner->IsVisitorPoolLoading(id))
                break;
            // Counted before the call because the callback may run inside it. The callback takes
            // the count back whether or not the spawn succeeded, so a failed one is simply missing
            // again next time.
            ++_spawning;
            spawner->SpawnVisitor(Managed::AreaCode::FlowerShop, id, Visitor::CallType::Manual,
                                  [this](bool, int) { --_spawning; });
        }
    }
    // The field is counted once and then one drop is tried for each missing item, so the loop ends
    // even if AutoDrop lays nothing. Garbage makes up for drops of the other kinds too.
    if (DropItemManager* drops = DropItemManager::Instance())
        for (int i = TotalDrops(); i < DropCount; ++i)
            drops->AutoDrop(DropItem::Kind::Garbage);
}

// KeepBusy runs inside the condition, so each check also spawns. Only the visitors are waited for;
// true says nothing about the drops.
bool BusyPlayScene::FillWithVisitors() {
    return engine::Runtime::RunUntil(
        [this] {
            KeepBusy();
            return SpawnedVisitors() >= VisitorCount;
        },
        kMaxFillFrames);
}

// The pause comes before the jump, so the game goes to the background at the old time and finds
// the later one in Return. Absences add up: two of an hour leave the clock two hours ahead.
void BusyPlayScene::GoAway(std::chrono::seconds away) {
    engine::Application::NotifyPause(true);
    _clockOffset += away;
}

void BusyPlayScene::Return() {
    engine::Application::NotifyPause(false);
}

int BusyPlayScene::SpawnedVisitors() const {
    LoadedObjectManager* spawner = LoadedObjectManager::Instance();
    return spawner != nullptr ? spawner->VisitorCount() : 0;
}

int BusyPlayScene::DropsOnField() const {
    return TotalDrops();
}

// Looks at the staff objects in the scene and not at the hired staff in the storage, so the number
// falls below StaffCount while some are on a break.
int BusyPlayScene::StaffAtWork() const {
    int working = 0;
    for (StaffObject* staff : engine::FindObjectsOfType<StaffObject>())
        if (!staff->IsBreakTime())
            ++working;
    return working;
}
