/*
 * Finds a preload entry by linear scan and returns its address inside the list, not a copy.
 */
#include "game/data/settings/PreloadContainer.h"

#include <algorithm>

const PreloadContainer::Data* PreloadContainer::GetPreloadData(Code preloadCode) const {
    auto it =
        std::find_if(list.begin(), list.end(), [preloadCode](const Data& data) { return data.code == preloadCode; });
    return it == list.end() ? nullptr : &*it;
}
