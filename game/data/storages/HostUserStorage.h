#pragma once

#include "game/data/storages/HostStorage.h"
#include "game/data/storages/UserStorage.h"

#include <string_view>

// The visited friend's profile: the player's UserStorage under no key of its own (see HostStorage).
class HostUserStorage : public HostStorage<UserStorage> {
public:
    static constexpr std::string_view ClassName = "HostUserStorage";

    HostUserStorage() : HostStorage(ClassName) {}
};
