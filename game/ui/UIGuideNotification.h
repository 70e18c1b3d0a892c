#pragma once

#include "game/scenes/IGuideNotification.h"
#include "game/tables/defines/Navigation.h"

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/routine/Task.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "vantor/Localization/LocalizationData.h"

#include <string>

// The main panel's short notice (a toast) of something in the world that wants the player's attention, with a
// button that takes the camera to the area concerned. A new notice replaces the one showing and runs its own time.
class UIGuideNotification : public engine::Component, public IGuideNotification {
public:
    // Authored. The group's object is the notice that shows and fades; this component stays on its parent.
    engine::Handle<engine::CanvasGroup> canvasGroup;
    engine::Handle<engine::Text> txtComment;
    engine::Handle<engine::Button> btnNavigation;
    float showTime = 3.0f;
    float fadeTime = 0.5f;
    // {0} the area's name, {1} the newcomer's name.
    Vantor::Localization::LocalizationData localAppearance;
    Vantor::Localization::LocalizationData localTrash;
    // {0} the visitor's name, {1} the product's name.
    Vantor::Localization::LocalizationData localNoProduct;
    Vantor::Localization::LocalizationData localFullIdleReward;

    void Awake() override;

    void Show(const std::string& comment, Managed::AreaCode naviAreaCode);
    void Hide();

    // IGuideNotification.
    void ShowApeearanceNotification(Managed::AreaCode areaCode, const std::string& targetName) override;
    void ShowTrashNotification() override;
    void ShowNoProductNotification(const std::string& visitorName, const std::string& productName) override;
    void ShowFullIdleRewardNotification(Managed::AreaCode areaCode) override;

    void OnClickNavigation();

    bool IsShowing() const;
    const Navigation& CurrentNavigation() const { return _navigation; }

private:
    engine::Routine ShowRoutine(std::string comment, float show, float fade);
    void SetNoticeShown(bool shown);
    void SetAlpha(float alpha);

    Navigation _navigation;
    engine::RoutineHandle _showRoutine;
    engine::Tween _tweener;
};
