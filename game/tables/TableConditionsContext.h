#pragma once

#include "engine/core/Handle.h"
#include "vantor/Conditions/IContext.h"

#include <cstdint>
#include <optional>
#include <string>

class TableContainer;

// The part of the condition checker's context that the static tables answer: the names of rows and kinds and the
// reason formats. The player's experience, open areas and collected amounts are left to the player-data layer.
class TableConditionsContext : public Conditions::IContext {
public:
    explicit TableConditionsContext(TableContainer* tables = nullptr);

    // The container the names and formats come from; a destroyed container counts as none.
    void SetTables(TableContainer* tables);
    TableContainer* Tables() const;

    std::optional<Vantor::Localization::LocalizationData> GetAreaLocalName(Managed::AreaCode areaCode) override;
    std::optional<Vantor::Localization::LocalizationData> GetItemLocalName(Managed::Code code, int id) override;
    std::string ManagedCodeName(Managed::Code code) override;
    // Without tables the line reads "Unknown", so a requirement that is not met never reads as met.
    std::string UnlockCondition(Conditions::Code code, const std::string& target, std::int64_t amount) override;

private:
    TableContainer* RequireTables(const char* operation) const;

    engine::Handle<TableContainer> _tables;
};
