/*
 * Drives one sprite's renderer, library and resolver, together with the asynchronous load of its
 * library asset. A load request drops the held operation, joins or starts another and registers a
 * completion, which hands the asset to the library and then applies the flip kept from the
 * request. A generation counter, raised by each release and each new load, ties a completion to
 * its request. Methods that change the renderer, resolver or scale first run the wake step if it
 * has not run yet.
 */
#include "game/objects/SpriteComponentSet.h"

#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "engine/sprite/SpriteLibrary.h"
#include "engine/sprite/SpriteLibraryAsset.h"
#include "engine/sprite/SpriteRenderer.h"
#include "engine/sprite/SpriteResolver.h"
#include "engine/tween/TransformTweens.h"

#include <utility>

namespace {

// These names reach the renderer unchanged, so they have to match the property and keyword names
// of the material's shader exactly.
constexpr const char* kGhostBlend = "_GhostBlend";
constexpr const char* kPixelateKeyword = "PIXELATE_ON";
constexpr const char* kPixelateSize = "_PixelateSize";
constexpr const char* kClippingKeyword = "CLIPPING_ON";
constexpr const char* kClipUvLeft = "_ClipUvLeft";

} // namespace

void SpriteComponentSet::Awake() {
    _created = true;
    _transform = &transform();
    // The scale found here is the rest scale that each punch starts from.
    _defaultScale = _transform->LocalScale();
    if (spriteRenderer == nullptr)
        spriteRenderer = gameObject().GetComponent<engine::SpriteRenderer>();
    if (spriteLibrary == nullptr)
        spriteLibrary = gameObject().GetComponent<engine::SpriteLibrary>();
    if (spriteResolver == nullptr)
        spriteResolver = gameObject().GetComponent<engine::SpriteResolver>();
}

// A set used before it woke (its object never active) still finds its parts.
void SpriteComponentSet::EnsureCreated() {
    // The qualified call runs exactly this class's wake step, not an override in a subclass.
    if (!_created)
        SpriteComponentSet::Awake();
}

void SpriteComponentSet::OnDestroy() {
    ReleaseSpriteLibraryAsset();
}

void SpriteComponentSet::SetSpriteTableSetting(const SpriteLibrarySetting& setting, bool flipX) {
    if (setting.assetReference.RuntimeKeyIsValid())
        LoadSpriteLibraryAsset(setting.assetReference, flipX);
    else
        Clear();
}

void SpriteComponentSet::LoadSpriteLibraryAsset(const engine::AssetReference& reference, bool flipX) {
    EnsureCreated();
    if (spriteLibrary == nullptr)
        return;
    // Comes before the key check, so a reference without a key still lets go of the earlier load.
    // The sprite on show is left alone in that case; Clear is what empties it.
    ReleaseSpriteLibraryAsset();
    if (!reference.RuntimeKeyIsValid())
        return;
    // Kept until the asset arrives, so that the old sprite is not turned while the new one is
    // still loading.
    _flipSchedule = flipX;
    // The release above has already raised the counter once. From 4 it goes to 5 there and to 6
    // here, and the completion captures 6; a later release makes it 7, so a late completion sees 6
    // against 7 and returns.
    const unsigned generation = ++_loadGeneration;

    // A load already started through this reference (by another set showing the same row) is held, not repeated.
    engine::AsyncOperation running = reference.OperationHandle();
    // The running operation is joined only if it was started for the key the reference has now.
    // The added hold pairs with the release this set makes later, so each set sharing the load
    // gives back its own.
    if (running.IsValid() && running.Key() == reference.key) {
        engine::Assets::Hold(running);
        _assetHandle = running;
    } else {
        _assetHandle = reference.LoadAssetAsync<engine::SpriteLibraryAsset>();
    }
    // The set can be destroyed while the load runs, so the completion looks it up through a handle
    // instead of capturing a pointer.
    engine::Handle<SpriteComponentSet> self(this);
    const engine::AsyncOperation handle = _assetHandle;
    handle.Completed([self, handle, generation] {
        SpriteComponentSet* set = self.Get();
        if (set == nullptr || set->_loadGeneration != generation)
            return;
        set->OnSpriteLibraryAssetLoaded(handle);
    });
}

void SpriteComponentSet::OnSpriteLibraryAssetLoaded(const engine::AsyncOperation& handle) {
    const engine::AssetHandle<engine::SpriteLibraryAsset> typed(handle.State());
    std::shared_ptr<engine::SpriteLibraryAsset> asset = typed.Result();
    // On failure the operation stays in _assetHandle and is let go by the next load, Clear or
    // destruction.
    if (handle.Status() != engine::AsyncStatus::Succeeded || asset == nullptr) {
        engine::Log::Error(engine::Format("{0}::{1}: failed to load.", TypeName, "OnSpriteLibraryAssetLoaded"));
        return;
    }
    SetSpriteLibraryAsset(std::move(asset));
    FlipX(_flipSchedule);
}

void SpriteComponentSet::SetSpriteLibraryAsset(std::shared_ptr<engine::SpriteLibraryAsset> asset) {
    EnsureCreated();
    if (spriteLibrary != nullptr)
        spriteLibrary->SetSpriteLibraryAsset(std::move(asset));
    // Only an empty category receives the default, so a category chosen before the asset arrived
    // survives the change of library.
    if (spriteResolver != nullptr && spriteResolver->GetCategory().empty())
        SetDefaultCategoryAndLabel();
}

void SpriteComponentSet::ReleaseSpriteLibraryAsset() {
    // A completion still on its way belongs to the load let go here.
    ++_loadGeneration;
    if (_assetHandle.IsValid())
        engine::Assets::Release(_assetHandle);
    // Resetting the handle makes a repeated call harmless: destruction after Clear finds no valid
    // operation and does not release twice.
    _assetHandle = engine::AsyncOperation();
}

void SpriteComponentSet::Clear() {
    EnsureCreated();
    if (spriteRenderer != nullptr) {
        spriteRenderer->SetSprite(std::string());
        spriteRenderer->SetFlipX(false);
    }
    if (spriteLibrary != nullptr)
        spriteLibrary->SetSpriteLibraryAsset(nullptr);
    if (spriteResolver != nullptr)
        spriteResolver->SetCategoryAndLabel(std::string(), std::string());
    // Last, so that the renderer, library and resolver have been emptied before the hold on the
    // asset is dropped.
    ReleaseSpriteLibraryAsset();
}

void SpriteComponentSet::SetCategoryAndLabel(const std::string& category, const std::string& label) {
    EnsureCreated();
    if (spriteResolver != nullptr)
        spriteResolver->SetCategoryAndLabel(category, label);
}

void SpriteComponentSet::SetDefaultCategoryAndLabel() {
    SetCategoryAndLabel(std::string(SPRITE_DEFAULT_CATEGORY), std::string(SPRITE_DEFAULT_LABEL));
}

void SpriteComponentSet::FlipX(bool flip) {
    EnsureCreated();
    if (spriteRenderer != nullptr)
        spriteRenderer->SetFlipX(flip);
}

// A const read that does not run the wake step: before it, a renderer left unset reads as not
// flipped.
bool SpriteComponentSet::GetFlipX() const {
    return spriteRenderer != nullptr && spriteRenderer->flipX();
}

void SpriteComponentSet::SetRendererAlpha(float alpha) {
    EnsureCreated();
    if (spriteRenderer != nullptr)
        spriteRenderer->SetAlpha(alpha);
}

void SpriteComponentSet::Fade(float endValue, float duration, std::function<void()> cbEnd) {
    EnsureCreated();
    engine::SpriteRenderer* renderer = spriteRenderer;
    if (renderer == nullptr)
        return;
    // Both tween functions look the renderer up on each call. If it is destroyed during the fade,
    // the getter gives 0 and the setter does nothing.
    engine::Handle<engine::SpriteRenderer> target(renderer);
    engine::Tween tween = engine::Tween::Fade(
        [target] {
            const engine::SpriteRenderer* r = target.Get();
            return r != nullptr ? r->alpha() : 0.0f;
        },
        [target](float alpha) {
            if (engine::SpriteRenderer* r = target.Get())
                r->SetAlpha(alpha);
        },
        endValue, duration);
    tween.SetTarget(renderer);
    if (cbEnd)
        tween.OnComplete(std::move(cbEnd));
}

void SpriteComponentSet::PunchScale(engine::Vector3 punch, float duration, int vibrato, float elasticity) {
    EnsureCreated();
    // The running punch is stopped where it stands and the scale put back first. Otherwise a punch
    // cut off at 1.2 on a default of 1 would leave 1.2 as the base of the next one.
    _scaleTweener.Kill(false);
    _transform->SetLocalScale(_defaultScale);
    _scaleTweener = engine::TransformTweens::PunchScale(*_transform, punch, duration, vibrato, elasticity);
}

void SpriteComponentSet::Ghost(float blend) {
    SetMaterialFloat(kGhostBlend, blend);
}

void SpriteComponentSet::SetKeyword(const char* keyword, bool enable) {
    EnsureCreated();
    if (spriteRenderer == nullptr)
        return;
    if (enable)
        spriteRenderer->EnableKeyword(keyword);
    else
        spriteRenderer->DisableKeyword(keyword);
}

void SpriteComponentSet::SetMaterialFloat(const char* name, float value) {
    EnsureCreated();
    if (spriteRenderer != nullptr)
        spriteRenderer->SetFloat(name, value);
}

void SpriteComponentSet::EnablePixelate(bool enable) {
    SetKeyword(kPixelateKeyword, enable);
}

// Sets the size only; the keyword that goes with it is switched separately by EnablePixelate.
void SpriteComponentSet::Pixelate(float value) {
    SetMaterialFloat(kPixelateSize, value);
}

void SpriteComponentSet::EnableClipping(bool enable) {
    SetKeyword(kClippingKeyword, enable);
}

// As with Pixelate, the value and its keyword are independent, and EnableClipping switches the
// keyword.
void SpriteComponentSet::Clipping(float value) {
    SetMaterialFloat(kClipUvLeft, value);
}
