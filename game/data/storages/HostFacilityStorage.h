#pragma once

#include "game/data/storages/FacilityStorage.h"
#include "game/data/storages/HostStorage.h"

#include <string_view>

// The visited friend's facilities: the player's FacilityStorage under no key of its own (see HostStorage).
class HostFacilityStorage : public HostStorage<FacilityStorage> {
public:
    static constexpr std::string_view ClassName = "HostFacilityStorage";

    HostFacilityStorage() : HostStorage(ClassName) {}
};
