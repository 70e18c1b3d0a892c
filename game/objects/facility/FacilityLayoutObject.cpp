/*
 * Fills an authored slot with the facility the player's storage names for it. Loading needs the
 * facility object first, then the slot's table row, then the stored layout, and the row is handed
 * on to the facility together with the stored ID, place and flip. Initialising does nothing until
 * a load has left the facility valid.
 */
#include "game/objects/facility/FacilityLayoutObject.h"

#include "game/data/AppDataManager.h"
#include "game/tables/defines/FacilityLayoutCodeName.h"

#include "engine/core/GameObject.h"
#include "engine/log/Format.h"
#include "engine/log/Log.h"

bool FacilityLayoutObject::Load() {
    if (!facility) {
        engine::Log::Error(engine::Format("{0}::{1}: 설비가 세팅되어 있지 않음. layoutCode={2}", ClassName, "Load",
                                          FacilityLayout::CodeName(layoutCode)));
        return false;
    }
    AppDataManager* app = AppDataManager::Instance();
    // The row is replaced before it is checked, so a failed lookup also turns off
    // IsAfterpaymentEnabled.
    _tbUnit = app && app->Tables()
                  ? app->Tables()->FacilityLayout().GetUnit(FacilityLayout::GetAreaCode(layoutCode), layoutCode)
                  : nullptr;
    if (!_tbUnit) {
        engine::Log::Warning(engine::Format("{0}::{1}: 설비 레이아웃 테이블이 없음. layoutCode={2}", ClassName, "Load",
                                            FacilityLayout::CodeName(layoutCode)));
        return false;
    }
    const FacilityStorage::LayoutData* stored =
        app->Storages() ? app->Storages()->Facility().GetLayout(layoutCode) : nullptr;
    // An empty slot is a normal outcome, so it returns true; a missing storage is handled the same
    // way.
    if (!stored || stored->settedID <= 0) {
        facility->Release();
        return true;
    }
    // A slot the player never moved keeps its facility at the slot's own place.
    engine::Vector2 position = stored->position;
    // Squared lengths are compared: a stored (0.006, 0.006) gives 0.000072, below 0.0001, and
    // counts as unset.
    if (position.SqrMagnitude() < 0.01f * 0.01f)
        position = Position();
    return facility->Load(*_tbUnit, stored->settedID, position, stored->flip);
}

void FacilityLayoutObject::Initialize() {
    if (IsValid())
        facility->Initialize(0.0f);
}

void FacilityLayoutObject::FlipFacility(bool flip) {
    if (!facility) {
        engine::Log::Error(engine::Format("{0}::{1}: 설비가 세팅되어 있지 않음. layoutCode={2}", ClassName,
                                          "FlipFacility", FacilityLayout::CodeName(layoutCode)));
        return;
    }
    facility->FlipX(flip);
}
