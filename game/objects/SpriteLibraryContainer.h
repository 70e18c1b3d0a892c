#pragma once

#include "engine/core/Component.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
struct SpriteLibraryAsset;
}

// Named lists of sprite library assets, authored with an object template, for the looks it switches between.
class SpriteLibraryContainer : public engine::Component {
public:
    static constexpr std::string_view TypeName = "SpriteLibraryContainer";

    struct Data {
        std::string name;
        std::vector<std::shared_ptr<engine::SpriteLibraryAsset>> assets;
    };

    // Authored.
    std::vector<Data> _list;

    // The first entry of that name, or none.
    const Data* GetData(const std::string& name) const;
    // That entry's assets, or none.
    const std::vector<std::shared_ptr<engine::SpriteLibraryAsset>>* GetAssets(const std::string& name) const;
    // assets[index] of that entry; none without the entry or outside the list.
    std::shared_ptr<engine::SpriteLibraryAsset> GetAsset(const std::string& name, int index) const;
};
