/*
 * Switches the view's own object on and off, which starts and ends whatever depends on it being
 * active.
 */
#include "game/ui/UIBaseView.h"

#include "engine/core/GameObject.h"

void UIBaseView::Show() {
    gameObject().SetActive(true);
}

void UIBaseView::Hide() {
    gameObject().SetActive(false);
}
