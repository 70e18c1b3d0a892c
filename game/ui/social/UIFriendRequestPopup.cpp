/*
 * Connects the request list's loads to the popup's two texts and to the social panel. Opening
 * shows the panel and starts a load, and the load's callback later sets the amount and the empty
 * notice. While enabled, the popup also offers its reload through a static action, so a request
 * cell can trigger it without knowing the popup.
 */
#include "game/ui/social/UIFriendRequestPopup.h"

#include "game/ui/social/UISocialPanel.h"
#include "game/ui/social/UISocialParts.h"

#include "engine/core/GameObject.h"

#include <utility>

// The action captures `this` unguarded, so it may exist only while the popup is enabled; OnDisable
// clears it.
void UIFriendRequestPopup::OnEnable() {
    RefreshRequestListAction = [this] { ShowRequestList(); };
}

void UIFriendRequestPopup::OnDisable() {
    RefreshRequestListAction = nullptr;
}

void UIFriendRequestPopup::Preload() {
    UIPanel::Preload();
    if (UIFriendRequestScrollerView* list = view.Get())
        list->Preload();
}

void UIFriendRequestPopup::Open(CloseCallback cbClose) {
    UIPanel::Open(std::move(cbClose));
    ShowRequestList();
}

void UIFriendRequestPopup::Close() {
    // Read before the base closes, since closing can change both states; a call on a hidden or
    // moving popup therefore doesn't reload the friends.
    const bool wasShown = isActiveAndEnabled() && !IsOnMoving();
    UIPanel::Close();
    if (wasShown && UISocialPanel::RefreshFriendListAction)
        UISocialPanel::RefreshFriendListAction();
}

// Both texts are blanked first, so the previous load's count doesn't stand while the new one runs.
void UIFriendRequestPopup::ShowRequestList() {
    if (engine::Text* text = emptyText.Get())
        text->gameObject().SetActive(false);
    if (engine::Text* text = amountText.Get())
        text->SetText("");
    UIFriendRequestScrollerView* list = view.Get();
    if (list == nullptr)
        return;
    // The answer can arrive after the popup is gone, so the callback checks the handle first.
    engine::Handle<UIFriendRequestPopup> self(this);
    list->Show([self](int count) {
        UIFriendRequestPopup* popup = self.Get();
        if (popup == nullptr)
            return;
        // A count of 0 shows the notice, and a failed fetch also reports 0; with 3 requests it
        // stays hidden.
        if (engine::Text* text = popup->emptyText.Get())
            text->gameObject().SetActive(count == 0);
        if (engine::Text* text = popup->amountText.Get())
            text->SetText(UISocialParts::AmountText(popup->localRequestFriendAmount, static_cast<std::size_t>(count)));
    });
}
