/*
 * Finds authored sprite library assets by entry name, with each lookup resting on the same
 * first-match scan of the list.
 */
#include "game/objects/SpriteLibraryContainer.h"

#include "engine/sprite/SpriteLibraryAsset.h"

const SpriteLibraryContainer::Data* SpriteLibraryContainer::GetData(const std::string& name) const {
    for (const Data& data : _list)
        if (data.name == name)
            return &data;
    return nullptr;
}

const std::vector<std::shared_ptr<engine::SpriteLibraryAsset>>*
SpriteLibraryContainer::GetAssets(const std::string& name) const {
    const Data* data = GetData(name);
    // The pointer leads into _list itself, so it must not be kept across a change to that list.
    return data != nullptr ? &data->assets : nullptr;
}

std::shared_ptr<engine::SpriteLibraryAsset> SpriteLibraryContainer::GetAsset(const std::string& name, int index) const {
    const Data* data = GetData(name);
    // An index outside the list gives none rather than reading past it.
    if (data == nullptr || index < 0 || index >= static_cast<int>(data->assets.size()))
        return nullptr;
    // Returns a shared owner, so the asset outlives the entry while the caller holds it.
    return data->assets[static_cast<std::size_t>(index)];
}
