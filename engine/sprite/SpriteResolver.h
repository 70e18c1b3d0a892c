#pragma once

#include "engine/core/Component.h"

#include <string>

namespace engine {

class SpriteLibrary;
class SpriteRenderer;

// Picks its object's sprite by a category and a label from the nearest sprite library (on its object or a parent)
// and writes the sprite's key into the SpriteRenderer of its object. An entry the library lacks, or no library,
// leaves the renderer without a sprite, so a stale picture is never shown for a missing one. The sprite is picked again
// when the library takes another asset.
class SpriteResolver : public Component {
public:
    const std::string& GetCategory() const { return _category; }
    const std::string& GetLabel() const { return _label; }

    // Stores both and resolves at once; true when the library had the entry.
    bool SetCategoryAndLabel(std::string category, std::string label);

    // Writes the current entry's sprite key into the renderer; true when the library had it.
    bool ResolveSpriteToSpriteRenderer();

    SpriteLibrary* FindLibrary() const;

    // Picks the sprite again when enabled, unless no category is set (a renderer given its sprite directly keeps it).
    void OnEnable() override;

private:
    std::string _category;
    std::string _label;
};

} // namespace engine
