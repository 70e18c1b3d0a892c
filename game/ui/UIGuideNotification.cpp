/*
 * Shows one notice at a time, holds it, fades it out and hides it. The four specific notices only
 * compose a text and choose an area; all go through Show, which restarts the routine and stores
 * the target for the button. The timing lives in ShowRoutine, while the fade runs in a separate
 * tween, so replacing or hiding a notice has to stop both.
 */
#include "game/ui/UIGuideNotification.h"

#include "game/data/AppDataManager.h"
#include "game/scenes/NavigationHandler.h"

#include "engine/core/GameObject.h"
#include "engine/log/Format.h"
#include "engine/routine/Waits.h"

#include <utility>

void UIGuideNotification::Awake() {
    if (engine::Button* button = btnNavigation.Get())
        button->onClick.Subscribe([this] { OnClickNavigation(); });
}

bool UIGuideNotification::IsShowing() const {
    const engine::CanvasGroup* group = canvasGroup.Get();
    return group != nullptr && group->gameObject().activeSelf();
}

void UIGuideNotification::SetNoticeShown(bool shown) {
    if (engine::CanvasGroup* group = canvasGroup.Get())
        group->gameObject().SetActive(shown);
}

void UIGuideNotification::SetAlpha(float alpha) {
    if (engine::CanvasGroup* group = canvasGroup.Get())
        group->SetAlpha(alpha);
}

void UIGuideNotification::Show(const std::string& comment, Managed::AreaCode naviAreaCode) {
    // The old routine must end first, or its last step would hide the new notice before its time
    // is up.
    StopRoutine(_showRoutine);
    _showRoutine = StartRoutine(ShowRoutine(comment, showTime, fadeTime));
    const bool withNavigation = naviAreaCode != Managed::AreaCode::None;
    if (engine::Button* button = btnNavigation.Get())
        button->gameObject().SetActive(withNavigation);
    // Without an area the earlier target stays stored and only the button is hidden, so
    // CurrentNavigation can still return the older one.
    if (withNavigation)
        _navigation.jumpToTargetArea = naviAreaCode;
}

// The text is taken by value because the routine outlives the call to Show, and a reference could
// dangle after the first wait.
engine::Routine UIGuideNotification::ShowRoutine(std::string comment, float show, float fade) {
    // A notice still up was cut short by Show, and its fade may be running. The notice goes off
    // for one frame, and the tween is killed so that it cannot go on lowering the alpha of the new
    // one.
    if (IsShowing()) {
        SetNoticeShown(false);
        _tweener.Kill();
        engine::NextFrame frame;
        co_await frame;
    }
    // A completed fade leaves the alpha at 0, so it has to be restored before the notice is shown
    // again.
    SetAlpha(1.0f);
    SetNoticeShown(true);
    if (engine::Text* text = txtComment.Get())
        text->SetText(comment);
    engine::WaitForSeconds shown{show};
    co_await shown;

    // The tween holds a handle rather than a pointer: if the group is destroyed during the fade,
    // the getter returns 0 and the setter does nothing.
    engine::Handle<engine::CanvasGroup> group = canvasGroup;
    _tweener = engine::Tween::Fade([group] { return group.Get() != nullptr ? group.Get()->alpha() : 0.0f; },
                                   [group](float alpha) {
                                       if (engine::CanvasGroup* g = group.Get())
                                           g->SetAlpha(alpha);
                                   },
                                   0.0f, fade);
    // Waits as long as the tween runs before switching the object off. With the default times a
    // notice lasts 3.0 + 0.5 = 3.5 seconds.
    engine::WaitForSeconds fading{fade};
    co_await fading;
    SetNoticeShown(false);
}

void UIGuideNotification::Hide() {
    StopRoutine(_showRoutine);
    SetNoticeShown(false);
    _tweener.Kill();
}

void UIGuideNotification::ShowApeearanceNotification(Managed::AreaCode areaCode, const std::string& targetName) {
    // If the tables or the area's row are missing the name stays empty, and the notice is still
    // shown.
    std::string areaName;
    if (const AppDataManager* data = AppDataManager::Instance(); data != nullptr && data->Tables() != nullptr)
        if (const auto row = data->Tables()->Area().GetUnit(areaCode))
            areaName = row->localName.GetLocalizedString();
    Show(engine::Format(localAppearance.GetLocalizedString(), areaName, targetName), areaCode);
}

void UIGuideNotification::ShowTrashNotification() {
    Show(localTrash.GetLocalizedString(), Managed::AreaCode::FlowerShop);
}

void UIGuideNotification::ShowNoProductNotification(const std::string& visitorName, const std::string& productName) {
    Show(engine::Format(localNoProduct.GetLocalizedString(), visitorName, productName), Managed::AreaCode::FlowerShop);
}

void UIGuideNotification::ShowFullIdleRewardNotification(Managed::AreaCode areaCode) {
    Show(localFullIdleReward.GetLocalizedString(), areaCode);
}

void UIGuideNotification::OnClickNavigation() {
    if (_navigation.jumpToTargetArea == Managed::AreaCode::None)
        return;
    if (NavigationHandler* navigation = NavigationHandler::Instance())
        navigation->Play(_navigation);
}
