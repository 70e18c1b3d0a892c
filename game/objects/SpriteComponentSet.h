#pragma once

#include "game/tables/shared/SpriteComponentSetTypes.h"

#include "engine/assets/AssetHandle.h"
#include "engine/assets/AssetReference.h"
#include "engine/core/Component.h"
#include "engine/core/Vector3.h"
#include "engine/tween/Tween.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {
class SpriteLibrary;
struct SpriteLibraryAsset;
class SpriteRenderer;
class SpriteResolver;
class Transform;
} // namespace engine

// One drawn sprite of a world object: its renderer, sprite library and resolver, the sprite library asset it loads
// by catalogue reference (sets that load one reference share one load), its flip, fade, punch and material switches.
// Every operation skips the parts the set lacks.
class SpriteComponentSet : public engine::Component, public SpriteComponentSetTypes {
public:
    static constexpr std::string_view TypeName = "SpriteComponentSet";
    static constexpr std::string_view SPRITE_DEFAULT_CATEGORY = "Idle";
    static constexpr std::string_view SPRITE_DEFAULT_LABEL = "Entry";

    // Authored; what is left unset is taken from the same object at creation.
    engine::SpriteRenderer* spriteRenderer = nullptr;
    engine::SpriteLibrary* spriteLibrary = nullptr;
    engine::SpriteResolver* spriteResolver = nullptr;

    void Awake() override;
    void OnDestroy() override;

    engine::SpriteRenderer* Renderer() const { return spriteRenderer; }
    engine::SpriteLibrary* Library() const { return spriteLibrary; }
    engine::SpriteResolver* Resolver() const { return spriteResolver; }

    // Loads the setting's library with `flipX` (not the setting's own flip) when its reference names a key, else
    // clears the set.
    void SetSpriteTableSetting(const SpriteLibrarySetting& setting, bool flipX);
    // Lets go of the held load, then holds the reference's running load or starts one; on success the library takes
    // the asset and the renderer the flip. A failed load is logged and changes nothing else.
    void LoadSpriteLibraryAsset(const engine::AssetReference& reference, bool flipX);
    void SetSpriteLibraryAsset(std::shared_ptr<engine::SpriteLibraryAsset> asset);
    void ReleaseSpriteLibraryAsset();
    // No sprite, no flip, no library asset, empty category and label, and the held load let go.
    void Clear();

    void SetCategoryAndLabel(const std::string& category, const std::string& label);
    void SetDefaultCategoryAndLabel();

    void FlipX(bool flip);
    bool GetFlipX() const;
    void SetRendererAlpha(float alpha);
    // The renderer's alpha to endValue over duration; cbEnd when the fade completes (never without a renderer).
    void Fade(float endValue, float duration, std::function<void()> cbEnd = nullptr);
    void PunchScale(engine::Vector3 punch, float duration, int vibrato, float elasticity);

    // The renderer's own material: "_GhostBlend", "PIXELATE_ON" with "_PixelateSize", "CLIPPING_ON" with
    // "_ClipUvLeft".
    void Ghost(float blend);
    void EnablePixelate(bool enable);
    void Pixelate(float value);
    void EnableClipping(bool enable);
    void Clipping(float value);

    // The load the set holds (not valid when it holds none).
    const engine::AsyncOperation& AssetHandle() const { return _assetHandle; }
    bool IsLoading() const { return _assetHandle.IsValid() && !_assetHandle.IsDone(); }

private:
    void EnsureCreated();
    void OnSpriteLibraryAssetLoaded(const engine::AsyncOperation& handle);
    void SetKeyword(const char* keyword, bool enable);
    void SetMaterialFloat(const char* name, float value);

    engine::Transform* _transform = nullptr;
    engine::Vector3 _defaultScale{1.0f, 1.0f, 1.0f};
    engine::Tween _scaleTweener;
    engine::AsyncOperation _assetHandle;
    bool _flipSchedule = false;
    bool _created = false;
    // Tells a completion that arrives after the set moved on to another load (or was cleared) from its own.
    unsigned _loadGeneration = 0;
};
