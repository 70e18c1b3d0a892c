#pragma once

#include "game/data/storages/HostStorage.h"
#include "game/data/storages/WorldStorage.h"

#include <string_view>

// The visited friend's world: the player's WorldStorage under no key of its own (see HostStorage).
class HostWorldStorage : public HostStorage<WorldStorage> {
public:
    static constexpr std::string_view ClassName = "HostWorldStorage";

    HostWorldStorage() : HostStorage(ClassName) {}
};
