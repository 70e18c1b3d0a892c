#pragma once

#include "vantor/Conditions/Code.h"
#include "vantor/Localization/LocalizationData.h"
#include "vantor/Managed/AreaCode.h"
#include "vantor/Managed/Code.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Conditions {

// What the condition checker reads of the player's data, the static tables and the localised message formats. The
// player data layer implements it and hands it to Checker::SetContext once at start.
class IContext {
public:
    virtual ~IContext() = default;

    // The player's experience.
    virtual std::int64_t GetExp() = 0;
    virtual bool IsOpenedArea(Managed::AreaCode areaCode) = 0;
    // How much of a thing the player has collected.
    virtual std::int64_t GetCollectedAmount(Managed::Code code, int id) = 0;

    // The `localName` of the area table's row for the area; nullopt when the table has no such row.
    virtual std::optional<Vantor::Localization::LocalizationData> GetAreaLocalName(Managed::AreaCode areaCode) = 0;
    // The `localName` of the thing's table row; nullopt when its table has no such row.
    virtual std::optional<Vantor::Localization::LocalizationData> GetItemLocalName(Managed::Code code, int id) = 0;

    // The localised name of a kind; empty for kinds without one (experience, currencies, areas).
    virtual std::string ManagedCodeName(Managed::Code code) = 0;
    // A localised reason line of the given kind quoting `target` (and `amount` for ItemAmount).
    virtual std::string UnlockCondition(Code code, const std::string& target, std::int64_t amount) = 0;
};

} // namespace Conditions
