#pragma once

#include "engine/json/JsonRecord.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

// A sprite library: categories (such as "Idle" or "Work") of labelled sprites (such as "Entry"), each naming a
// sprite key of the asset catalogue. Its file (kind "SpriteLibrary") is this record's JSON:
// {"name": "...", "categories": [{"name": "Idle", "labels": [{"name": "Entry", "sprite": "key"}]}]}.
struct SpriteLibraryAsset {
    struct Label {
        std::string name;
        std::string sprite;

        ENGINE_RECORD(Label, name, sprite)
    };
    struct Category {
        std::string name;
        std::vector<Label> labels;

        ENGINE_RECORD(Category, name, labels)
    };

    std::string name;
    std::vector<Category> categories;

    // The sprite key of category and label, empty when the library has no such entry.
    std::string GetSprite(const std::string& category, const std::string& label) const;
    bool Contains(const std::string& category, const std::string& label) const;
    // Adds the entry, or points an existing one at another sprite.
    void AddOrReplace(const std::string& category, const std::string& label, const std::string& sprite);

    std::vector<std::string> GetCategoryNames() const;
    std::vector<std::string> GetCategoryLabelNames(const std::string& category) const;

    // Reads a library document; none (logged) when the text is not one. Repeated categories or labels are logged
    // and the first one is kept.
    static std::shared_ptr<SpriteLibraryAsset> FromJsonText(const std::string& text, const std::string& source);
    static std::shared_ptr<SpriteLibraryAsset> LoadFile(const std::string& path);

    ENGINE_RECORD(SpriteLibraryAsset, name, categories)

private:
    const Label* Find(const std::string& category, const std::string& label) const;
};

} // namespace engine
