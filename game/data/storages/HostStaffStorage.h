#pragma once

#include "game/data/storages/HostStorage.h"
#include "game/data/storages/StaffStorage.h"

#include <string_view>

// The visited friend's staff: the player's StaffStorage under no key of its own (see HostStorage).
class HostStaffStorage : public HostStorage<StaffStorage> {
public:
    static constexpr std::string_view ClassName = "HostStaffStorage";

    HostStaffStorage() : HostStorage(ClassName) {}
};
