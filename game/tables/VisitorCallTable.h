#pragma once

#include "engine/json/JsonRecord.h"
#include "game/tables/RowTypes.h"
#include "game/tables/VisitorCallTableUnit.h"
#include "vantor/Domain/Visitor.h"
#include "vantor/Framework/BaseTable.h"

#include <cstdint>
#include <memory>
#include <vector>

// Who comes when visitors are called: the weights of the kinds for the automatic calls, and the call groups by
// experience for the player's own calls and for the calls made after an advert or by staff. Each group list keeps
// `minExp` ascending.
class VisitorCallTable : public Vantor::Framework::BaseTable {
public:
    using Row = std::shared_ptr<VisitorCallTableUnit>;

    std::vector<Visitor::AutoCallWeight> autoCallKinds;
    std::vector<Row> manualList;
    std::vector<Row> adList;

    bool LoadTable() override;

    const std::vector<Visitor::AutoCallWeight>& AutoCallKinds() const { return autoCallKinds; }
    // The advert list for Ad and Staff calls, the manual list for Manual calls, null for any other type.
    const std::vector<Row>* GetList(Visitor::CallType callType) const;
    // The group of the call type for that experience: the last group whose `minExp` the experience reaches, or the
    // first group when it reaches none. Null for a type without a list and for an empty list.
    Row GetUnit(Visitor::CallType callType, std::int64_t exp) const;

    ENGINE_RECORD(VisitorCallTable, autoCallKinds, manualList, adList)
};
