/*
 * Turns the stored category and label into a sprite key. Setting a pair and being enabled share
 * one resolve step, which looks up renderer and library afresh on each call, so neither pointer is
 * kept.
 */
#include "engine/sprite/SpriteResolver.h"

#include "engine/core/GameObject.h"
#include "engine/sprite/SpriteLibrary.h"
#include "engine/sprite/SpriteRenderer.h"

namespace engine {

bool SpriteResolver::SetCategoryAndLabel(std::string category, std::string label) {
    _category = std::move(category);
    _label = std::move(label);
    return ResolveSpriteToSpriteRenderer();
}

SpriteLibrary* SpriteResolver::FindLibrary() const {
    return gameObject().GetComponentInParent<SpriteLibrary>();
}

void SpriteResolver::OnEnable() {
    if (!_category.empty())
        ResolveSpriteToSpriteRenderer();
}

bool SpriteResolver::ResolveSpriteToSpriteRenderer() {
    SpriteRenderer* renderer = GetComponent<SpriteRenderer>();
    SpriteLibrary* library = FindLibrary();
    std::string key = library ? library->GetSprite(_category, _label) : std::string();
    if (renderer)
        renderer->SetSprite(key);
    // Reports on the key alone: true even when there was no renderer to receive it.
    return !key.empty();
}

} // namespace engine
