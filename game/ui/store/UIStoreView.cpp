/*
 * Switches the store's content between two lists: the package list for the Package category and
 * the section list for the others. ReloadCategory is the entry point; it hands data to the wanted
 * list and switches the other one off. Preload fills the link strip, whose flick snap the two
 * arrow buttons drive from Awake until OnDestroy.
 */
#include "game/ui/store/UIStoreView.h"

#include "game/ui/store/UIStoreLinkScrollerController.h"
#include "game/ui/store/UIStorePackageController.h"
#include "game/ui/store/UIStoreScrollerLayoutController.h"

#include "game/data/AppDataManager.h"
#include "game/tables/TableContainer.h"

void UIStoreView::Awake() {
    if (engine::Button* left = leftBtn.Get())
        _leftToken = left->onClick.Subscribe([this] {
            // The strip is looked up at each press rather than once in Awake, so a press without a
            // strip or snap does nothing.
            if (UIStoreLinkScrollerController* links = uiStoreLinkScrollerController.Get())
                if (ScrollerFlickSnap* snap = links->flickSnap.Get())
                    snap->FlickLeft();
        });
    if (engine::Button* right = rightBtn.Get())
        _rightToken = right->onClick.Subscribe([this] {
            if (UIStoreLinkScrollerController* links = uiStoreLinkScrollerController.Get())
                if (ScrollerFlickSnap* snap = links->flickSnap.Get())
                    snap->FlickRight();
        });
}

void UIStoreView::OnDestroy() {
    // The handler holds a bare pointer to this view, so it must not stay on a button that outlives
    // the view.
    if (engine::Button* left = leftBtn.Get())
        left->onClick.Unsubscribe(_leftToken);
    if (engine::Button* right = rightBtn.Get())
        right->onClick.Unsubscribe(_rightToken);
}

void UIStoreView::Preload() {
    if (UIStoreLinkScrollerController* links = uiStoreLinkScrollerController.Get())
        links->LoadData();
}

void UIStoreView::Show(Managed::AreaCode, int) {
    UIBaseView::Show();
}

void UIStoreView::ReloadCategory(Store::Category category, bool isManualRefresh) {
    UIStorePackageController* packages = uiStorePackageController.Get();
    UIStoreScrollerLayoutController* sections = uiStoreScrollerLayoutController.Get();
    if (category == Store::Category::Package) {
        if (packages != nullptr) {
            packages->LoadData();
            packages->SetScroller(true, isManualRefresh);
        }
        if (sections != nullptr)
            sections->SetScroller(false);
        return;
    }
    AppDataManager* app = AppDataManager::Instance();
    // LoadData gets the authored initialCategory, not the category asked for; that one goes in
    // with ReloadCategory below, once the sections are loaded and the scroller is on.
    if (sections != nullptr && app != nullptr && app->Tables() != nullptr)
        sections->LoadData(app->Tables()->Store().GetCategoryList(), initialCategory);
    if (packages != nullptr)
        packages->SetScroller(false, false);
    if (sections != nullptr) {
        sections->SetScroller(true);
        sections->ReloadCategory(category, isManualRefresh);
    }
}
