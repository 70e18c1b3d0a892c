#pragma once

#include "engine/json/JsonRecord.h"
#include "vantor/Domain/Visitor.h"
#include "vantor/Framework/BaseTable.h"

#include <cstdint>
#include <vector>

// One call group: the visitors a call draws from, by weight, once the player has at least `minExp` experience.
struct VisitorCallTableUnit : Vantor::Framework::BaseTable {
    std::int64_t minExp = 0;
    std::vector<Visitor::Weight> visitors;

    bool Contains(std::int64_t exp) const { return exp >= minExp; }

    ENGINE_RECORD(VisitorCallTableUnit, minExp, visitors)
};
