/*
 * Runs a facility from loading its table row through touch handling to being dragged to a new
 * place. The row is the central state: while it is held the facility is valid, and seat searches,
 * parameters and the layout code depend on it. A hold starts the move mode, drags shift the
 * facility while its corners stay in the zone, and the release stores the place and brings up the
 * layout menu. Seat updates pass through one handler, which reports the empty ones to listeners.
 */
#include "game/objects/facility/FacilityObject.h"

#include "game/data/AppDataManager.h"
#include "game/objects/SpriteComponentSet.h"
#include "game/objects/facility/LayoutMenu.h"
#include "game/objects/facility/OverheadMark.h"
#include "game/scenes/IPlayUIManager.h"
#include "game/scenes/LoadedObjectManager.h"
#include "game/scenes/world/WorldManager.h"
#include "game/scenes/world/area/Area.h"
#include "game/scenes/world/area/PositionableZone.h"
#include "game/tables/defines/FacilityLayoutCodeName.h"

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "engine/sprite/SpriteRenderer.h"
#include "engine/tween/TransformTweens.h"
#include "vantor/Effect/EffectSetController.h"
#include "vantor/Input/InputController.h"
#include "vantor/UI/UIConfirmPanel.h"

#include <any>
#include <utility>

namespace {

PlaySettings::ScaleOnTouchData ScaleOnTouch() {
    AppDataManager* app = AppDataManager::Instance();
    return app && app->Settings() ? app->Settings()->Play().scaleOnTouch : PlaySettings::ScaleOnTouchData{};
}

// Without a main camera the screen point comes back unchanged, so callers get a position in either
// case.
engine::Vector2 ToWorld(engine::Vector2 screen) {
    engine::Camera* camera = engine::Camera::Main();
    if (!camera)
        return screen;
    const engine::Vector3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0.0f});
    return {world.x, world.y};
}

engine::Vector3 At(engine::Vector2 p) {
    return {p.x, p.y, 0.0f};
}

} // namespace

void FacilityObject::OnEnable() {
    // Clearing first keeps a repeated enable from subscribing to the same seat twice, which would
    // report one empty seat two times.
    _seatSubscriptions.clear();
    for (Seat* seat : seats)
        if (seat)
            _seatSubscriptions.emplace_back(seat->OnUpdateSeat, [this](Seat* s) { OnUpdateSeat(s); });
}

void FacilityObject::OnDisable() {
    // The callbacks capture this object, so they are dropped while it is disabled.
    _seatSubscriptions.clear();
}

std::string FacilityObject::LocalName() const {
    return _tbUnit ? _tbUnit->localName.GetLocalizedString() : std::string("Unknown");
}

void FacilityObject::FlipX(bool flip) {
    // The value is kept here as well as passed to the base, because IsFlipped answers from this
    // field.
    _flipX = flip;
    SpriteObject::FlipX(flip);
}

bool FacilityObject::Load(const FacilityLayoutTableUnit& tbLayoutUnit, int facilityID, engine::Vector2 position,
                          bool flip) {
    AppDataManager* app = AppDataManager::Instance();
    // The old row is overwritten before the check, so an unknown ID leaves the facility invalid
    // rather than showing its previous data as current.
    _tbUnit = app && app->Tables() ? app->Tables()->Facility().GetUnit(facilityID) : nullptr;
    if (!_tbUnit) {
        engine::Log::Warning(engine::Format("{0}::{1}: 설비 테이블이 없음. layoutCode={2} facilityID={3}", ClassName,
                                            "Load", FacilityLayout::CodeName(tbLayoutUnit.layoutCode), facilityID));
        return false;
    }
    WorldManager* world = WorldManager::Instance();
    Area* area = world ? world->GetArea(tbLayoutUnit.areaCode) : nullptr;
    _positionableZone = area ? area->AreaPositionableZone() : nullptr;
    _isPositionable = tbLayoutUnit.positionable;
    // A fixed slot ignores the stored flip and reports that of its first sprite setting, or false
    // when the row has no settings.
    _flipX = _isPositionable ? flip : !_tbUnit->spriteSettings.empty() && _tbUnit->spriteSettings.front().flipX;

    for (size_t i = 0; i < spriteSets.size(); ++i) {
        SpriteComponentSet* set = spriteSets[i];
        if (!set)
            continue;
        // Sets and settings are paired by index. With three sets and two settings, the set at
        // index 2 is cleared, so it keeps nothing from an earlier facility.
        if (i < _tbUnit->spriteSettings.size()) {
            const SpriteComponentSet::SpriteLibrarySetting& setting = _tbUnit->spriteSettings[i];
            set->SetSpriteTableSetting(setting, _isPositionable ? flip : setting.flipX);
        } else {
            set->Clear();
        }
    }
    if (EffectSetController* effects = effectController)
        effects->Load();
    // Seats that are already empty are announced now, since no seat update may follow the load.
    // The row is set by this point, so listeners that call GetEmptySeat get an answer.
    for (Seat* seat : seats)
        if (seat)
            OnUpdateSeat(seat);
    if (_isPositionable)
        SetPosition(position);
    EnableTouchColliders(true);
    return true;
}

// Once the row is gone, IsValid is false, seat searches find nothing and LayoutCode returns None.
// Code that needs the slot's code must read it before calling this.
void FacilityObject::Release() {
    _tbUnit.reset();
    for (SpriteComponentSet* set : spriteSets)
        if (set)
            set->Clear();
    EnableTouchColliders(false);
}

const Facility::Parameter* FacilityObject::GetParameter(Facility::Parameter::Code code) const {
    return _tbUnit ? _tbUnit->GetParameter(code) : nullptr;
}

const Facility::Parameter* FacilityObject::GetAfterpaymentParameter() const {
    return GetParameter(Facility::Parameter::Code::Afterpayment);
}

// ---- Seats

std::vector<Seat*> FacilityObject::GetSeats(Seat::OwnerType ownerType) const {
    std::vector<Seat*> found;
    if (!IsValid())
        return found;
    for (Seat* seat : seats)
        if (seat && seat->IsRightSeat(ownerType))
            found.push_back(seat);
    return found;
}

// The order of the seats list decides: the first seat that fits the type and is empty wins. The
// seat is not reserved here, so a second call can return the same one.
Seat* FacilityObject::GetEmptySeat(Seat::OwnerType ownerType) const {
    if (!IsValid())
        return nullptr;
    for (Seat* seat : seats)
        if (seat && seat->IsRightSeat(ownerType) && seat->IsEmpty())
            return seat;
    return nullptr;
}

Seat* FacilityObject::GetReservedSeat(int holderID) const {
    if (!IsValid())
        return nullptr;
    for (Seat* seat : seats)
        if (seat && seat->IsRightHolder(holderID))
            return seat;
    return nullptr;
}

// Unlike the seat searches above, this reads the authored seats without asking for a loaded row.
engine::Vector2 FacilityObject::GetSeatPosition(Seat::OwnerType ownerType) const {
    for (Seat* seat : seats)
        if (seat && seat->IsRightSeat(ownerType))
            return seat->Position();
    engine::Log::Error(engine::Format("{0}::{1}: 해당 타입 없음. ownerType={2}", gameObject().Name(), "GetSeatPosition",
                                      static_cast<int>(ownerType)));
    return Position();
}

// Load calls this as well as the seat events, so listeners can hear of a seat that was empty
// before.
void FacilityObject::OnUpdateSeat(Seat* seat) {
    if (seat->IsEmpty())
        OnUpdateEmptySeat.Invoke(this, seat);
}

// ---- Touch feedback

int FacilityObject::SortingLayerID() const {
    // The first sprite set stands for the whole facility; layer 0 is the fallback when it or its
    // renderer is absent.
    SpriteComponentSet* main = spriteSets.empty() ? nullptr : spriteSets.front();
    engine::SpriteRenderer* renderer = main ? main->Renderer() : nullptr;
    return renderer ? renderer->sortingLayerID() : 0;
}

void FacilityObject::EnableTouchColliders(bool enable) {
    if (engine::Collider2D* collider = touchCollider.Get())
        collider->SetEnabled(enable);
}

// Press and release both scale the same transform. Stopping the earlier tween first keeps two of
// them from pulling the scale in different directions.
void FacilityObject::KillScaleTween() {
    _tweener.Kill();
    _tweener = engine::Tween();
}

void FacilityObject::OnInputPressed(engine::Vector2 /*screenPosition*/) {
    if (!IsTouchableState())
        return;
    const PlaySettings::ScaleOnTouchData scale = ScaleOnTouch();
    KillScaleTween();
    _tweener = engine::TransformTweens::Scale(transform(), scale.scale, scale.time).SetEase(scale.ease);
}

void FacilityObject::OnInputReleased() {
    if (!IsTouchableState())
        return;
    const engine::Vector3 scale = transform().LocalScale();
    const float dx = scale.x - 1.0f, dy = scale.y - 1.0f, dz = scale.z - 1.0f;
    // This is the squared distance from the resting scale of 1. A scale of 1.1 on three axes gives
    // about 0.03, well above 0.0001, so the facility shrinks back.
    if (dx * dx + dy * dy + dz * dz >= 0.01f * 0.01f) {
        KillScaleTween();
        _tweener = engine::TransformTweens::Scale(transform(), 1.0f, ScaleOnTouch().time).SetEase(engine::Ease::Linear);
    }
    // A plain press and release ends here; the menu is only for a release that finishes a move.
    if (!_isOnPositioning)
        return;
    // Leaving the mode stores the final place before the menu is spawned there. The new handle is
    // what CurrentLayoutMenu checks later, when another move begins.
    SetPositioningMode(false);
    if (LoadedObjectManager* objects = LoadedObjectManager::Instance())
        _layoutMenu = objects->SpawnLayoutMenu(static_cast<int>(LayoutCode()), At(Position()));
}

void FacilityObject::PunchScale(engine::Vector3 punch, float duration, int vibrato, float elasticity) {
    for (SpriteComponentSet* set : spriteSets)
        if (set)
            set->PunchScale(punch, duration, vibrato, elasticity);
}

void FacilityObject::PlayFocusEffect() {
    if (EffectSetController* effects = effectController)
        effects->Play(std::string(FXSET_FOCUS), At(Position()));
    // The punch goes to the sprite sets, while the touch tween drives the object's own transform,
    // so neither replaces the other's tween here.
    PunchScale({0.25f, 0.25f, 0.25f}, 1.0f, 10, 1.0f);
}

void FacilityObject::OpenConfirm(const std::string& text, std::function<void()> onConfirm) {
    IPlayUIManager* ui = IPlayUIManager::Instance();
    if (!ui)
        return;
    // The lambda owns the callback, so it stays usable until the box answers. The pointer form of
    // any_cast gives null for another result type instead of throwing, and that counts as no.
    ui->OpenConfirm(text, "", "", "", [onConfirm = std::move(onConfirm)](const std::any& results) {
        const auto* confirm = std::any_cast<Vantor::UI::UIConfirmPanel::Results>(&results);
        if (confirm && confirm->isConfirm && onConfirm)
            onConfirm();
    });
}

void FacilityObject::PlaySound(Vantor::Sound::MusicBox::SfxType type) {
    if (auto* musicBox = Vantor::Sound::MusicBox::Instance())
        musicBox->PlaySFX(type);
}

// ---- Move mode

LayoutMenu* FacilityObject::CurrentLayoutMenu() const {
    LayoutMenu* menu = _layoutMenu.Get();
    // A held menu counts only while it is shown and still carries this facility's layout code, so
    // one now serving another slot is not hidden by mistake.
    return menu && menu->IsShown() && menu->FacilityLayoutCode() == static_cast<int>(LayoutCode()) ? menu : nullptr;
}

OverheadMark* FacilityObject::CurrentMovableMark() const {
    return _movableMark.Get();
}

void FacilityObject::OnInputHold(engine::Vector2 /*screenPosition*/) {
    if (_isPositionable)
        SetPositioningMode(true);
}

// Both directions must be paired: entering shows the zone and mark and makes touch input ignore
// the UI, and leaving undoes these. Leaving also stores the current position, even when the
// facility was not dragged.
void FacilityObject::SetPositioningMode(bool on) {
    InputController* input = InputController::Instance();
    if (on) {
        PlaySound(Vantor::Sound::MusicBox::SfxType::OpenPositionableMenu);
        if (PositionableZone* zone = _positionableZone)
            zone->Show();
        if (LoadedObjectManager* objects = LoadedObjectManager::Instance())
            _movableMark = objects->SpawnMovableMark(At(Position() + OVERHEAD_MARK_OFFSET));
        // The menu of an earlier move of this facility goes before the new move starts.
        if (LayoutMenu* menu = CurrentLayoutMenu())
            menu->Hide();
        if (input)
            input->IgnoreTouchOnUI(true);
        _isOnPositioning = true;
        return;
    }
    if (PositionableZone* zone = _positionableZone)
        zone->Hide();
    if (OverheadMark* mark = _movableMark.Get())
        mark->Hide();
    _movableMark.Reset();
    AppDataManager* app = AppDataManager::Instance();
    // The position goes into the storage before the save, so that the save can include it.
    if (app && app->Storages())
        app->Storages()->Facility().SetLayoutPosition(LayoutCode(), Position());
    if (app)
        app->Save(false);
    if (input)
        input->IgnoreTouchOnUI(false);
    _isOnPositioning = false;
}

PositionableZone* FacilityObject::GetPositionableZone() const {
    return _positionableZone;
}

// The position is the middle of the bottom edge of a box one unit wide and one high. At (2, 3) the
// tested corners have x 1.5 or 2.5 and y 3 or 4. Without a zone the answer is false, which also
// blocks dragging.
bool FacilityObject::IsInsidePositionableZone(engine::Vector2 position) const {
    PositionableZone* zone = _positionableZone;
    if (!zone)
        return false;
    for (engine::Vector2 offset : {POSITIONABLE_LEFT_TOP_OFFSET, POSITIONABLE_LEFT_BOTTOM_OFFSET,
                                   POSITIONABLE_RIGHT_TOP_OFFSET, POSITIONABLE_RIGHT_BOTTOM_OFFSET}) {
        const engine::Vector2 corner = position + offset;
        if (!zone->IsSafe(corner.x, corner.y))
            return false;
    }
    return true;
}

void FacilityObject::OnInputDrag(engine::Vector2 previousScreenPosition, engine::Vector2 screenPosition) {
    if (!_isOnPositioning)
        return;
    // Both points are converted before subtracting, so the camera's own position cancels out.
    // Adding the difference to the current position keeps the facility from jumping to the finger.
    const engine::Vector2 difference = ToWorld(screenPosition) - ToWorld(previousScreenPosition);
    if (difference.SqrMagnitude() < 0.01f * 0.01f)
        return;
    const engine::Vector2 candidate = Position() + difference;
    // A step that would leave the zone is refused whole, and the facility stays at its last
    // accepted place.
    if (!IsInsidePositionableZone(candidate))
        return;
    SetPosition(candidate);
    // Seats are told after the position is set, so whatever they read from the facility is already
    // the new place.
    for (Seat* seat : seats)
        if (seat)
            seat->SendNewsOfMove();
    if (OverheadMark* mark = _movableMark.Get())
        mark->MoveTo(At(candidate + OVERHEAD_MARK_OFFSET));
}
