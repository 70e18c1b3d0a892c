#pragma once

#include "game/tables/TableConditionsContext.h"

#include "engine/core/Handle.h"
#include "vantor/Managed/AreaCode.h"
#include "vantor/Managed/Code.h"

#include <cstdint>

class AppDataManager;

// The condition checker's whole context: the tables answer the names and formats, and the application data manager
// answers what the player has. A destroyed manager counts as none, and then nothing the player has counts.
class AppConditionsContext : public TableConditionsContext {
public:
    explicit AppConditionsContext(AppDataManager* manager = nullptr);

    void SetManager(AppDataManager* manager);
    AppDataManager* Manager() const;

    std::int64_t GetExp() override;
    // No area counts as open until the world storage keeps the open areas.
    bool IsOpenedArea(Managed::AreaCode areaCode) override;
    std::int64_t GetCollectedAmount(Managed::Code code, int id) override;

private:
    AppDataManager* RequireManager(const char* operation) const;

    engine::Handle<AppDataManager> _manager;
};
