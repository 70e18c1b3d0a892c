/*
 * Loads, validates and looks up the game's static tables. Awake runs LoadAll, which loads the
 * tables, links the facilities to their slots and reads the experience row; Initialize then
 * validates the tables one by one. Both walk the list from ValidationOrder, so a table left out of
 * it is neither loaded nor validated. _loadFailed carries the result of the load to Initialize,
 * and _isValidated turns true only after a full pass.
 */
#include "game/tables/TableContainer.h"

#include "engine/log/Format.h"
#include "engine/log/Log.h"

#include <memory>
#include <string>

namespace {

constexpr const char* kTypeName = "TableContainer";

// The container's own authored values, kept in content/tables/TableContainer.json.
struct AuthoredValues : Vantor::Framework::BaseTable {
    ManagedTableUnit expTableUnit;

    std::string TypeName() const override { return kTypeName; }

    ENGINE_RECORD(AuthoredValues, expTableUnit)
};

// The row behind a table's look-up result, whether the table hands out shared or plain pointers.
template <class Pointer> const ManagedTableUnit* AsUnit(const Pointer& row) {
    if (!row)
        return nullptr;
    // Turns a shared pointer into a plain one without taking a share in the row, so the result is
    // good only while the row is kept alive elsewhere, as by its table.
    return &*row;
}

} // namespace

void TableContainer::Awake() {
    LoadAll();
}

bool TableContainer::LoadAll() {
    // Cleared before anything is read, so content that was validated earlier does not vouch for
    // what this load brings in.
    _isValidated = false;
    bool loaded = true;
    for (Vantor::Framework::BaseTable* table : ValidationOrder()) {
        // A failure does not end the loop, so one run reports every table that did not load.
        if (table->LoadTable())
            continue;
        engine::Log::Error(
            engine::Format("{0}::{1}: failed to load the table. table={2}", kTypeName, "LoadAll", table->TypeName()));
        loaded = false;
    }
    // A slot's facilities are not authored with the slot: each facility names its slot, so the lists are filled
    // from the facility table once both are loaded.
    facilityLayout.LinkFacilities(facility);
    if (!LoadExpTableUnit()) {
        engine::Log::Error(
            engine::Format("{0}::{1}: failed to load the table. table={2}", kTypeName, "LoadAll", "ExpTableUnit"));
        loaded = false;
    }
    // Awake drops the return value, so this flag is how Initialize learns of a failed load.
    _loadFailed = !loaded;
    return loaded;
}

bool TableContainer::LoadExpTableUnit() {
    // Read into a local record first: when the load fails, the experience row keeps its former
    // value.
    AuthoredValues values;
    if (!Vantor::Framework::BaseTable::LoadContentTable(values, kTypeName))
        return false;
    expTableUnit = values.expTableUnit;
    return true;
}

bool TableContainer::Initialize() {
    _isValidated = false;
    // The flag starts as false and tells only of a load that has run, so LoadAll has to come
    // before Initialize.
    if (_loadFailed) {
        engine::Log::Error(engine::Format("{0}::{1}: the tables did not load completely; nothing is validated.",
                                          kTypeName, "Initialize"));
        return false;
    }
    for (Vantor::Framework::BaseTable* table : ValidationOrder()) {
        if (!table->Initialize())
            return false;
    }
    _isValidated = true;
    return true;
}

// The pointers lead to the container's own members and must not outlive it. A new table has to be
// added here by hand to take part in loading and validation.
std::vector<Vantor::Framework::BaseTable*> TableContainer::ValidationOrder() {
    return {
        &localizationData,
        &currency,
        &area,
        &areaProduct,
        &facilityLayout,
        &facility,
        &staff,
        &staffDress,
        &staffStory,
        &visitor,
        &visitorStory,
        &visitorCall,
        &animal,
        &animalCall,
        &consumables,
        &dropItem,
        &deliveryOrder,
        &deliveryOrderGroup,
        &fishingLevel,
        &fishingGroup,
        &emotionalBalloon,
        &itemMaking,
        &plazaShop,
        &plazaGamble,
        &store,
        &dialogue,
        &quest,
        &dailyBonus,
        &pass,
        &reconnectionReward,
        &bannedWord,
    };
}

const ManagedTableUnit* TableContainer::GetManagedTableUnit(Managed::Code code, int id) const {
    switch (code) {
    case Managed::Code::Exp:
        // There is a single experience row, so the id is ignored: ids 0 and 7 give the same row,
        // and the result is never null.
        return &expTableUnit;
    case Managed::Code::Currency:
        return AsUnit(currency.GetUnit(id));
    case Managed::Code::AreaProduct:
        return AsUnit(areaProduct.GetUnit(id));
    case Managed::Code::Facility:
        return AsUnit(facility.GetUnit(id));
    case Managed::Code::Staff:
        return AsUnit(staff.GetUnit(id));
    case Managed::Code::StaffDress:
        return AsUnit(staffDress.GetUnit(id));
    case Managed::Code::StaffStory:
        return AsUnit(staffStory.GetUnit(id));
    case Managed::Code::Visitor:
        return AsUnit(visitor.GetUnit(id));
    case Managed::Code::VisitorStory:
        return AsUnit(visitorStory.GetUnit(id));
    case Managed::Code::Animal:
        return AsUnit(animal.GetUnit(id));
    case Managed::Code::Consumables:
        return AsUnit(consumables.GetUnit(id));
    default:
        return nullptr;
    }
}
