/*
 * Runs one phase of a dialogue: the phase's settings go to the overlay panel together with
 * callbacks that lead back into the view, while the illustration loads asynchronously. A touch
 * first asks the overlay for another line and ends the phase when there is none. The sprite steps
 * share one load handle, and a finished load counts only while its state is still the one in that
 * handle.
 */
#include "game/ui/dialogue/UIDialogueBaseView.h"

#include "game/ui/PlayUIManager.h"
#include "game/ui/dialogue/UIDialogueOverlayPanel.h"

#include "engine/assets/Assets.h"
#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "engine/ui/RectTransform.h"

#include <memory>

namespace {

UIDialogueOverlayPanel* Overlay() {
    PlayUIManager* hub = PlayUIManager::Instance();
    return hub != nullptr ? hub->Dialogue() : nullptr;
}

} // namespace

void UIDialogueBaseView::Show(const Dialogue::Phase& phase, Callback cbEndPhase, Callback cbSkipDialog) {
    UIBaseView::Show();
    _cbEnd = std::move(cbEndPhase);
    _cbSkip = std::move(cbSkipDialog);
    if (UIDialogueOverlayPanel* overlay = Overlay()) {
        overlay->UpdateBackground(phase.background, [this] { OnClickBackground(); });
        overlay->UpdateDialog(phase.dialog, [this] { EndPhase(); });
        overlay->UpdateButton(
            phase, [this] { EndPhase(); }, [this] { SkipDialog(); });
    }
    ClearImage();
    // Kept until the load ends, because the frame is resized only when its sprite arrives.
    _imageSize = phase.view.imageSize;
    LoadSpriteAsset(phase.view.spriteReference);
}

void UIDialogueBaseView::Hide() {
    UIBaseView::Hide();
    ReleaseSpriteAsset();
}

void UIDialogueBaseView::OnDestroy() {
    ReleaseSpriteAsset();
}

// Runs a copy, since the callback may show the next phase on this same view and so replace
// `_cbEnd` during the call.
void UIDialogueBaseView::EndPhase() {
    Callback callback = _cbEnd;
    if (callback)
        callback();
}

void UIDialogueBaseView::SkipDialog() {
    Callback callback = _cbSkip;
    if (callback)
        callback();
}

void UIDialogueBaseView::OnClickBackground() {
    NextOrEnd();
}

void UIDialogueBaseView::NextOrEnd() {
    UIDialogueOverlayPanel* overlay = Overlay();
    if (overlay != nullptr && overlay->TryNextDialogContent())
        return;
    EndPhase();
}

void UIDialogueBaseView::LoadSpriteAsset(const std::string& reference) {
    ReleaseSpriteAsset();
    if (reference.empty())
        return;
    _assetHandle = engine::Assets::LoadAssetAsync<engine::Sprite>(reference);
    // Held weakly: a load let go of before it ends must not be kept alive by its own callback.
    std::weak_ptr<engine::detail::AsyncOperationState> state = _assetHandle.State();
    // The load may end after the view is gone or after another load has begun. The handle covers
    // the first case and the comparison of states the second, so a late sprite of phase A cannot
    // appear in phase B.
    engine::Handle<UIDialogueBaseView> self(this);
    _assetHandle.Completed([self, state] {
        UIDialogueBaseView* view = self.Get();
        const auto current = state.lock();
        if (view != nullptr && current != nullptr && current == view->_assetHandle.State())
            view->OnSpriteAssetLoaded();
    });
}

void UIDialogueBaseView::ReleaseSpriteAsset() {
    if (_assetHandle.IsValid())
        engine::Assets::Release(_assetHandle);
    _assetHandle = {};
    ClearImage();
}

void UIDialogueBaseView::ClearImage() {
    if (engine::Image* picture = image.Get()) {
        picture->SetSprite("");
        picture->SetEnabled(false);
    }
}

void UIDialogueBaseView::OnSpriteAssetLoaded() {
    const auto sprite = _assetHandle.Result();
    if (sprite == nullptr) {
        // The frame stays disabled after a failed load, and the phase goes on without a picture.
        ClearImage();
        engine::Log::Error(engine::Format("{0}::{1}: failed to load.", TypeName(), "OnSpriteAssetLoaded"));
        return;
    }
    engine::Image* picture = image.Get();
    if (picture == nullptr)
        return;
    if (auto* rect = picture->gameObject().GetComponent<engine::RectTransform>())
        rect->SetSizeDelta(_imageSize);
    picture->SetSprite(sprite->key);
    picture->SetEnabled(true);
}
