#pragma once

#include "game/ui/UIBaseView.h"

#include "engine/assets/AssetHandle.h"
#include "engine/core/Handle.h"
#include "engine/core/Vector2.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/Image.h"
#include "vantor/Domain/Dialogue.h"

#include <functional>
#include <string_view>

// The view that shows one phase of a dialogue on the overlay: it sets the overlay's background, text window and
// buttons for the phase and shows the phase's illustration, loaded from the asset catalogue and let go of when the
// view hides. Every touch first shows the next line of the phase; the touch after the last line ends the phase.
class UIDialogueBaseView : public UIBaseView {
public:
    using Callback = std::function<void()>;

    static constexpr std::string_view ClassName = "UIDialogueBaseView";

    // Authored: the illustration's frame (may be unset).
    engine::Handle<engine::Image> image;

    virtual void Show(const Dialogue::Phase& phase, Callback cbEndPhase, Callback cbSkipDialog);
    void Hide() override;
    void OnDestroy() override;

    void EndPhase();
    void SkipDialog();
    void OnClickBackground();

    // The illustration's load while one is pending or shown.
    const engine::AsyncOperation& IllustrationLoad() const { return _assetHandle; }

protected:
    using UIBaseView::Show;

    // The name the view's log lines carry.
    virtual std::string_view TypeName() const { return ClassName; }
    // The next line of the shown phase, or its end.
    void NextOrEnd();

private:
    void LoadSpriteAsset(const std::string& reference);
    void ReleaseSpriteAsset();
    void ClearImage();
    void OnSpriteAssetLoaded();

    Callback _cbEnd;
    Callback _cbSkip;
    engine::AssetHandle<engine::Sprite> _assetHandle;
    engine::Vector2 _imageSize;
};
