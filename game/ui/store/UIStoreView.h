#pragma once

#include "game/ui/UIItemBaseView.h"

#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "vantor/Domain/Store.h"

class UIStoreLinkScrollerController;
class UIStorePackageController;
class UIStoreScrollerLayoutController;

// The store's content under its tabs: the link strip with its arrows, and either the package list or the section
// list of the shown category.
class UIStoreView : public UIItemBaseView {
public:
    // Authored.
    engine::Handle<UIStoreLinkScrollerController> uiStoreLinkScrollerController;
    engine::Handle<UIStoreScrollerLayoutController> uiStoreScrollerLayoutController;
    engine::Handle<UIStorePackageController> uiStorePackageController;
    Store::Category initialCategory = Store::Category::Package;
    engine::Handle<engine::Button> leftBtn;
    engine::Handle<engine::Button> rightBtn;

    void Awake() override;
    void OnDestroy() override;

    void Preload() override;
    using UIBaseView::Show;
    void Show(Managed::AreaCode areaCode, int focusID) override;
    void ReloadCategory(Store::Category category, bool isManualRefresh);

private:
    engine::EventToken _leftToken = 0;
    engine::EventToken _rightToken = 0;
};
