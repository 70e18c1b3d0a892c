/*
 * Looks up and edits a two-level list of categories and labels, and builds one from JSON text.
 * Single entries are found by Find, a linear search that relies on names being unique within their
 * level. LoadFile reads the file and hands its text to FromJsonText, which copies the parsed
 * record into a new asset through Contains and AddOrReplace to filter out repeats.
 */
#include "engine/sprite/SpriteLibraryAsset.h"

#include "engine/json/Json.h"
#include "engine/log/Format.h"
#include "engine/log/Log.h"

#include <fstream>
#include <sstream>

namespace engine {

const SpriteLibraryAsset::Label* SpriteLibraryAsset::Find(const std::string& category, const std::string& label) const {
    for (const auto& c : categories) {
        if (c.name != category)
            continue;
        for (const auto& l : c.labels)
            if (l.name == label)
                return &l;
        // The first category of that name settles the search; a second one would not be looked at.
        return nullptr;
    }
    return nullptr;
}

// An empty result can also come from an entry whose sprite is empty; Contains tells the two apart.
std::string SpriteLibraryAsset::GetSprite(const std::string& category, const std::string& label) const {
    const Label* found = Find(category, label);
    return found ? found->sprite : std::string();
}

bool SpriteLibraryAsset::Contains(const std::string& category, const std::string& label) const {
    return Find(category, label) != nullptr;
}

// An existing label is changed in place and keeps its position. A new label goes to the end of its
// category, and a new category, holding just that label, to the end of the list.
void SpriteLibraryAsset::AddOrReplace(const std::string& category, const std::string& label,
                                      const std::string& sprite) {
    for (auto& c : categories) {
        if (c.name != category)
            continue;
        for (auto& l : c.labels)
            if (l.name == label) {
                l.sprite = sprite;
                return;
            }
        c.labels.push_back(Label{label, sprite});
        return;
    }
    categories.push_back(Category{category, {Label{label, sprite}}});
}

std::vector<std::string> SpriteLibraryAsset::GetCategoryNames() const {
    std::vector<std::string> out;
    for (const auto& c : categories)
        out.push_back(c.name);
    return out;
}

std::vector<std::string> SpriteLibraryAsset::GetCategoryLabelNames(const std::string& category) const {
    std::vector<std::string> out;
    for (const auto& c : categories)
        if (c.name == category) {
            for (const auto& l : c.labels)
                out.push_back(l.name);
            break;
        }
    return out;
}

std::shared_ptr<SpriteLibraryAsset> SpriteLibraryAsset::FromJsonText(const std::string& text,
                                                                     const std::string& source) {
    auto result = Json::FromJson<SpriteLibraryAsset>(text);
    if (!result.ok()) {
        Log::Error(Format("SpriteLibraryAsset::FromJsonText: {0} is not a sprite library", source));
        return nullptr;
    }
    // Rebuilt entry by entry so that a repeated category or label cannot shadow the first one unseen.
    auto asset = std::make_shared<SpriteLibraryAsset>();
    asset->name = result.value.name;
    for (const auto& c : result.value.categories) {
        bool known = false;
        for (const auto& kept : asset->categories)
            known = known || kept.name == c.name;
        // Added before its labels, so a category without any is kept too. A repeated category
        // merges into the first: Idle with A, B and then Idle with B, C ends as A, B, C, and only
        // B is logged.
        if (!known)
            asset->categories.push_back(Category{c.name, {}});
        for (const auto& l : c.labels) {
            // Must come before AddOrReplace, which would let the later sprite win.
            if (asset->Contains(c.name, l.name)) {
                Log::Warning(Format("SpriteLibraryAsset::FromJsonText: {0} repeats {1}/{2}; the first is kept", source,
                                    c.name, l.name));
                continue;
            }
            asset->AddOrReplace(c.name, l.name, l.sprite);
        }
    }
    return asset;
}

std::shared_ptr<SpriteLibraryAsset> SpriteLibraryAsset::LoadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error(Format("SpriteLibraryAsset::LoadFile: cannot read {0}", path));
        return nullptr;
    }
    std::stringstream text;
    text << in.rdbuf();
    return FromJsonText(text.str(), path);
}

} // namespace engine
