/*
 * Drives a fish through a loop of waiting and swimming. Begin asks for Idle, and the callback that
 * closes each step asks for the other one through SetFlow, which cancels what was running and
 * starts a routine that runs the matching entry of _flows a frame later. A storage update that
 * leaves the fish's own record without life breaks the loop: the End step fades the sprite and
 * then calls End. Initialize has to come before Begin, because it ties the fish to its record and
 * clears the flow state.
 */
#include "game/objects/aquarium/FishInTank.h"

#include "game/data/AppDataManager.h"
#include "game/data/storages/WorldStorage.h"
#include "game/objects/SpriteComponentSet.h"
#include "game/scenes/world/WorldManager.h"
#include "game/tables/TableContainer.h"
#include "game/tables/defines/Placement.h"

#include "engine/assets/AssetReference.h"
#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "engine/routine/Waits.h"

#include <utility>

void FishInTank::Awake() {
    SpriteObject::Awake();
    // The order must match the values of Flow, because SetFlowRoutine uses the value as the index:
    // Move is 2 and picks FlowMove.
    _flows = {[] {}, [this] { FlowIdle(); }, [this] { FlowMove(); }, [this] { FlowEnd(); }};
    BindWhileEnabled(WorldStorage::OnUpdateFishInTank,
                     [this](int dataID, int life) { OnUpdateFishInTank(dataID, life); });
}

engine::Vector2 FishInTank::RandomTankPoint() {
    WorldManager* world = WorldManager::Instance();
    if (world == nullptr)
        return {};
    AppDataManager* data = AppDataManager::Instance();
    const float radius =
        data != nullptr && data->Settings() != nullptr ? data->Settings()->Play().fishTank.radiusRandomPosition : 0.0f;
    return world->GetRandomPlacementPosition(static_cast<int>(Placement::Code::FishTank_Position), radius);
}

void FishInTank::Initialize(int productID, int storageDataID) {
    SpriteObject::Initialize(0.0f);
    AppDataManager* data = AppDataManager::Instance();
    const TableContainer* tables = data != nullptr ? data->Tables() : nullptr;
    // The cast also yields null for a row of another product type, so that case ends in the same
    // error as a missing table.
    _tbUnit = tables != nullptr
                  ? std::dynamic_pointer_cast<AQProductTableUnit>(tables->AreaProduct().GetUnit(productID))
                  : nullptr;
    _storageDataID = storageDataID;
    _currentFlow = Flow::None;
    // An End kept from an earlier use would leave IsEnding true, and OnUpdateFishInTank would then
    // ignore the removal of the new record.
    _askedFlow = Flow::None;
    SpriteComponentSet* set = SpriteSetCount() > 0 ? MainSpriteSet() : nullptr;
    const bool flip = engine::Random::Value() > 0.5f;
    if (!_tbUnit) {
        engine::Log::Error(
            engine::Format("{0}::{1}: No aquarium product. productID={2}", TypeName, "Initialize", productID));
    } else if (set != nullptr) {
        set->LoadSpriteLibraryAsset(engine::AssetReference(_tbUnit->spriteLibraryAsset), flip);
    }
    if (set != nullptr)
        set->FlipX(flip);
}

void FishInTank::Begin(engine::Vector3 beginPosition, EndCallback cbEnd) {
    SpriteObject::Begin(beginPosition, std::move(cbEnd));
    if (SpriteComponentSet* set = SpriteSetCount() > 0 ? MainSpriteSet() : nullptr) {
        set->SetRendererAlpha(1.0f);
        set->PunchScale({0.25f, 0.25f, 0.25f}, 1.0f, 10, 1.0f);
    }
    SetFlow(Flow::Idle);
}

void FishInTank::SetFlow(Flow flow) {
    StopMove();
    StopRoutine(_idleWait);
    // Of two requests within one frame only the later one runs, since the pending change is
    // cancelled here.
    StopRoutine(_flowChange);
    // Set at once, while _currentFlow follows a frame later, so IsEnding already holds in between
    // and a repeated removal update cannot restart the fade.
    _askedFlow = flow;
    _flowChange = StartRoutine(SetFlowRoutine(flow));
}

engine::Routine FishInTank::SetFlowRoutine(Flow flow) {
    co_await engine::NextFrame();
    _currentFlow = flow;
    const auto index = static_cast<std::size_t>(flow);
    if (index < _flows.size() && _flows[index])
        _flows[index]();
}

void FishInTank::NextFlow() {
    // Flow::End is 3, so the modulus is 4: from Idle (1 + 1) % 4 gives Move, from End (3 + 1) % 4
    // gives None.
    const int next = (static_cast<int>(_currentFlow) + 1) % (static_cast<int>(Flow::End) + 1);
    SetFlow(static_cast<Flow>(next));
}

void FishInTank::OnUpdateFishInTank(int dataID, int life) {
    if (life <= 0 && dataID == _storageDataID && !IsEnding())
        SetFlow(Flow::End);
}

void FishInTank::FlowIdle() {
    const float seconds = engine::Random::Range(IdleTime.min, IdleTime.max);
    _idleWait = CallAfter(static_cast<double>(seconds), [this] { SetFlow(Flow::Move); });
}

void FishInTank::FlowMove() {
    const engine::Vector2 target = RandomTankPoint();
    _direction.Set(Position(), target);
    if (SpriteComponentSet* set = SpriteSetCount() > 0 ? MainSpriteSet() : nullptr)
        set->FlipX(_direction.right);
    const float speed = engine::Random::Range(movingSpeed.min, movingSpeed.max);
    Move(speed, target, [this] { SetFlow(Flow::Idle); });
}

void FishInTank::FlowEnd() {
    SpriteComponentSet* set = SpriteSetCount() > 0 ? MainSpriteSet() : nullptr;
    // With no renderer to fade, the fish ends directly instead of waiting for a fade callback.
    if (set == nullptr || set->Renderer() == nullptr) {
        End();
        return;
    }
    set->Fade(0.0f, 1.0f, [this] { End(); });
}
