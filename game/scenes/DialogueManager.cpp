/*
 * Turns game events into story dialogues and leads each one through its phases. Collecting a
 * facility, opening an area or moving to one is mapped to a dialogue code, which TryDialogue
 * accepts only while idle and only if the dialogue is unseen. PlayPhase shows a phase and hands
 * the interface two callbacks, one leading to the next phase and one to the end. The current row
 * and phase index are the whole playing state, and as long as the row is set no other dialogue can
 * start.
 */
#include "game/scenes/DialogueManager.h"

#include "game/data/AppDataAccess.h"
#include "game/data/AppDataManager.h"
#include "game/data/StorageContainer.h"
#include "game/scenes/IPlayUIManager.h"
#include "game/scenes/VisitMode.h"
#include "game/scenes/world/WorldManager.h"
#include "game/tables/TableContainer.h"
#include "game/tables/defines/FacilityLayout.h"

#include "engine/core/Handle.h"
#include "engine/log/Format.h"
#include "engine/log/Log.h"

#include <optional>
#include <utility>

namespace {

// An area without a case here opens without a dialogue.
std::optional<Dialogue::Code> OpenAreaDialogue(Managed::AreaCode area) {
    switch (area) {
    case Managed::AreaCode::Plaza:
        return Dialogue::Code::OpenSquare;
    case Managed::AreaCode::Farm:
        return Dialogue::Code::OpenFarm;
    case Managed::AreaCode::Aquarium:
        return Dialogue::Code::OpenAquarium;
    case Managed::AreaCode::Forest:
        return Dialogue::Code::OpenForest;
    case Managed::AreaCode::Desert:
        return Dialogue::Code::OpenDesert;
    default:
        return std::nullopt;
    }
}

// Kept apart from the opening table because the two differ: FlowerWorkshop has a first visit
// dialogue but none for being opened.
std::optional<Dialogue::Code> FirstVisitDialogue(Managed::AreaCode area) {
    switch (area) {
    case Managed::AreaCode::FlowerWorkshop:
        return Dialogue::Code::FirstVisitFlowerWorkshop;
    case Managed::AreaCode::Plaza:
        return Dialogue::Code::FirstVisitSquare;
    case Managed::AreaCode::Farm:
        return Dialogue::Code::FirstVisitFarm;
    case Managed::AreaCode::Aquarium:
        return Dialogue::Code::FirstVisitAquarium;
    case Managed::AreaCode::Forest:
        return Dialogue::Code::FirstVisitForest;
    case Managed::AreaCode::Desert:
        return Dialogue::Code::FirstVisitDesert;
    default:
        return std::nullopt;
    }
}

std::optional<Dialogue::Code> FirstBuyDialogue(FacilityLayout::Code layoutCode) {
    switch (layoutCode) {
    case FacilityLayout::Code::FS_SaleStand3:
        return Dialogue::Code::FirstBuyFlowerShopFS_salestand3;
    case FacilityLayout::Code::FS_SaleStand4:
        return Dialogue::Code::FirstBuyFlowerShopFS_salestand4;
    case FacilityLayout::Code::FS_SaleStand5:
        return Dialogue::Code::FirstBuyFlowerShopFS_salestand5;
    case FacilityLayout::Code::FS_SaleStand6:
        return Dialogue::Code::FirstBuyFlowerShopFS_salestand6;
    case FacilityLayout::Code::FS_FrontDesk:
        return Dialogue::Code::FirstBuyFlowerShopFrontDesk;
    // The four bowls share one dialogue, so the first one bought plays it and the seen check keeps
    // the others quiet.
    case FacilityLayout::Code::FO_Bowl1:
    case FacilityLayout::Code::FO_Bowl2:
    case FacilityLayout::Code::FO_Bowl3:
    case FacilityLayout::Code::FO_Bowl4:
        return Dialogue::Code::FirstBuyForestBowl;
    default:
        return std::nullopt;
    }
}

} // namespace

void DialogueManager::Awake() {
    // All three events end in TryDialogue, so none of them can interrupt a dialogue that another
    // has started.
    BindWhileEnabled(FacilityStorage::OnCollectFacility,
                     [this](int facilityID, Managed::CollectHow how) { OnCollectFacility(facilityID, how); });
    BindWhileEnabled(WorldStorage::OnOpenArea, [this](Managed::AreaCode area) { OnOpenArea(area); });
    BindWhileEnabled(WorldManager::OnUpdateArea, [this](Managed::AreaCode area) { OnUpdateArea(area); });
}

bool DialogueManager::TryDialogue(Dialogue::Code code) {
    if (VisitMode::IsOn() || IsOnDialogue())
        return false;
    const TableContainer* tables = AppTables();
    Row row = tables != nullptr ? tables->Dialogue().GetUnit(code) : nullptr;
    if (!row)
        return false;
    AppDataManager* data = AppDataManager::Instance();
    // Seen dialogues are kept by row id, not by code, so the row has to be found first. Without
    // storage there is no telling whether it was seen, and it is not played.
    if (data == nullptr || data->Storages() == nullptr || data->Storages()->Contents().ExistDialogue(row->id))
        return false;
    PlayPhase(std::move(row), 0);
    return true;
}

void DialogueManager::PlayDialogue(int id) {
    if (VisitMode::IsOn() || IsOnDialogue())
        return;
    const TableContainer* tables = AppTables();
    if (Row row = tables != nullptr ? tables->Dialogue().GetUnit(id) : nullptr)
        PlayPhase(std::move(row), 0);
}

// The row is taken by value because OnEndPhase passes _tbUnit itself. The parameter holds its own
// reference, so the row stays alive while the member is reassigned.
void DialogueManager::PlayPhase(Row row, int phaseIndex) {
    // Set before the interface is called, so IsOnDialogue is already true if opening the overlay
    // sets off another event.
    _tbUnit = std::move(row);
    _phaseIndex = phaseIndex;
    const int id = _tbUnit->id;
    IPlayUIManager* ui = IPlayUIManager::Instance();
    // The interface keeps the callbacks and may call them after this manager is gone. The handle
    // then yields null and the call does nothing, where a captured this would dangle.
    engine::Handle<DialogueManager> self(this);
    auto onEndPhase = [self] {
        if (DialogueManager* manager = self.Get())
            manager->OnEndPhase();
    };
    auto endPhase = [self] {
        if (DialogueManager* manager = self.Get())
            manager->EndPhase();
    };

    if (phaseIndex == 0) {
        engine::Log::Info(
            engine::Format("{0}::{1}: 대화 시작. DialogueID({2}), Phase({3}))", ClassName, "PlayPhase", id, 0));
        AppDataManager* data = AppDataManager::Instance();
        StorageContainer* storages = data != nullptr ? data->Storages() : nullptr;
        // Recorded ahead of the early exits below, so a dialogue with an empty flow also counts as
        // seen and is not tried again at every event.
        if (storages != nullptr && storages->Contents().AddDialogue(id))
            data->Save(false);
        if (_tbUnit->flow.empty()) {
            engine::Log::Warning(
                engine::Format("{0}::{1}: 대화 페이즈 내용 없음. DialogueID({2})", ClassName, "PlayPhase", id));
            // Clearing the row makes the manager idle again. Otherwise IsOnDialogue would stay
            // true and block every later dialogue.
            _tbUnit = nullptr;
            _phaseIndex = 0;
            return;
        }
        // Without an interface no phase could ever end, and a dialogue left current would hold back the garbage drops
        // for the rest of the scene: it ends at once, already counted as seen.
        if (ui == nullptr) {
            engine::Log::Error(engine::Format("{0}::{1}: no play interface to show the dialogue. DialogueID({2})",
                                              ClassName, "PlayPhase", id));
            _tbUnit = nullptr;
            _phaseIndex = 0;
            return;
        }
        // Only phase 0 opens the overlay. Later phases update the one already open.
        ui->OpenDialogue(_tbUnit->flow.front(), onEndPhase, endPhase, nullptr);
        return;
    }

    engine::Log::Info(engine::Format("{0}::{1}: 대화 페이즈 변경. DialogueID({2}), Phase({3}))", ClassName, "PlayPhase",
                                     id, phaseIndex));
    // The index is not checked here. OnEndPhase, the only caller with an index above 0, has
    // already compared it with the size of the flow.
    if (ui != nullptr)
        ui->UpdateDialogue(_tbUnit->flow[static_cast<std::size_t>(phaseIndex)], onEndPhase, endPhase);
}

void DialogueManager::OnEndPhase() {
    // A callback that arrives after the dialogue has ended finds no row and is ignored.
    if (!_tbUnit)
        return;
    // With three phases, ending index 0 or 1 moves on. Ending index 2 compares 3 with 3 and closes
    // the dialogue.
    if (_phaseIndex + 1 < static_cast<int>(_tbUnit->flow.size()))
        PlayPhase(_tbUnit, _phaseIndex + 1);
    else
        EndPhase();
}

// Reached both from the last phase and from a skip. The row is cleared on the first call, so a
// second one returns early and the overlay is closed once.
void DialogueManager::EndPhase() {
    if (!_tbUnit)
        return;
    engine::Log::Info(engine::Format("{0}::{1}: 대화 종료. DialogueID({2})", ClassName, "EndPhase", _tbUnit->id));
    // Cleared first: the overlay's close may report back into this manager.
    _tbUnit = nullptr;
    _phaseIndex = 0;
    if (IPlayUIManager* ui = IPlayUIManager::Instance())
        ui->CloseDialogue();
}

void DialogueManager::OnCollectFacility(int facilityID, Managed::CollectHow) {
    if (VisitMode::IsOn())
        return;
    const TableContainer* tables = AppTables();
    const auto facility = tables != nullptr ? tables->Facility().GetUnit(facilityID) : nullptr;
    if (!facility)
        return;
    const FacilityLayout::Code layoutCode = facility->facilityLayoutCode;
    const Managed::AreaCode area = FacilityLayout::GetAreaCode(layoutCode);
    const auto layout = tables->FacilityLayout().GetUnit(area, layoutCode);
    if (!layout)
        return;
    // Positionable facilities of the Farm or the Forest share one dialogue per area and return
    // here. Positionable ones in other areas go on to the table by layout code.
    if (layout->positionable) {
        if (area == Managed::AreaCode::Farm) {
            TryDialogue(Dialogue::Code::FirstBuyFarmFacility);
            return;
        }
        if (area == Managed::AreaCode::Forest) {
            TryDialogue(Dialogue::Code::FirstBuyForestFacility);
            return;
        }
    }
    // A forest bowl gets its own dialogue only if its layout is not positionable, since a
    // positionable Forest facility has already returned.
    if (const auto code = FirstBuyDialogue(layout->layoutCode))
        TryDialogue(*code);
}

void DialogueManager::OnOpenArea(Managed::AreaCode area) {
    if (VisitMode::IsOn())
        return;
    if (const auto code = OpenAreaDialogue(area))
        TryDialogue(*code);
}

// Runs on every area update. That the dialogue plays on the first visit only comes from the seen
// check in TryDialogue.
void DialogueManager::OnUpdateArea(Managed::AreaCode area) {
    if (VisitMode::IsOn())
        return;
    if (const auto code = FirstVisitDialogue(area))
        TryDialogue(*code);
}

void DialogueManager::FocusFacility(int facilityID) {
    // Stored before the event is raised, so a listener that asks FocusedFacilityID gets the new
    // id. Focusing the same id again raises the event again.
    _focusedFacilityID = facilityID;
    OnFocusFacility.Invoke(facilityID);
}

void DialogueManager::FocusAreaProduct(int areaProductID) {
    // Kept separately from the facility focus, so setting one leaves the other as it was.
    _focusedAreaProductID = areaProductID;
    OnFocusAreaProduct.Invoke(areaProductID);
}
