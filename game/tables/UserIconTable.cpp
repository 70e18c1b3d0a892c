/*
 * Loads the list of profile icons and hands out a key by its position.
 */
#include "game/tables/UserIconTable.h"

#include "engine/log/Format.h"
#include "engine/log/Log.h"

#include <cstddef>

std::string UserIconTable::GetIcon(int index) const {
    // The sign is tested before the cast, which would turn -1 into a huge position. With three
    // icons, 0 to 2 pass and 3 is refused.
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) {
        engine::Log::Error(engine::Format("{0}::{1} - 잘못된 인덱스. index={2}", TypeName(), "GetIcon", index));
        return std::string();
    }
    return list[static_cast<std::size_t>(index)];
}

bool UserIconTable::LoadTable() {
    return LoadContentTable(*this);
}
