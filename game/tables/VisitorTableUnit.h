#pragma once

#include "engine/json/JsonRecord.h"
#include "game/tables/ManagedTableUnit.h"
#include "game/tables/RowTypes.h"
#include "vantor/Conditions/Data.h"
#include "vantor/Domain/Visitor.h"
#include "vantor/Managed/Item.h"

#include <string>
#include <vector>

// One visitor of the game, whatever its kind: how it looks and walks, when it unlocks, what the collection book gives
// for it and what it may drop. Each kind adds its own behaviour values in a class of its own.
struct VisitorTableUnit : ManagedTableUnit {
    Visitor::Kind kind = Visitor::Kind::None;
    // The template object spawned for the visitor.
    std::string assetReference;
    // Offered on the collection page once the visitor is collected; a None code or an amount of 0 or less offers
    // nothing.
    Managed::Item sharedReward;
    float movingSpeed = 0.0f;
    Conditions::Data unlockConditions;
    std::vector<Visitor::Drop> specificDrops;

    // The first drop of that code, or null.
    const Visitor::Drop* GetSpecificDrop(Visitor::DropCode dropCode) const;

    ENGINE_RECORD_DERIVED(VisitorTableUnit, ManagedTableUnit, kind, assetReference, sharedReward, movingSpeed,
                          unlockConditions, specificDrops)
};

// Visitor rows are written with the name of their kind's class, so each row comes back as the class it was authored as.
template <> struct RowTypesOf<VisitorTableUnit> { static const std::vector<RowType<VisitorTableUnit>>& List(); };
